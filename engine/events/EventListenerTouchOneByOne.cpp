/*
 * Creates touch listeners and looks up the touches they have claimed.
 */
#include "engine/events/EventListenerTouchOneByOne.h"

#include "engine/events/Touch.h"

namespace engine {

RefPtr<EventListenerTouchOneByOne> EventListenerTouchOneByOne::create() {
    return RefPtr<EventListenerTouchOneByOne>(new EventListenerTouchOneByOne());
}

bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const {
    for (const RefPtr<Touch>& claimed : claimed_) {
        // Compares objects, not finger ids: another Touch with the same id does not match.
        if (claimed.get() == touch) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
