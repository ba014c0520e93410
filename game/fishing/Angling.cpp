/*
 * Simulates the struggle with a hooked fish, frame by frame, until it is landed or lost. Creation
 * first settles what the fish breaks outright; update then does nothing more once result_ leaves
 * 0. Within a frame the pull, the float and the rod move by the tension left from the frame
 * before, and then the new tip-to-float distance gives the new tension, which is tested against
 * the limits. tension_ is thus the state that links nearly every step, and the order of the steps
 * matters. A record of the tension is built alongside for explaining a loss.
 */
#include "game/fishing/Angling.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "game/data/TackleBreak.h"
#include "game/shell/GameRandom.h"

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;
constexpr float kTurnPeriod = 5.0f;
constexpr float kSafeTensionLow = 0.05f;
constexpr float kSafeTensionHigh = 1.05f;
// The fight's record keeps, of each sample interval, the tension furthest from this.
constexpr float kMiddleTension = 0.5f * (kSafeTensionLow + kSafeTensionHigh);
constexpr float kSnapTension = 1.2f;
constexpr float kLongestOutOfRange = 1.2f;
constexpr float kVibrateInterval = 0.1f;
constexpr int kVibrateMilliseconds = 100;
constexpr float kSplashDistance = 0.8f;
// A fish heavier than each of these (grams) splashes 1.2 times bigger.
constexpr std::array<float, 5> kSplashWeights = {1000.0f, 5000.0f, 10000.0f, 50000.0f, 100000.0f};

const _vector3 kAxisX{1.0f, 0.0f, 0.0f};
const _vector3 kAxisY{0.0f, 1.0f, 0.0f};
const _vector3 kAxisZ{0.0f, 0.0f, 1.0f};

}  // namespace

Angling::Angling(const AnglingSetup& setup)
    : setup_(setup),
      aggressiveness_(setup.aggressiveness),
      weight_(setup.weight),
      lineLimit_(setup.lineLimit),
      hookLimit_(setup.hookLimit),
      rodLimit_(setup.rodLimit),
      reelLimit_(setup.reelLimit) {
    record_.fishWeight = static_cast<int>(setup.weight);
    record_.weakestLimit = std::min({setup.lineLimit, setup.hookLimit, setup.rodLimit, setup.reelLimit});
}

std::unique_ptr<Angling> Angling::create(const AnglingSetup& setup) {
    std::unique_ptr<Angling> angling(new Angling(setup));
    Angling& a = *angling;
    GameRandom::seedFromClock();

    // Experienced players meet livelier fish: the first turn comes after 4, 2.5 or 1 s.
    if (setup.playerLevel < 3) {
        // turnTimer_ counts up to kTurnPeriod (5 s), so starting at 1 leaves 4 s before the first
        // turn.
        a.turnTimer_ = 1.0f;
    } else if (setup.playerLevel <= 12) {
        a.turnTimer_ = 2.5f;
    } else {
        a.turnTimer_ = 4.0f;
    }

    const auto tooHeavyFor = [&a](int limit) { return breaksTackle(static_cast<double>(a.weight_), limit); };
    // The first match wins, so a fish too heavy for both hook and rod breaks just the hook. With a
    // limit of 1000 g a fish of 1500 g still holds and one of 1501 g does not. An overloaded boat
    // sets the message but spends no tackle.
    if (setup.boatLimit && tooHeavyFor(*setup.boatLimit)) {
        a.brokenAtStart_ = true;
        a.messageId_ = kMessageBoat;
    } else if (tooHeavyFor(a.hookLimit_)) {
        a.brokenAtStart_ = true;
        a.breakHook();
    } else if (tooHeavyFor(a.lineLimit_)) {
        a.brokenAtStart_ = true;
        a.breakLine();
    } else if (tooHeavyFor(a.reelLimit_)) {
        a.brokenAtStart_ = true;
        a.breakReel();
    } else if (tooHeavyFor(a.rodLimit_)) {
        a.brokenAtStart_ = true;
        a.breakRod();
    }
    a.initPulse();
    return angling;
}

void Angling::initPulse() {
    pulse_ = 0.0f;
    pulseFastTime_ = 0.0f;
    pulseSlowTime_ = 0.0f;
    pulseFastPeriod_ = weight_ < 1000.0f ? 0.25f : 0.5f;
    pulseSlowPeriod_ = aggressiveness_ < 0.5f ? 5.0f : 2.5f;
}

void Angling::spend(AnglingTackle item) {
    if (setup_.spendTackle) {
        setup_.spendTackle(item);
    }
}

