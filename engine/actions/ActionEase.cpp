/*
 * Warps the progress of one interval action through an easing curve. Each update turns t into an
 * eased value with apply and passes that to the wrapped action's update, so the wrapper keeps the
 * time and the wrapped action only shows the result. The wrapper lasts as long as the action it
 * holds, and starts and stops it along with itself. reverse builds a new wrapper from the wrapped
 * action's reverse and the partner curve found in a table.
 */
#include "engine/actions/ActionEase.h"

#include <cmath>

#include "engine/math/MathUtil.h"

namespace engine {

namespace {

constexpr float kBackOvershoot = 1.70158f;

// Starts at 0, because the sine is -1 at t = 0, then swings around 1 while the power of two
// shrinks the swing. With period 0.3 it first reaches 1 at t = 0.075.
float elasticOut(float t, float period) {
    return std::pow(2.f, -10.f * t) * std::sin((t - period / 4.f) * (2.f * PI) / period) + 1.f;
}

// Pieces of one parabola, each shifted so that its lowest point sits at t = 0 after the
// subtraction. Neighbours meet at 1: the second piece runs from 1/2.75 to 2/2.75, is 1 at both
// edges and dips to 0.75 at 1.5/2.75.
float bounceOut(float t) {
    if (t < 1.f / 2.75f) {
        return 7.5625f * t * t;
    }
    if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// Each curve with the curve that plays it backwards in time: reverse(f)(t) = 1 - f(1 - t).
struct CurveInfo {
    EaseCurve curve;
    EaseCurve mirror;
};

constexpr CurveInfo kCurves[] = {
    {EaseCurve::In, EaseCurve::Out},
    {EaseCurve::Out, EaseCurve::In},
    {EaseCurve::InOut, EaseCurve::InOut},
    {EaseCurve::SineIn, EaseCurve::SineOut},
    {EaseCurve::SineOut, EaseCurve::SineIn},
    {EaseCurve::SineInOut, EaseCurve::SineInOut},
    {EaseCurve::ExponentialIn, EaseCurve::ExponentialOut},
    {EaseCurve::ExponentialOut, EaseCurve::ExponentialIn},
    {EaseCurve::ExponentialInOut, EaseCurve::ExponentialInOut},
    {EaseCurve::BackIn, EaseCurve::BackOut},
    {EaseCurve::BackOut, EaseCurve::BackIn},
    {EaseCurve::BackInOut, EaseCurve::BackInOut},
    {EaseCurve::ElasticIn, EaseCurve::ElasticOut},
    {EaseCurve::ElasticOut, EaseCurve::ElasticIn},
    {EaseCurve::ElasticInOut, EaseCurve::ElasticInOut},
    {EaseCurve::BounceOut, EaseCurve::BounceOut},
};

EaseCurve mirrorOf(EaseCurve curve) {
    for (const CurveInfo& info : kCurves) {
        if (info.curve == curve) {
            return info.mirror;
        }
    }
    return curve;
}

}  // namespace

float ActionEase::apply(EaseCurve curve, float parameter, float t) {
    if (t <= 0.f) {
        return 0.f;
    }
    // Some formulas miss the end points, so both are pinned here: ExponentialOut would give about
    // 0.999 at t = 1, and ExponentialIn about 0.001 at t = 0.
    if (t >= 1.f) {
        return 1.f;
    }
    // The elastic formula divides by the period, so zero or a negative value becomes 0.3.
    const float period = parameter > 0.f ? parameter : 0.3f;
    switch (curve) {
        case EaseCurve::In:
            return std::pow(t, parameter);
        case EaseCurve::Out:
            return std::pow(t, 1.f / parameter);
        case EaseCurve::InOut:
            return t < 0.5f ? 0.5f * std::pow(2.f * t, parameter)
                            : 1.f - 0.5f * std::pow(2.f * (1.f - t), parameter);
        case EaseCurve::SineIn:
            return 1.f - std::cos(t * PI / 2.f);
        case EaseCurve::SineOut:
            return std::sin(t * PI / 2.f);
        case EaseCurve::SineInOut:
            return 0.5f * (1.f - std::cos(t * PI));
        case EaseCurve::ExponentialIn:
            return std::pow(2.f, 10.f * (t - 1.f));
        case EaseCurve::ExponentialOut:
            return 1.f - std::pow(2.f, -10.f * t);
        case EaseCurve::ExponentialInOut:
            return t < 0.5f ? 0.5f * std::pow(2.f, 10.f * (2.f * t - 1.f))
                            : 1.f - 0.5f * std::pow(2.f, -10.f * (2.f * t - 1.f));
        case EaseCurve::BackIn:
            return t * t * ((kBackOvershoot + 1.f) * t - kBackOvershoot);
        case EaseCurve::BackOut: {
            float u = t - 1.f;
            return u * u * ((kBackOvershoot + 1.f) * u + kBackOvershoot) + 1.f;
        }
        // Works on u = 2t, and the halves meet in the middle: t = 0.5 gives u = 1, shifted to -1,
        // and the result is 0.5 * (-1 + 2) = 0.5.
        case EaseCurve::BackInOut: {
            const float s = kBackOvershoot * 1.525f;
            float u = 2.f * t;
            if (u < 1.f) {
                return 0.5f * u * u * ((s + 1.f) * u - s);
            }
            u -= 2.f;
            return 0.5f * (u * u * ((s + 1.f) * u + s) + 2.f);
        }
        case EaseCurve::ElasticIn:
            return 1.f - elasticOut(1.f - t, period);
        case EaseCurve::ElasticOut:
            return elasticOut(t, period);
        case EaseCurve::ElasticInOut:
            return t < 0.5f ? 0.5f * (1.f - elasticOut(1.f - 2.f * t, period))
                            : 0.5f * elasticOut(2.f * t - 1.f, period) + 0.5f;
        case EaseCurve::BounceOut:
            return bounceOut(t);
    }
    return t;
}

RefPtr<ActionEase> ActionEase::create(RefPtr<ActionInterval> inner, EaseCurve curve, float parameter) {
    if (!inner) {
        return nullptr;
    }
    RefPtr<ActionEase> ease(new ActionEase());
    // Must come before the move below, which takes the action out of `inner`.
    ease->initWithDuration(inner->getDuration());
    ease->inner_ = std::move(inner);
    ease->curve_ = curve;
    ease->parameter_ = parameter;
    return ease;
}

RefPtr<Action> ActionEase::clone() const {
    RefPtr<Action> copy = inner_->clone();
    return create(RefPtr<ActionInterval>(static_cast<ActionInterval*>(copy.get())), curve_, parameter_);
}

RefPtr<Action> ActionEase::reverse() const {
    RefPtr<Action> back = inner_->reverse();
    // Null both when there is no reverse and when the reverse is not an interval action, which
    // could not be wrapped.
    auto* interval = dynamic_cast<ActionInterval*>(back.get());
    if (!interval) {
        return nullptr;
    }
    return create(RefPtr<ActionInterval>(interval), mirrorOf(curve_), parameter_);
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

// Calls the inner update directly, so the inner action's own clock does not advance. With In and
// rate 2, t = 0.5 shows the inner action at 0.25.
void ActionEase::update(float t) {
    inner_->update(apply(curve_, parameter_, t));
}

}  // namespace engine
