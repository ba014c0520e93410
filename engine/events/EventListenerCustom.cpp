/*
 * Builds a listener for one event name, filling in the name and the handler after construction; an
 * empty handler leaves checkAvailable() false.
 */
#include "engine/events/EventListenerCustom.h"

namespace engine {

RefPtr<EventListenerCustom> EventListenerCustom::create(const std::string& eventName,
                                                        std::function<void(EventCustom*)> handler) {
    RefPtr<EventListenerCustom> listener(new EventListenerCustom());
    listener->eventName_ = eventName;
    listener->onCustomEvent = std::move(handler);
    return listener;
}

}  // namespace engine
