/*
 * Fades a node's opacity evenly from its value at the start to a set end. FadeIn and FadeOut share
 * this code with the end fixed at 255 or 0, and each reverses to the other.
 */
#include "engine/actions/FadeActions.h"

#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/scene/Node.h"

namespace engine {

RefPtr<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
    RefPtr<FadeTo> action(new FadeTo());
    action->initWithDuration(duration);
    action->end_ = opacity;
    return action;
}

// The start is read here and not in create, so a repeated fade begins from the opacity of that
// moment.
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) {
        return;
    }
    if (t >= 1.f) {
        target_->setOpacity(end_);
        return;
    }
    // Going from 0 to 255, t = 0.5 gives 127.5, stored as 128. An eased t may be negative, so the
    // clamp keeps the cast in range.
    float value = clampf(std::round(lerpf(start_, end_, t)), 0.f, 255.f);
    target_->setOpacity(static_cast<uint8_t>(value));
}

RefPtr<FadeIn> FadeIn::create(float duration) {
    RefPtr<FadeIn> action(new FadeIn());
    action->initWithDuration(duration);
    action->end_ = 255;
    return action;
}

RefPtr<Action> FadeIn::reverse() const {
    return FadeOut::create(duration_);
}

RefPtr<FadeOut> FadeOut::create(float duration) {
    RefPtr<FadeOut> action(new FadeOut());
    action->initWithDuration(duration);
    action->end_ = 0;
    return action;
}

RefPtr<Action> FadeOut::reverse() const {
    return FadeIn::create(duration_);
}

}  // namespace engine
