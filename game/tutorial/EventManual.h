#pragma once

#include <string>

#include "game/tutorial/EventBase.h"

/// A named moment of the game that a lesson waits for ("ST_CAST", "TARGET_MOVED", "ANGLING_PAUSE", ...).
/// Game code reports its moments with trigger() and asks isWaiting() to hold a countdown or the fight while
/// a lesson explains it. A singleton created on first use, disabled with an empty tag (destroyInstance
/// between tests). Main thread only.
class EventManual : public EventBase {
  public:
    static EventManual* getInstance();
    static void destroyInstance();

    /// Waits for `tag` from now on (and enables the event).
    void setWaitingTag(const std::string& tag);
    const std::string& getWaitingTag() const { return tag_; }
    /// The moment `tag` came: when it is the awaited one, the event is enabled and has a listener, the event
    /// is disabled and the listener told; otherwise nothing.
    static void trigger(const std::string& tag);
    /// True while a lesson waits for `tag`.
    static bool isWaiting(const std::string& tag);

  private:
    std::string tag_;
};
