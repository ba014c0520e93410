/*
 * Builds a listener around the given handler; an empty handler still yields a listener, whose
 * checkAvailable() is then false.
 */
#include "engine/events/EventListenerAcceleration.h"

namespace engine {

RefPtr<EventListenerAcceleration> EventListenerAcceleration::create(
    std::function<void(Acceleration*, Event*)> handler) {
    RefPtr<EventListenerAcceleration> listener(new EventListenerAcceleration());
    listener->onAccelerationEvent = std::move(handler);
    return listener;
}

}  // namespace engine