void Angling::breakHook() {
    hookBroken_ = true;
    spend(AnglingTackle::Hook);
    messageId_ = kMessageHook;
}

void Angling::breakLine() {
    // The smaller break runs first because each one overwrites messageId_; the last to write, the
    // item that really gave way, is what the dialog names. A broken rod therefore spends hook,
    // line, float, reel and rod in that order.
    breakHook();
    lineBroken_ = true;
    spend(AnglingTackle::Line);
    messageId_ = kMessageLine;
}

void Angling::breakReel() {
    breakLine();
    breakFloat();
    reelBroken_ = true;
    spend(AnglingTackle::Reel);
    messageId_ = kMessageReel;
}

void Angling::breakRod() {
    breakReel();
    rodBroken_ = true;
    spend(AnglingTackle::Rod);
    messageId_ = kMessageRod;
}

void Angling::breakFloat() {
    // messageId_ is left alone, so a lost float does not replace the item named as the cause.
    floatBroken_ = true;
    spend(AnglingTackle::Float);
}

void Angling::update(float dt) {
    if (result_ != 0) {
        return;
    }
    fishForce_ = updateFishForce(dt);
    const float input = reel_ ? reel_->getUpdateAngle(dt) : 0.0f;
    if (input != 0.0f) {
        // The line cannot be wound in past its end.
        lineLength_ = std::max(0.0f, lineLength_ - 0.005f * input);
        // An input of 10 winds in 0.05 units of line and adds 0.1 to the drift. updateTensionAI
        // must follow, as its clamp also bounds this part.
        tensionDrift_ += 0.01f * input;
    }
    updateTensionAI();
    updateBobber(dt);
    const _vector3 p = getPosBobber();
    // The twitch only reaches the rod's bend below; calculateTension starts the tension afresh.
    tension_ += 0.05f * updatePulse(dt);
    const _vector3 tip = updateRod(dt, input);
    lineDistance_ = _vector3::distance(tip, p);
    calculateTension();
    floatDepth_ = p.z;
    // checkLimitTools goes first because it may raise tension_ for the second check to judge. When
    // it returns false, the second check is skipped and the frame is not recorded.
    if (checkLimitTools(dt) && checkLimitTension(dt)) {
        if (floatDepth_ < kLandingDistance && !brokenAtStart_) {
            result_ = 1;
        } else {
            updateIndicators();
        }
    } else {
        recordLoss();
        // With the tension at 0 the line no longer pulls on the rod, so this last updateRod lets
        // it go.
        tension_ = 0.0f;
        result_ = 2;
        updateRod(dt, 0.0f);
    }
}

void Angling::recordFrame(float dt) {
    record_.seconds += dt;
    record_.lossTension = tension_;
    const bool safe = tension_ >= kSafeTensionLow && tension_ <= kSafeTensionHigh;
    // Counted apart from tensionOutTime_, which checkLimitTension zeroes in the very frame the
    // line gives; this count survives for recordLoss.
    recordOutTime_ = safe ? 0.0f : recordOutTime_ + dt;
    // The sample keeps what is furthest from the middle of the safe range, so that a short spike shows.
    if (!sampleOpen_ || std::fabs(tension_ - kMiddleTension) > std::fabs(sampleExtreme_ - kMiddleTension)) {
        sampleExtreme_ = tension_;
    }
    sampleOpen_ = true;
    sampleTime_ += dt;
    // A frame longer than the sample time fills as many samples as it lasts.
    while (sampleTime_ + 1e-6f >= record_.sampleSeconds) {
        // The time is taken off before pushSample, which may double sampleSeconds. The max absorbs
        // the small tolerance in the loop condition, which could otherwise leave a negative rest.
        sampleTime_ = std::max(0.0f, sampleTime_ - record_.sampleSeconds);
        pushSample(sampleExtreme_);
        sampleOpen_ = false;
    }
}

void Angling::pushSample(float tension) {
    std::vector<float>& history = record_.tension;
    history.push_back(tension);
    if (history.size() < AnglingRecord::kMaxSamples) {
        return;
    }
    std::vector<float> halved;
    halved.reserve(history.size() / 2 + 1);
    for (std::size_t i = 0; i < history.size(); i += 2) {
        const float a = history[i];
        const float b = i + 1 < history.size() ? history[i + 1] : a;
        // Of each pair the more extreme value stays, so 0.5 and 1.1 leave 1.1 and peaks outlive
        // the halving. At 120 samples the history shrinks to 60.
        halved.push_back(std::fabs(a - kMiddleTension) >= std::fabs(b - kMiddleTension) ? a : b);
    }
    history.swap(halved);
    record_.sampleSeconds *= 2.0f;
    sampleTime_ *= 0.5f;
}

