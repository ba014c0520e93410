/*
 * Turns a fish into two parallel lists of timed steps, one for the float's dip and one for its
 * tilt, and plays them back as numbers between frames. SetFishId looks up the fish's pattern,
 * draws its rests and rebuilds both lists; addTime only moves the two clocks. getY and getW do the
 * stepping themselves: each moves its own list on when its clock has run out, then computes a
 * value from the step's kind, its elapsed time and the value the previous step ended on. Both
 * lists therefore need equal total durations and regular reads to stay together.
 */
#include "game/fishing/BiteBehaviour.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/shell/GameRandom.h"

namespace {

enum class Pull { None, Left, Right };

// One family of bites: eight rests of restBase + (0..restSpread-1) + 0..0.99 s, each followed by one dip
// or by two dips with a short pause between them; a pulling fish first drags the float to one side.
struct Pattern {
    int restBase;
    int restSpread;
    bool doubleDip;
    Pull pull;
};

// Short rests last 2.00 to 5.99 s, long ones 3.00 to 10.99 s.
constexpr Pattern kShortDouble{2, 4, true, Pull::None};
constexpr Pattern kShortSingle{2, 4, false, Pull::None};
constexpr Pattern kLongDouble{3, 8, true, Pull::None};
constexpr Pattern kLongSingle{3, 8, false, Pull::None};
constexpr Pattern kPullsLeft{3, 8, false, Pull::Left};
constexpr Pattern kPullsRight{3, 8, false, Pull::Right};

struct FishPattern {
    int fishId;
    const Pattern* pattern;
};

// Every fish not listed bites in the long single pattern.
constexpr std::array<FishPattern, 39> kFishPatterns = {{
    {2, &kShortDouble},  {7, &kShortDouble},  {13, &kShortDouble}, {17, &kShortDouble}, {22, &kShortDouble},
    {27, &kShortDouble}, {31, &kShortDouble}, {35, &kShortDouble}, {39, &kShortDouble}, {43, &kShortDouble},
    {3, &kShortSingle},  {10, &kShortSingle}, {14, &kShortSingle}, {18, &kShortSingle}, {24, &kShortSingle},
    {28, &kShortSingle}, {32, &kShortSingle}, {36, &kShortSingle}, {38, &kShortSingle}, {42, &kShortSingle},
    {52, &kShortSingle}, {53, &kShortSingle}, {54, &kShortSingle}, {4, &kLongDouble},   {6, &kLongDouble},
    {12, &kLongDouble},  {16, &kLongDouble},  {20, &kLongDouble},  {26, &kLongDouble},  {30, &kLongDouble},
    {34, &kLongDouble},  {40, &kLongDouble},  {45, &kLongDouble},  {46, &kLongDouble},  {8, &kPullsLeft},
    {21, &kPullsLeft},   {47, &kPullsLeft},   {9, &kPullsRight},   {23, &kPullsRight},
}};

// A linear search in which the first match wins. The result refers to a namespace constant, so it
// stays valid.
const Pattern& patternOf(int fishId) {
    for (const FishPattern& entry : kFishPatterns) {
        if (entry.fishId == fishId) {
            return *entry.pattern;
        }
    }
    return kLongSingle;
}

constexpr int kRounds = 8;
constexpr double kDipTime = 0.7;
constexpr double kPauseTime = 0.1;
constexpr double kSettleTime = 2.0;
constexpr double kLastRestTime = 100.0;
// The vertical list spends this time in one step and the tilt list splits it into the next two (3
// + 2 = 5), which keeps the lists in step.
constexpr double kPullTime = 5.0;
constexpr double kPullTurnTime = 3.0;
constexpr double kPullRightingTime = 2.0;
// The slow bob of a rest: a 5 s sine whose amplitude is redrawn every quarter period.
constexpr double kBobRate = 1.2566371;
constexpr double kTiltBobRate = 0.3;
constexpr double kTiltBobSize = 0.21428571;
constexpr double kMaxTiltDegrees = 70.0;

// The modulus must not be zero.
long draw(long modulus) {
    return GameRandom::next() % modulus;
}

int signOf(double v) {
    return (v > 0.0) - (v < 0.0);
}

}  // namespace

std::unique_ptr<BiteBehaviour> BiteBehaviour::instance_;

BiteBehaviour& BiteBehaviour::GetInstance() {
    if (!instance_) {
        // The constructor is private, so std::make_unique could not call it.
        instance_.reset(new BiteBehaviour());
    }
    return *instance_;
}

void BiteBehaviour::ResetInstance() {
    instance_.reset();
}

void BiteBehaviour::appendBoth(double duration, int kindY, int kindW) {
    stepsY_.emplace_back(duration, kindY);
    stepsW_.emplace_back(duration, kindW);
}

void BiteBehaviour::appendRest(double duration) {
    appendBoth(duration, kRest, kRest);
}

