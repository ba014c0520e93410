#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

/// The easing curves. Each maps 0 to 0 and 1 to 1.
enum class EaseCurve {
    In,                ///< t^rate
    Out,               ///< t^(1/rate)
    InOut,             ///< t^rate on each half, mirrored
    SineIn,            ///< 1 - cos(t·π/2)
    SineOut,           ///< sin(t·π/2)
    SineInOut,         ///< (1 - cos(t·π)) / 2
    ExponentialIn,     ///< 2^(10(t - 1))
    ExponentialOut,    ///< 1 - 2^(-10t)
    ExponentialInOut,  ///< the two exponential halves
    BackIn,            ///< t²((s + 1)t - s), s = 1.70158: pulls back before going
    BackOut,           ///< overshoots the end, then settles
    BackInOut,         ///< both, with s = 1.70158 × 1.525
    ElasticIn,         ///< springs up at the start; parameter = period
    ElasticOut,        ///< 2^(-10t)·sin((t - p/4)·2π/p) + 1, p = period: springs past the end and settles
    ElasticInOut,      ///< both halves; parameter = period
    BounceOut,         ///< bounces on the end like a dropped ball
};

/// Plays an interval action along an easing curve: update(t) shows the inner action at curve(t). Used
/// through the named makers below (EaseIn::create(action, rate), EaseBackOut::create(action), ...).
class ActionEase : public ActionInterval {
  public:
    /// Null when `inner` is null. `parameter` is the rate (In/Out/InOut) or the period (elastic; 0 means
    /// 0.3); the other curves ignore it.
    static RefPtr<ActionEase> create(RefPtr<ActionInterval> inner, EaseCurve curve, float parameter = 0.f);
    /// The curve's value at `t`; exactly 0 at t <= 0 and 1 at t >= 1.
    static float apply(EaseCurve curve, float parameter, float t);

    RefPtr<Action> clone() const override;
    /// The inner action reversed, along the mirrored curve (In <-> Out, InOut stays); null when the inner
    /// action has no reverse.
    RefPtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    EaseCurve getCurve() const { return curve_; }
    /// The action being eased; borrowed.
    ActionInterval* getInnerAction() const { return inner_.get(); }

  private:
    RefPtr<ActionInterval> inner_;
    EaseCurve curve_ = EaseCurve::In;
    float parameter_ = 0.f;
};

/// Makers of eased actions, by curve name.
template <EaseCurve C>
struct EaseWithRate {
    static RefPtr<ActionEase> create(RefPtr<ActionInterval> action, float rate) {
        return ActionEase::create(std::move(action), C, rate);
    }
};
template <EaseCurve C>
struct EaseWithPeriod {
    static RefPtr<ActionEase> create(RefPtr<ActionInterval> action, float period = 0.3f) {
        return ActionEase::create(std::move(action), C, period);
    }
};
template <EaseCurve C>
struct EaseFixed {
    static RefPtr<ActionEase> create(RefPtr<ActionInterval> action) {
        return ActionEase::create(std::move(action), C, 0.f);
    }
};

using EaseIn = EaseWithRate<EaseCurve::In>;
using EaseOut = EaseWithRate<EaseCurve::Out>;
using EaseInOut = EaseWithRate<EaseCurve::InOut>;
using EaseSineIn = EaseFixed<EaseCurve::SineIn>;
using EaseSineOut = EaseFixed<EaseCurve::SineOut>;
using EaseSineInOut = EaseFixed<EaseCurve::SineInOut>;
using EaseExponentialIn = EaseFixed<EaseCurve::ExponentialIn>;
using EaseExponentialOut = EaseFixed<EaseCurve::ExponentialOut>;
using EaseExponentialInOut = EaseFixed<EaseCurve::ExponentialInOut>;
using EaseBackIn = EaseFixed<EaseCurve::BackIn>;
using EaseBackOut = EaseFixed<EaseCurve::BackOut>;
using EaseBackInOut = EaseFixed<EaseCurve::BackInOut>;
using EaseElasticIn = EaseWithPeriod<EaseCurve::ElasticIn>;
using EaseElasticOut = EaseWithPeriod<EaseCurve::ElasticOut>;
using EaseElasticInOut = EaseWithPeriod<EaseCurve::ElasticInOut>;
using EaseBounceOut = EaseFixed<EaseCurve::BounceOut>;

}  // namespace engine
