#pragma once

#include <vector>

#include "engine/events/Event.h"

namespace engine {

class Touch;

/// A touch phase for one or more touches.
class EventTouch : public Event {
  public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch(EventCode code, std::vector<Touch*> touches)
        : Event(Type::Touch), code_(code), touches_(std::move(touches)) {}
    EventCode getEventCode() const { return code_; }
    /// The touches of this phase; borrowed for the dispatch.
    const std::vector<Touch*>& getTouches() const { return touches_; }

  private:
    EventCode code_;
    std::vector<Touch*> touches_;
};

}  // namespace engine
