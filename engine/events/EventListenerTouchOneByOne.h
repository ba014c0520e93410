#pragma once

#include <functional>
#include <vector>

#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"

namespace engine {

class Event;

/// Touches one at a time. onTouchBegan decides whether the listener claims the touch (returns true); only
/// a claimed touch is followed by onTouchMoved and onTouchEnded or onTouchCancelled. With swallowing on, a
/// touch this listener claims is not offered to the listeners below it.
class EventListenerTouchOneByOne : public EventListener {
  public:
    static RefPtr<EventListenerTouchOneByOne> create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }
    /// Needs onTouchBegan.
    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }
    /// True while `touch` is claimed by this listener.
    bool hasClaimed(const Touch* touch) const;

  private:
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
    friend class EventDispatcher;
    bool swallowTouches_ = false;
    std::vector<RefPtr<Touch>> claimed_;
};

}  // namespace engine
