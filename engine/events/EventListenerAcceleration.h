#pragma once

#include <functional>

#include "engine/events/EventAcceleration.h"
#include "engine/events/EventListener.h"

namespace engine {

/// Accelerometer samples.
class EventListenerAcceleration : public EventListener {
  public:
    /// A listener calling `handler` with each sample (borrowed for the call).
    static RefPtr<EventListenerAcceleration> create(std::function<void(Acceleration*, Event*)> handler);

    std::function<void(Acceleration*, Event*)> onAccelerationEvent;

    bool checkAvailable() const override { return static_cast<bool>(onAccelerationEvent); }

  private:
    EventListenerAcceleration() : EventListener(Type::Acceleration) {}
};

}  // namespace engine
