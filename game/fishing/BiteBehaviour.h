#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

/// How an interested fish makes the float twitch while the player waits: two lists of timed steps, one for
/// the float's vertical pull and one for its tilt, built from the fish's pattern when a fish is chosen. The
/// float layer adds the frame time to both step clocks and reads getY and getW every frame.
///
/// Process-wide: reached by GetInstance(), created on first use; ResetInstance() drops it (for tests).
class BiteBehaviour {
  public:
    /// One step: its duration in seconds and its kind.
    using Step = std::pair<double, int>;

    /// Step kinds. Any kind not named here is a rest (a slow bob).
    static constexpr int kRest = 0;
    /// Vertical: the float goes under; tilt: none.
    static constexpr int kDip = 1;
    /// Tilt: the float rights itself at 3 per second.
    static constexpr int kRight = 2;
    /// Vertical: the float comes back up at 10 per second.
    static constexpr int kRiseBack = 100;
    /// Tilt: the fish pulls the float to the right.
    static constexpr int kPullRight = 101;
    /// Tilt: the fish pulls the float to the left.
    static constexpr int kPullLeft = 102;
    /// Vertical: the float settles after landing.
    static constexpr int kSettle = 200;

    /// The behaviour, created on first use; valid until ResetInstance.
    static BiteBehaviour& GetInstance();
    /// Destroys the behaviour; the next GetInstance starts afresh (switched off).
    static void ResetInstance();

    /// Switches the twitching to the pattern of fish `id` (drawing its rest times from the game's random
    /// numbers), or off with 0 (the float lies still).
    void SetFishId(int id);
    /// Adds `dt` seconds to both step clocks (the float layer calls it every frame it is not dipping).
    void addTime(double dt);
    /// The float's vertical pull this moment, 0 (floating) to 1 (fully under); 0 while off.
    float getY();
    /// The float's tilt this moment in degrees, -70 to 70; 0 while off.
    float getW();

    /// The fish whose pattern runs (0 before the first fish).
    int getFishId() const { return fishId_; }
    /// True while a fish's pattern runs.
    bool isActive() const { return active_; }
    /// The vertical steps of the current pattern.
    const std::vector<Step>& getStepsY() const { return stepsY_; }
    /// The tilt steps of the current pattern.
    const std::vector<Step>& getStepsW() const { return stepsW_; }

    BiteBehaviour(const BiteBehaviour&) = delete;
    BiteBehaviour& operator=(const BiteBehaviour&) = delete;
    ~BiteBehaviour() = default;

  private:
    BiteBehaviour() = default;

    void appendRest(double duration);
    void appendBoth(double duration, int kindY, int kindW);
    // Moves to the next step of `steps` once `time` is past the current one's duration.
    static void advance(const std::vector<Step>& steps, std::size_t& current, double& time, double& last,
                        double value);

    static std::unique_ptr<BiteBehaviour> instance_;

    int fishId_ = 0;
    bool active_ = false;
    double timeY_ = 0.0;
    double timeW_ = 0.0;
    std::vector<Step> stepsY_;
    std::vector<Step> stepsW_;
    std::size_t currentY_ = 0;
    std::size_t currentW_ = 0;
    double lastY_ = 0.0;
    double lastW_ = 0.0;
    double valueY_ = 0.0;
    double valueW_ = 0.0;
    bool hasAmplitude_ = false;
    double amplitude_ = 1.0;
    double amplitudeTime_ = 0.0;
};
