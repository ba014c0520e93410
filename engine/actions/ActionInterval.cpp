/*
 * Keeps the clock of a timed action: each step adds the frame time and shows the action at the new
 * elapsed time.
 */
#include "engine/actions/ActionInterval.h"

namespace engine {

bool ActionInterval::initWithDuration(float duration) {
    duration_ = duration > 0.f ? duration : 0.f;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0;
    stepped_ = false;
}

// Without the stepped_ test, a zero-length action would count as done before showing its end.
bool ActionInterval::isDone() const {
    return stepped_ && reached(elapsed_, duration_);
}

void ActionInterval::step(float dt) {
    stepped_ = true;
    elapsed_ += dt;
    advanceTo(elapsed_);
}

}  // namespace engine
