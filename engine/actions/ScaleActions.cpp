/*
 * Scales a node by interpolating from the scales it has at start to an end pair. The multiplying
 * variant has no update of its own: it works out its end pair at start and leaves the rest to the
 * inherited code.
 */
#include "engine/actions/ScaleActions.h"

#include "engine/math/MathUtil.h"
#include "engine/scene/Node.h"

namespace engine {

RefPtr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    RefPtr<ScaleTo> action(new ScaleTo());
    action->initWithDuration(duration);
    action->endX_ = scaleX;
    action->endY_ = scaleY;
    return action;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) {
        return;
    }
    if (t >= 1.f) {
        target_->setScale(endX_, endY_);
    } else {
        target_->setScale(lerpf(startX_, endX_, t), lerpf(startY_, endY_, t));
    }
}

RefPtr<ScaleBy> ScaleBy::create(float duration, float factorX, float factorY) {
    RefPtr<ScaleBy> action(new ScaleBy());
    action->initWithDuration(duration);
    action->factorX_ = factorX;
    action->factorY_ = factorY;
    return action;
}

RefPtr<Action> ScaleBy::reverse() const {
    // One zero factor is enough to refuse, as it cannot be inverted; 2 and 4 give 0.5 and 0.25.
    if (factorX_ == 0.f || factorY_ == 0.f) {
        return nullptr;
    }
    return create(duration_, 1.f / factorX_, 1.f / factorY_);
}

void ScaleBy::startWithTarget(Node* target) {
    // The base call comes first because it fills startX_ and startY_: a start of 3 with factor 2
    // ends at 6.
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

}  // namespace engine
