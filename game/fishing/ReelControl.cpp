/*
 * Adds up finger movements into one wrapped reel angle and, once per call, reports the signed
 * change since the previous call.
 */
#include "game/fishing/ReelControl.h"

#include <cmath>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;

float wrap(float radians) {
    float a = std::fmod(radians, kTwoPi);
    if (a < 0.0f) {
        a += kTwoPi;
    }
    // fmod of a value just below 0 can round up to exactly 2 pi.
    return a >= kTwoPi ? 0.0f : a;
}

}  // namespace

void ReelControl::turn(const _vector2& previous, const _vector2& current) {
    const float step = _vector2::angle(previous, current);
    // With y up, a negative cross product is a clockwise move: (0, 1) to (1, 0) gives -1 and adds.
    setReelAngle(previous.cross(current) < 0.0f ? reelAngle_ + step : reelAngle_ - step);
}

void ReelControl::setReelAngle(float radians) {
    reelAngle_ = wrap(radians);
}

float ReelControl::shortestTurn(float previous, float current) {
    // From 6.2 to 0.1 the difference -6.1 becomes about 0.18.
    float d = std::fmod(current - previous, kTwoPi);
    if (std::fabs(d) > kPi) {
        d -= std::copysign(kTwoPi, d);
    }
    return d;
}

float ReelControl::getUpdateAngle() {
    const float result = previousAngle_ > kTwoPi ? 0.0f : shortestTurn(previousAngle_, reelAngle_);
    previousAngle_ = reelAngle_;
    return result;
}
