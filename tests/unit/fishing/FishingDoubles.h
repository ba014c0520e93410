#pragma once

// Test doubles of the five interfaces the fight talks to, and adapters that put the real rod and float
// models behind them the way the rod and float layers do.

#include <cstddef>
#include <utility>
#include <vector>

#include "game/fishing/Angling.h"
#include "game/fishing/Bobber.h"
#include "game/fishing/Rod.h"

namespace fishing_test {

/// Records every value sent to the gauges.
struct RecordingIndicators : IndicatorAngling {
    std::vector<float> tension;
    std::vector<float> distance;
    void setTensionIndicator(float value) override { tension.push_back(value); }
    void setDistanceIndicator(float value) override { distance.push_back(value); }
};

/// Gives the listed turns, one per call, then `rest` for ever.
struct ScriptedReel : ReelAngling {
    std::vector<float> turns;
    float rest = 0.0f;
    std::size_t calls = 0;
    float getUpdateAngle(float) override {
        const std::size_t i = calls++;
        return i < turns.size() ? turns[i] : rest;
    }
};

/// A rod that stays where it is told and records what the fight asks of it.
struct FixedRod : RodAngling {
    _vector3 tip{0.0f, 0.0f, 0.0f};
    _vector3 hand{0.2f, -0.15f, 0.0f};
    _vector3 alpha{0.0f, 0.0f, 0.0f};
    std::vector<_vector3> strains;
    std::vector<float> inputs;
    void updateAngling(float, const _vector3& strain, float input) override {
        strains.push_back(strain);
        inputs.push_back(input);
    }
    _vector3 getLineAttachmentPoint() override { return tip; }
    _vector3 getHandPosition() override { return hand; }
    _vector3 getHandAlpha() override { return alpha; }
};

/// A float that stays where it is told and records the pulls the fight applies.
struct FixedBobber : BobberAngling {
    _vector3 position{0.0f, 0.0f, 1.0f};
    _vector2 screen{10.0f, 20.0f};
    int moves = 0;
    _vector3 lastForce;
    _vector3 lastTip;
    float lastK = 0.0f;
    _vector3 getLineAttachmentPoint() override { return position; }
    void moveBobber(float, const _vector3& force, const _vector3& tip, float k) override {
        ++moves;
        lastForce = force;
        lastTip = tip;
        lastK = k;
    }
    _vector2 getLineAttachmentPoint2() override { return screen; }
};

/// Records every splash.
struct RecordingSplashes : WaterSplashAngling {
    std::vector<std::pair<_vector2, float>> splashes;
    void splash(const _vector2& point, float size) override { splashes.emplace_back(point, size); }
};

/// The real rod model behind the fight's rod interface, as the rod layer puts it.
class ModelRod : public RodAngling {
  public:
    explicit ModelRod(Rod& rod) : rod_(rod) {}
    void updateAngling(float dt, const _vector3& strain, float input) override {
        rod_.updateAngling(dt, strain, input);
    }
    _vector3 getLineAttachmentPoint() override { return rod_.getLineAttachmentPoint(); }
    _vector3 getHandPosition() override { return rod_.getHandPosition(); }
    _vector3 getHandAlpha() override { return rod_.getHandAlpha(); }

  private:
    Rod& rod_;
};

/// The real float model behind the fight's float interface, as the float layer puts it.
class ModelBobber : public BobberAngling {
  public:
    ModelBobber(Bobber& bobber, float scaleDevice) : bobber_(bobber), scale_(scaleDevice) {}
    _vector3 getLineAttachmentPoint() override { return bobber_.getPosition(); }
    void moveBobber(float dt, const _vector3& force, const _vector3& tip, float k) override {
        bobber_.moveBobber(dt, force, tip, k);
    }
    _vector2 getLineAttachmentPoint2() override { return bobber_.getLineAttachmentPoint2(scale_); }

  private:
    Bobber& bobber_;
    float scale_;
};

/// The phone held for play, as the desktop controls send it (x, y, z in g).
constexpr double kHeldX = 0.0, kHeldY = -0.55, kHeldZ = -0.835;

/// The y values of the desktop controls' flick from resting y `rest`: three samples rising to 1.9 g, two
/// held, three falling back.
inline std::vector<double> flickSamples(double rest) {
    std::vector<double> ys;
    for (int i = 1; i <= 3; ++i) {
        ys.push_back(rest + (1.9 - rest) * i / 3);
    }
    ys.insert(ys.end(), 2, 1.9);
    for (int i = 1; i <= 3; ++i) {
        ys.push_back(1.9 + (rest - 1.9) * i / 3);
    }
    return ys;
}

/// The y values of the desktop controls' jerk from resting y `rest`: ten samples falling to -1.9 g, then
/// ten rising back.
inline std::vector<double> jerkSamples(double rest) {
    std::vector<double> ys;
    for (int i = 1; i <= 10; ++i) {
        ys.push_back(rest + (-1.9 - rest) * i / 10);
    }
    for (int i = 1; i <= 10; ++i) {
        ys.push_back(-1.9 + (rest + 1.9) * i / 10);
    }
    return ys;
}

}  // namespace fishing_test
