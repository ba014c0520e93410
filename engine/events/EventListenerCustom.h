/*
 * Ties one event name to one handler on top of the common listener state; only create() writes the
 * name, and there is no setter.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/events/EventCustom.h"
#include "engine/events/EventListener.h"

namespace engine {

/// Named game events (EventDispatcher::dispatchCustomEvent).
class EventListenerCustom : public EventListener {
  public:
    /// A listener for events called `eventName`.
    static RefPtr<EventListenerCustom> create(const std::string& eventName,
                                              std::function<void(EventCustom*)> handler);

    const std::string& getEventName() const { return eventName_; }
    bool checkAvailable() const override { return static_cast<bool>(onCustomEvent); }

    // Public, so it can be replaced after creation; emptying it turns checkAvailable() false.
    std::function<void(EventCustom*)> onCustomEvent;

  private:
    EventListenerCustom() : EventListener(Type::Custom) {}
    std::string eventName_;
};

}  // namespace engine
