/*
 * Rotates a node over time: create() stores only the duration and angle, startWithTarget() reads
 * the node's rotation, and update() writes a value computed from that start.
 */
#include "engine/actions/RotateActions.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

RefPtr<RotateTo> RotateTo::create(float duration, float degrees) {
    RefPtr<RotateTo> action(new RotateTo());
    action->initWithDuration(duration);
    action->end_ = degrees;
    return action;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // fmod leaves a difference within one turn, and one more turn brings it into -180..180: from
    // 350 to 10 gives -340, then +20.
    float diff = std::fmod(end_ - start_, 360.f);
    if (diff > 180.f) {
        diff -= 360.f;
    } else if (diff < -180.f) {
        diff += 360.f;
    }
    delta_ = diff;
}

void RotateTo::update(float t) {
    if (target_) {
        // start_ + delta_ may differ from end_ by whole turns (370 for 10), so the end is written
        // directly.
        target_->setRotation(t >= 1.f ? end_ : start_ + delta_ * t);
    }
}

RefPtr<RotateBy> RotateBy::create(float duration, float degrees) {
    RefPtr<RotateBy> action(new RotateBy());
    action->initWithDuration(duration);
    action->delta_ = degrees;
    return action;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) {
        target_->setRotation(start_ + delta_ * t);
    }
}

}  // namespace engine
