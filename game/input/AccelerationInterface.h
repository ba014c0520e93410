#pragma once

#include <functional>

#include "engine/base/Ref.h"
#include "engine/events/EventAcceleration.h"
#include "engine/events/EventListenerAcceleration.h"

namespace engine {
class Event;
class Node;
}  // namespace engine

/// Accelerometer samples for a layer. The listener exists only from createAccelerationListener until it is
/// removed (or the adapter dies); after removal a new one must be created before attaching again. Every
/// call is safe without a listener (it does nothing, and isAccelerationListenerEnabled is false). Main thread
/// only.
class AccelerationInterface {
  public:
    using AccelerationHandler = std::function<void(engine::Acceleration*, engine::Event*)>;

    AccelerationInterface() = default;
    virtual ~AccelerationInterface();
    AccelerationInterface(const AccelerationInterface&) = delete;
    AccelerationInterface& operator=(const AccelerationInterface&) = delete;

    /// Creates the listener with `handler` (replacing a listener that is not attached).
    void createAccelerationListener(AccelerationHandler handler);
    /// Attaches the listener to `node` with the node's scene-graph priority.
    void addAccelerationToEventDispatcher(engine::Node* node);
    /// Detaches the listener and drops it.
    void removeAccelerationFromEventDispatcher(engine::Node* node);
    /// Switches delivery on or off.
    void setAccelerationListenerEnabled(bool enabled);
    bool isAccelerationListenerEnabled() const;
    /// True while a listener exists.
    bool hasAccelerationListener() const { return static_cast<bool>(listener_); }

  private:
    engine::RefPtr<engine::EventListenerAcceleration> listener_;
};
