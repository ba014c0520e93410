#pragma once

#include <functional>

#include "engine/base/Ref.h"
#include "engine/events/EventListenerTouchOneByOne.h"

namespace engine {
class Event;
class Node;
class Touch;
}  // namespace engine

/// Single touches for a layer: the layer stores its handlers, attaches the adapter to a node and switches it
/// on when it is ready. A touch whose began-handler returns true is claimed and swallowed (nodes below do
/// not get it). The adapter keeps its listener for as long as it lives; the owner detaches it before the
/// node goes away (the node's destructor also drops it). Main thread only.
class TouchInterfaceOneByOne {
  public:
    using TouchBegan = std::function<bool(engine::Touch*, engine::Event*)>;
    using TouchHandler = std::function<void(engine::Touch*, engine::Event*)>;

    /// Creates the (swallowing) listener; nothing is delivered until it is attached and enabled.
    TouchInterfaceOneByOne();
    virtual ~TouchInterfaceOneByOne();
    TouchInterfaceOneByOne(const TouchInterfaceOneByOne&) = delete;
    TouchInterfaceOneByOne& operator=(const TouchInterfaceOneByOne&) = delete;

    /// Store the handlers; a missing began-handler claims nothing, a missing other handler is skipped.
    void setTouchBegan(TouchBegan handler);
    void setTouchMoved(TouchHandler handler);
    void setTouchEnded(TouchHandler handler);
    void setTouchCancelled(TouchHandler handler);

    /// Attaches the listener to `node` with the node's scene-graph priority (nodes drawn above get touches
    /// first) and leaves it disabled. Attaching again first detaches it.
    void addTouchToEventDispatcher(engine::Node* node);
    /// Detaches the listener; the handlers stay stored.
    void removeTouchFromEventDispatcher(engine::Node* node);
    /// Switches delivery on or off.
    void setTouchListenerEnabled(bool enabled);
    bool isTouchListenerEnabled() const;
    /// The engine listener (borrowed, valid while the adapter lives).
    engine::EventListenerTouchOneByOne* getTouchListener() const { return listener_.get(); }

  private:
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener_;
    TouchBegan began_;
    TouchHandler moved_;
    TouchHandler ended_;
    TouchHandler cancelled_;
};
