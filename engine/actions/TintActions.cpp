/*
 * Blends a node's colour from the one it has at start to an end colour, channel by channel. One
 * action is given the end colour; the other derives it at start by adding its amounts to the
 * node's colour. Both then use the same mixing helpers.
 */
#include "engine/actions/TintActions.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

uint8_t mixChannel(uint8_t from, uint8_t to, float t) {
    // An easing may pass a t below 0: from 10 to 250 at -0.1 gives -14. The clamp precedes the
    // cast, since converting a float outside the range of uint8_t is undefined.
    return static_cast<uint8_t>(clampf(std::round(lerpf(from, to, t)), 0.f, 255.f));
}

Color3B mix(Color3B from, Color3B to, float t) {
    if (t >= 1.f) {
        return to;
    }
    return Color3B{mixChannel(from.r, to.r, t), mixChannel(from.g, to.g, t), mixChannel(from.b, to.b, t)};
}

uint8_t addClamped(uint8_t channel, int16_t delta) {
    // Summed as int, so nothing wraps before the clamp: 200 + 100 gives 300, then 255.
    return static_cast<uint8_t>(std::clamp(static_cast<int>(channel) + delta, 0, 255));
}

}  // namespace

RefPtr<TintTo> TintTo::create(float duration, Color3B color) {
    RefPtr<TintTo> action(new TintTo());
    action->initWithDuration(duration);
    action->end_ = color;
    return action;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t) {
    if (target_) {
        target_->setColor(mix(start_, end_, t));
    }
}

RefPtr<TintBy> TintBy::create(float duration, int16_t deltaR, int16_t deltaG, int16_t deltaB) {
    RefPtr<TintBy> action(new TintBy());
    action->initWithDuration(duration);
    action->deltaR_ = deltaR;
    action->deltaG_ = deltaG;
    action->deltaB_ = deltaB;
    return action;
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
    // The clamped end shapes the whole blend: 200 with +100 heads for 255, so halfway is 228, not
    // 250.
    end_ =
        Color3B{addClamped(start_.r, deltaR_), addClamped(start_.g, deltaG_), addClamped(start_.b, deltaB_)};
}

void TintBy::update(float t) {
    if (target_) {
        target_->setColor(mix(start_, end_, t));
    }
}

}  // namespace engine