void BiteBehaviour::SetFishId(int id) {
    if (id == 0) {
        // The old steps and clocks stay as they are; the cleared active_ flag alone makes getY and
        // getW return 0.
        fishId_ = 0;
        active_ = false;
        return;
    }
    fishId_ = id;
    active_ = true;
    stepsY_.clear();
    stepsW_.clear();
    timeY_ = timeW_ = 0.0;
    lastY_ = lastW_ = valueY_ = valueW_ = 0.0;

    stepsY_.emplace_back(kSettleTime, kSettle);
    stepsW_.emplace_back(kSettleTime, kDip);
    appendRest(kSettleTime);

    const Pattern& pattern = patternOf(id);
    if (pattern.pull != Pull::None) {
        appendRest(2.0 + static_cast<double>(draw(3)));
        stepsY_.emplace_back(kPullTime, kRiseBack);
        stepsW_.emplace_back(kPullTurnTime, pattern.pull == Pull::Left ? kPullLeft : kPullRight);
        stepsW_.emplace_back(kPullRightingTime, kRight);
    }
    for (int round = 0; round < kRounds; ++round) {
        // Drawn in separate statements to fix the order of the two draws. With kShortDouble, draws
        // of 3 and 45 give a rest of 2 + 3 + 0.45 = 5.45 s.
        const long whole = draw(pattern.restSpread);
        const long hundredths = draw(100);
        appendRest(pattern.restBase + static_cast<double>(whole) + 0.01 * static_cast<double>(hundredths));
        appendBoth(kDipTime, kDip, kRight);
        if (pattern.doubleDip) {
            appendRest(kPauseTime);
            appendBoth(kDipTime, kDip, kRight);
        }
    }
    appendRest(kLastRestTime);
    currentY_ = currentW_ = 0;
}

void BiteBehaviour::addTime(double dt) {
    timeY_ += dt;
    timeW_ += dt;
}

void BiteBehaviour::advance(const std::vector<Step>& steps, std::size_t& current, double& time, double& last,
                            double value) {
    if (time > steps[current].first) {
        // After the long last rest the list wraps round to the settling step. At most one step is
        // passed per call and the excess time is dropped: 2.05 s in a 2 s step restarts at 0.
        current = (current + 1) % steps.size();
        time = 0.0;
        last = value;
    }
}

float BiteBehaviour::getY() {
    if (!active_ || stepsY_.empty()) {
        return 0.0f;
    }
    advance(stepsY_, currentY_, timeY_, lastY_, valueY_);
    const double t = timeY_;
    double y = 0.0;
    switch (stepsY_[currentY_].second) {
        case kSettle:
            // A ripple starting at 0.5 and faded by cos(t), which turns negative after about 1.57
            // s; the clamp below then holds it at 0.
            y = (0.5 + 0.5 * std::sin(t * (7.0 - 1.5 * t))) * (std::cos(t / 2.0) > 0.0 ? std::cos(t) : 0.0);
            break;
        case kRiseBack:
            y = lastY_ - 10.0 * t;
            // A change of sign means the float has passed 0, so it stops there.
            if (signOf(y) != signOf(lastY_)) {
                y = 0.0;
            }
            break;
        case kDip:
            // From 0 the float is fully under after 0.25 s, stays so until 0.5 s, then rises to 0
            // at 0.7 s, the end of kDipTime.
            y = std::min(1.0, lastY_ + 4.0 * t);
            if (t > 0.5) {
                y -= 5.0 * (t - 0.5);
            }
            break;
        default:
            if (!hasAmplitude_) {
                amplitude_ = 1.0 - 0.1 * static_cast<double>(draw(5));
                hasAmplitude_ = true;
            }
            // The clock restarts with each step, so a mark later than the clock belongs to an
            // earlier step.
            if (t < amplitudeTime_) {
                amplitudeTime_ = 0.0;
            }
            if (t - amplitudeTime_ >= kBobRate) {
                amplitude_ = 1.0 - 0.1 * static_cast<double>(draw(5));
                amplitudeTime_ = t;
            }
            // The clamp cuts off the negative first half of the sine, so the bob shows only from
            // 2.5 s into a rest, at most 0.4 deep.
            y = amplitude_ * -0.4 * std::sin(kBobRate * t);
            break;
    }
    valueY_ = std::clamp(y, 0.0, 1.0);
    return static_cast<float>(valueY_);
}

float BiteBehaviour::getW() {
    if (!active_ || stepsW_.empty()) {
        return 0.0f;
    }
    advance(stepsW_, currentW_, timeW_, lastW_, valueW_);
    const double t = timeW_;
    double w = 0.0;
    switch (stepsW_[currentW_].second) {
        case kDip:
            w = 0.0;
            break;
        case kPullRight:
            // From upright the clamp is reached after a third of a second, and the full tilt is
            // then held until the step ends.
            w = lastW_ + 3.0 * t;
            break;
        case kPullLeft:
            w = lastW_ - 3.0 * t;
            break;
        case kRight:
            // Moves toward 0 from either side and stops there without swinging past.
            w = lastW_ > 0.0 ? std::max(0.0, lastW_ - 3.0 * t) : std::min(0.0, lastW_ + 3.0 * t);
            break;
        default:
            w = kTiltBobSize * std::sin(kTiltBobRate * t);
            break;
    }
    // The clamped value is stored before scaling to degrees, so the next step starts from a tilt
    // within -1 to 1.
    valueW_ = std::clamp(w, -1.0, 1.0);
    return static_cast<float>(valueW_ * kMaxTiltDegrees);
}