void Angling::recordLoss() {
    // The unfinished interval is pushed too, or the last moments before the loss would be absent
    // from the history.
    if (sampleOpen_) {
        pushSample(sampleExtreme_);
        sampleOpen_ = false;
    }
    record_.outOfRangeSeconds = recordOutTime_;
    if (brokenAtStart_) {
        struct Broken {
            int messageId;
            AnglingLoss loss;
            int limit;
        };
        const Broken broken[] = {
            {kMessageBoat, AnglingLoss::Boat, setup_.boatLimit.value_or(0)},
            {kMessageHook, AnglingLoss::Hook, hookLimit_},
            {kMessageLine, AnglingLoss::Line, lineLimit_},
            {kMessageReel, AnglingLoss::Reel, reelLimit_},
            {kMessageRod, AnglingLoss::Rod, rodLimit_},
        };
        for (const Broken& b : broken) {
            // Matching goes by message because the broken flags pile up: a broken rod also sets
            // those of hook, line and reel, while messageId_ names one item.
            if (b.messageId == messageId_) {
                record_.loss = b.loss;
                record_.brokenLimit = b.limit;
            }
        }
        return;
    }
    if (record_.lossTension > kSnapTension) {
        record_.loss = AnglingLoss::Snapped;
    } else {
        // At 1.2 or below the line was lost by time, so the side of the range decides: 1.1 is
        // TooTight, 0.02 is Slack.
        record_.loss = record_.lossTension < kSafeTensionLow ? AnglingLoss::Slack : AnglingLoss::TooTight;
    }
}

_vector3 Angling::updateFishForce(float dt) {
    // A steady tension of 1 tires the fish fully in 15 s, and 0.5 takes 30 s. Negative tension,
    // possible when the drift is below zero, rests it again.
    fatigue_ = std::clamp(fatigue_ + dt * tension_ / 15.0f, 0.0f, 1.0f);
    turnTimer_ += dt;
    while (turnTimer_ > kTurnPeriod) {
        turnTimer_ -= kTurnPeriod;
        const long r = GameRandom::next();
        // A fish that broke free swims away from the player, never toward.
        const long degrees = brokenAtStart_ ? r % 180 + 90 : r % 360;
        fishAngle_ = static_cast<float>(degrees) * kDegree;
    }
    // A limit of 0 grams would make the pull infinite; such tackle breaks at the strike anyway.
    const int weakest = std::max(1, std::min({lineLimit_, hookLimit_, rodLimit_, reelLimit_}));
    // Tiring removes just the aggressive share. For 2000 g, aggressiveness 0.5 and a weakest limit
    // of 1000 g, the force falls from 3 when fresh to 2 when exhausted.
    const float force = weight_ * (aggressiveness_ * (1.0f - fatigue_) + 1.0f) / static_cast<float>(weakest);
    const float side = 0.5f * force * std::sin(fishAngle_);
    return {side, 0.8f * force * std::cos(fishAngle_), side};
}

void Angling::updateTensionAI() {
    tensionDrift_ += 0.005f * std::sin(fishAngle_);
    tensionDrift_ = std::clamp(tensionDrift_, -tensionDriftLimit_, tensionDriftLimit_);
}

void Angling::updateBobber(float dt) {
    if (!rod_ || !bobber_) {
        return;
    }
    bobber_->moveBobber(dt, fishForce_, rod_->getLineAttachmentPoint(), tension_);
}

_vector3 Angling::getPosBobber() const {
    return bobber_ ? bobber_->getLineAttachmentPoint() : _vector3::zero;
}

float Angling::updatePulse(float dt) {
    pulseFastTime_ += dt;
    // A loop rather than a single test, so a frame longer than the period counts each period that
    // passed and keeps the remainder.
    while (pulseFastTime_ > pulseFastPeriod_) {
        pulseFastTime_ -= pulseFastPeriod_;
        waterSplash();
    }
    pulseSlowTime_ += dt;
    while (pulseSlowTime_ > pulseSlowPeriod_) {
        pulseSlowTime_ -= pulseSlowPeriod_;
        waterSplash();
    }
    const double fast = std::sin(kTwoPi * pulseFastTime_ / pulseFastPeriod_);
    const double slow = std::sin(kTwoPi * pulseSlowTime_ / pulseSlowPeriod_);
    // The slow wave swells the fast one: a fresh fish swings with an amplitude between 1 and 3, a
    // tired one between 0 and 2.
    pulse_ = static_cast<float>(fast * ((1.0 - fatigue_) + 1.0 + slow));
    return pulse_;
}

