/*
 * Builds a plain wait: only its duration counts, since update does nothing.
 */
#include "engine/actions/DelayTime.h"

namespace engine {

RefPtr<DelayTime> DelayTime::create(float duration) {
    RefPtr<DelayTime> action(new DelayTime());
    action->initWithDuration(duration);
    return action;
}

}  // namespace engine
