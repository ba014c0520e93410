/*
 * Creates keyboard listeners without handlers; checkAvailable() stays false until one is set.
 */
#include "engine/events/EventListenerKeyboard.h"

namespace engine {

RefPtr<EventListenerKeyboard> EventListenerKeyboard::create() {
    return RefPtr<EventListenerKeyboard>(new EventListenerKeyboard());
}

}  // namespace engine