_vector3 Angling::updateRod(float dt, float input) {
    if (!rod_ || !bobber_) {
        return _vector3::zero;
    }
    const _vector3 tip = rod_->getLineAttachmentPoint();
    const _vector3 p = bobber_->getLineAttachmentPoint();
    const _vector3 alpha = rod_->getHandAlpha();
    const _vector3 s =
        ((p - tip).norm() * tension_).rotate(kAxisX, alpha.x).rotate(kAxisY, alpha.y).rotate(kAxisZ, alpha.z);
    rod_->updateAngling(dt, _vector3(-s.y, 0.0f, -s.x), input);
    // The tip is read again because updateAngling may have moved it, and the caller measures the
    // line from the new position.
    return rod_->getLineAttachmentPoint();
}

void Angling::calculateTension() {
    // With no line left out the line is as tight as it gets.
    const float tightness = lineLength_ > 0.0f ? std::min(1.0f, lineDistance_ / lineLength_) : 1.0f;
    tension_ = tensionDrift_ + tightness;
}

bool Angling::checkLimitTools(float dt) {
    if (!brokenAtStart_) {
        return true;
    }
    if (hookBroken_ || lineBroken_ || reelBroken_ || rodBroken_) {
        breakTension_ += 0.2f * dt;
        // The ramp first catches up with the tension, then grows by 0.2 per second and is added on
        // top. At a steady 0.4 the second call already gives a little over 0.8, and later calls
        // climb until checkLimitTension ends the fight.
        if (breakTension_ >= tension_) {
            tension_ += breakTension_;
        } else {
            breakTension_ = tension_;
        }
        return true;
    }
    // No item is broken here, so the boat was overloaded; the fight ends once the 0.2 s delay is
    // used up.
    breakDelay_ -= dt;
    return breakDelay_ > 0.0f;
}

bool Angling::checkLimitTension(float dt) {
    recordFrame(dt);
    vibrateTime_ += dt;
    // The warning starts inside the safe range, at 0.1 and 0.9, while the player can still react.
    // vibrateTime_ also runs in calm frames, so after a calm spell the first warning comes at
    // once.
    if (vibrateTime_ > kVibrateInterval && (tension_ < 0.1f || tension_ > 0.9f)) {
        if (setup_.vibrate) {
            setup_.vibrate(kVibrateMilliseconds);
        }
        vibrateTime_ = 0.0f;
    }
    if (tension_ >= kSafeTensionLow && tension_ <= kSafeTensionHigh) {
        tensionOutTime_ = 0.0f;
        return true;
    }
    // The time is compared before this frame's dt is added, so the frame that carries it past 1.2
    // s still passes and the next one out of range fails.
    if (tension_ > kSnapTension || tensionOutTime_ > kLongestOutOfRange) {
        tensionOutTime_ = 0.0f;
        return false;
    }
    engine::log("QERTY tension = %f", tension_);
    tensionOutTime_ += dt;
    return true;
}

void Angling::updateIndicators() {
    if (!indicators_) {
        return;
    }
    // Tension 0, 0.5 and 1 map to -1, 0 and 1; values beyond that are passed on unclamped. The
    // distance reads 0 at the landing point and 1 from a depth of 1.18 onward.
    indicators_->setTensionIndicator(2.0f * (tension_ - 0.5f));
    indicators_->setDistanceIndicator(std::min(1.0f, floatDepth_ - kLandingDistance));
}

void Angling::waterSplash() {
    if (floatDepth_ >= kSplashDistance || !splashes_ || !bobber_) {
        return;
    }
    // 0.62 is the span from 0.8 down to the landing distance of 0.18, so the first term reaches 1
    // there.
    float size = (kSplashDistance - floatDepth_) / 0.62f + 0.2f + 0.1f * aggressiveness_;
    for (float heavier : kSplashWeights) {
        // The factors multiply: 6000 g passes two thresholds and gives 1.44 times the size, while
        // above 100000 g all five give about 2.49.
        if (weight_ > heavier) {
            size *= 1.2f;
        }
    }
    splashes_->splash(bobber_->getLineAttachmentPoint2(), size);
}
