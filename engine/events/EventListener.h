#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Node;

/// Receives events of one kind from the dispatcher. Bound to a node (scene-graph priority: the node drawn
/// on top first; nothing while the node is not running or is paused) or given a fixed priority. Enabling
/// and disabling only switch delivery; the handlers stay. A listener is registered with one dispatcher at
/// a time and is held by it while registered.
class EventListener : public Ref {
  public:
    enum class Type { TouchOneByOne, Keyboard, Acceleration, Custom };

    Type getType() const { return type_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    /// True while added to a dispatcher.
    bool isRegistered() const { return registered_; }
    /// The node for scene-graph priority, or null; borrowed.
    Node* getAssociatedNode() const { return node_; }
    /// The fixed priority (meaningful only without a node).
    int getFixedPriority() const { return fixedPriority_; }
    /// True when the listener has the handlers its kind needs.
    virtual bool checkAvailable() const = 0;

  protected:
    explicit EventListener(Type type) : type_(type) {}

  private:
    friend class EventDispatcher;
    Type type_;
    bool enabled_ = true;
    bool paused_ = false;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    uint64_t sequence_ = 0;
};

}  // namespace engine
