#pragma once

#include "engine/events/Event.h"

namespace engine {

/// One accelerometer sample: x, y, z in g along the device's axes (gravity included), timestamp in
/// seconds on the host's monotonic clock.
struct Acceleration {
    double x = 0.0, y = 0.0, z = 0.0;
    double timestamp = 0.0;
};

/// An accelerometer sample arriving.
class EventAcceleration : public Event {
  public:
    explicit EventAcceleration(const Acceleration& acceleration)
        : Event(Type::Acceleration), acceleration_(acceleration) {}
    const Acceleration& getAcceleration() const { return acceleration_; }

  private:
    Acceleration acceleration_;
};

}  // namespace engine
