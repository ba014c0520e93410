/*
 * Moves a node to a fixed position or by an offset, reading the starting point anew at each start.
 */
#include "engine/actions/MoveActions.h"

#include "engine/scene/Node.h"

namespace engine {

RefPtr<MoveTo> MoveTo::create(float duration, Vec2 position) {
    RefPtr<MoveTo> action(new MoveTo());
    action->initWithDuration(duration);
    action->end_ = position;
    return action;
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (target_) {
        // From t = 1 on the end itself is written, so rounding cannot miss it and an overshooting
        // curve stops there.
        target_->setPosition(t >= 1.f ? end_ : start_ + (end_ - start_) * t);
    }
}

RefPtr<MoveBy> MoveBy::create(float duration, Vec2 offset) {
    RefPtr<MoveBy> action(new MoveBy());
    action->initWithDuration(duration);
    action->delta_ = offset;
    return action;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) {
        return;
    }
    // Whatever else moved the node since the last step shifts the path with it.
    start_ += target_->getPosition() - previous_;
    // Example: with offset 100 from x = 0, t = 0.5 writes 50. If the game then moves the node to
    // 60, the start becomes 10 and the path ends at 110.
    Vec2 position = start_ + delta_ * t;
    target_->setPosition(position);
    previous_ = position;
}

}  // namespace engine
