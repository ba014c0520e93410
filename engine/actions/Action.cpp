/*
 * Binds an action to its target and converts elapsed seconds into the progress that update()
 * shows.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

void Action::advanceTo(double seconds) {
    // A zero duration goes straight to the end, avoiding a division by zero; otherwise 0.5 of 2
    // seconds gives 0.25.
    if (duration_ <= 0.f || reached(seconds, duration_)) {
        update(1.f);
    } else {
        update(static_cast<float>(std::max(0.0, seconds / duration_)));
    }
}

}  // namespace engine
