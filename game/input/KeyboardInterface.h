#pragma once

#include <functional>

#include "engine/base/Ref.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerKeyboard.h"

namespace engine {
class Event;
class Node;
}  // namespace engine

/// Keys for a layer: the layer stores its handlers and attaches the adapter to a node; the listener stays
/// enabled once attached. A handler calls event->stopPropagation() to keep the key from the listeners after
/// it (every screen does so for Back, key code 6). Main thread only.
class KeyboardInterface {
  public:
    using KeyHandler = std::function<void(engine::EventKeyboard::KeyCode, engine::Event*)>;

    /// Creates the listener.
    KeyboardInterface();
    virtual ~KeyboardInterface();
    KeyboardInterface(const KeyboardInterface&) = delete;
    KeyboardInterface& operator=(const KeyboardInterface&) = delete;

    /// Store the handlers; a missing handler is skipped.
    void setKeyPressed(KeyHandler handler);
    void setKeyReleased(KeyHandler handler);

    /// Attaches the listener to `node` with the node's scene-graph priority; it is enabled. Attaching again
    /// first detaches it.
    void addKeyboardToEventDispatcher(engine::Node* node);
    /// Detaches the listener; the handlers stay stored.
    void removeKeyboardFromEventDispatcher(engine::Node* node);
    /// Switches delivery on or off.
    void setKeyboardListenerEnabled(bool enabled);
    bool isKeyboardListenerEnabled() const;
    /// The engine listener (borrowed, valid while the adapter lives).
    engine::EventListenerKeyboard* getKeyboardListener() const { return listener_.get(); }

  private:
    engine::RefPtr<engine::EventListenerKeyboard> listener_;
    KeyHandler pressed_;
    KeyHandler released_;
};
