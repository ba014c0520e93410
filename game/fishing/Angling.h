#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "game/fishing/BobberAngling.h"
#include "game/fishing/IndicatorAngling.h"
#include "game/fishing/ReelAngling.h"
#include "game/fishing/RodAngling.h"
#include "game/fishing/Vector.h"
#include "game/fishing/WaterSplashAngling.h"

/// A tackle item that a too heavy fish can break at the strike.
enum class AnglingTackle { Hook, Line, Float, Reel, Rod };

/// How a fight was lost: something broke at the strike (the fish was too heavy for the boat, hook, line,
/// reel or rod), or the line gave in the fight (pulled past its breaking tension, held too tight for too
/// long, or left slack for too long).
enum class AnglingLoss { None, Boat, Hook, Line, Reel, Rod, Snapped, TooTight, Slack };

/// What a fight leaves for the loss dialog: the line tension over time (bounded), the tackle's limits and
/// why the fish got away, all from the fight's own figures. Tension 1 is the weakest link's full load.
struct AnglingRecord {
    /// The most samples kept; a longer fight keeps every other sample and doubles the sample time.
    static constexpr std::size_t kMaxSamples = 120;
    /// The tension at each sample time, the most extreme value of its interval (oldest first).
    std::vector<float> tension;
    /// Seconds between samples (0.1 s, doubled each time the history is halved).
    float sampleSeconds = 0.1f;
    /// Seconds the fight lasted.
    float seconds = 0.0f;
    /// Why the fish got away; None while the fight runs or once it is landed.
    AnglingLoss loss = AnglingLoss::None;
    /// The fish's weight, grams.
    int fishWeight = 0;
    /// WEIGHT_MAX of the weakest of hook, line, reel and rod (the load at tension 1), grams.
    int weakestLimit = 0;
    /// WEIGHT_MAX of what broke at the strike (boat, hook, line, reel or rod), grams; 0 otherwise.
    int brokenLimit = 0;
    /// The tension in the frame the line gave.
    float lossTension = 0.0f;
    /// Seconds the tension had been out of the safe range when the line gave.
    float outOfRangeSeconds = 0.0f;
};

/// Everything the fight needs to know at the strike: the fish, the equipped tackle's limits and the player.
/// The scene fills it from the game data (the equipped items' WEIGHT_MAX, the profile's level).
struct AnglingSetup {
    /// The hooked fish's weight in grams.
    float weight = 0.0f;
    /// The fish's AGGRESSIVE value (about 0..1).
    float aggressiveness = 0.0f;
    /// WEIGHT_MAX of the equipped hook, line, reel and rod, in grams.
    int hookLimit = 0;
    int lineLimit = 0;
    int reelLimit = 0;
    int rodLimit = 0;
    /// WEIGHT_MAX of the equipped boat in grams; empty on the shore, where there is no boat to overload.
    std::optional<int> boatLimit;
    /// The player's level (FISHER ID_FISHER_LEVEL).
    int playerLevel = 1;
    /// Spends one equipped item that the fish broke at the strike (the game data's spendCurrentHook and
    /// the like). Called during create; may be empty.
    std::function<void(AnglingTackle)> spendTackle;
    /// Vibrates the phone for the given milliseconds (the tension warning); may be empty.
    std::function<void(int milliseconds)> vibrate;
};

/// The fight between the strike and the catch or the loss. The fish pulls the float in a direction that
/// changes every 5 s with a force that falls as it tires; the line pulls the float toward the rod tip in
/// proportion to the tension; turning the reel shortens the line and raises the tension. The fish is landed
/// when the float comes closer than 0.18 units; it is lost when the tension passes 1.2 or stays outside
/// 0.05..1.05 for more than 1.2 s. A fish heavier than 1.5 times a tackle item's limit breaks it at the
/// strike (and everything below it: a broken rod costs hook, line, float, reel and rod) and swims away.
///
/// The scene creates one per fight, connects the five interfaces (any may stay null: that part is then
/// skipped), calls update once per frame until isComplete or isFail, and reads getMessageId for the loss
/// dialog. The interfaces are borrowed and must outlive the fight or be detached.
class Angling {
  public:
    /// Language strings of what broke at the strike.
    static constexpr int kMessageHook = 91;
    static constexpr int kMessageLine = 92;
    static constexpr int kMessageReel = 93;
    static constexpr int kMessageRod = 94;
    static constexpr int kMessageBoat = 100;
    /// The float is landed when it comes closer than this (its z, world units).
    static constexpr float kLandingDistance = 0.18f;

    /// Starts a fight: seeds the game's random numbers from the clock, sets the fish's first turn by the
    /// player's level and breaks (spends) what the fish is too heavy for. Never null.
    static std::unique_ptr<Angling> create(const AnglingSetup& setup);

    Angling(const Angling&) = delete;
    Angling& operator=(const Angling&) = delete;

    /// The gauges of the reel controls; null detaches them (the scene does so when the fight ends).
    void setIndicatorAngling(IndicatorAngling* indicators) { indicators_ = indicators; }
    /// The reel turned by the player; null for none.
    void setReelAngling(ReelAngling* reel) { reel_ = reel; }
    /// The rod; null for none (no bend, no float movement).
    void setRodAngling(RodAngling* rod) { rod_ = rod; }
    /// The float; null for none.
    void setBobberAngling(BobberAngling* bobber) { bobber_ = bobber; }
    /// The splashes; null for none.
    void setWaterSplashAngling(WaterSplashAngling* splashes) { splashes_ = splashes; }

    /// One frame of `dt` seconds; does nothing once the fight is over.
    void update(float dt);
    /// True once the fish is landed.
    bool isComplete() const { return result_ == 1; }
    /// True once the fish is lost.
    bool isFail() const { return result_ == 2; }
    /// 0 running, 1 landed, 2 lost.
    int getResult() const { return result_; }
    /// The language string of what broke at the strike (kMessageHook ...), 0 when nothing did: a line that
    /// snaps in the fight breaks nothing.
    int getMessageId() const { return messageId_; }

    /// The fight's figures so far (complete once the fight is over); valid while the fight lives.
    const AnglingRecord& getRecord() const { return record_; }

    /// Breaks (and spends) the hook; the loss dialog then names it.
    void breakHook();
    /// Breaks the line and the hook.
    void breakLine();
    /// Breaks the reel, the float, the line and the hook.
    void breakReel();
    /// Breaks the rod and everything below it.
    void breakRod();
    /// Breaks (and spends) the float.
    void breakFloat();

    // The steps of one frame, in the order update runs them; public so that each can be checked alone.

    /// The fish tires with the tension, turns every 5 s and pulls with its weight over the weakest limit.
    _vector3 updateFishForce(float dt);
    /// The slow drift of the tension with the fish's direction, kept within +-0.5.
    void updateTensionAI();
    /// Drags the float by the fish's pull against the line's pull toward the rod tip.
    void updateBobber(float dt);
    /// The float's world position (zero without a float).
    _vector3 getPosBobber() const;
    /// The rod's twitch this frame; splashes at the end of every fast and slow pulse period.
    float updatePulse(float dt);
    /// Bends the rod toward the float by the tension, lowered by the reel `input`; returns the new tip.
    _vector3 updateRod(float dt, float input);
    /// Tension = drift + how tight the line is (tip-to-float distance over the line paid out, at most 1).
    void calculateTension();
    /// False when an overloaded boat ends the fight; after a break at the strike the tension ramps up.
    bool checkLimitTools(float dt);
    /// False when the line snaps: tension above 1.2, or outside 0.05..1.05 for more than 1.2 s.
    bool checkLimitTension(float dt);
    /// Sends the tension and distance to the gauges.
    void updateIndicators();
    /// A splash at the float while it is within 0.8 units, bigger when close and for heavy fish.
    void waterSplash();

    // The fight's state, read by the scene's trace and the tests.

    /// Line tension; 0.05..1.05 is safe.
    float getTension() const { return tension_; }
    /// The slow drift added to the tension, within +-0.5.
    float getTensionDrift() const { return tensionDrift_; }
    /// Line paid out, world units (starts at 2; winding in shortens it).
    float getLineLength() const { return lineLength_; }
    /// Distance from the rod tip to the float, world units.
    float getLineDistance() const { return lineDistance_; }
    /// The float's z (distance from the player) at the last frame.
    float getFloatDepth() const { return floatDepth_; }
    /// How tired the fish is, 0..1.
    float getFatigue() const { return fatigue_; }
    /// Direction of the fish's pull, radians.
    float getFishAngle() const { return fishAngle_; }
    /// The fish's pull at the last frame.
    const _vector3& getFishForce() const { return fishForce_; }
    /// The rod's twitch at the last frame.
    float getPulse() const { return pulse_; }
    /// Seconds between the quick twitches: 0.25 below 1 kg, else 0.5.
    float getPulseFastPeriod() const { return pulseFastPeriod_; }
    /// Seconds between the slow surges: 5 for calm fish (aggressiveness below 0.5), else 2.5.
    float getPulseSlowPeriod() const { return pulseSlowPeriod_; }
    /// True when the fish broke something (or overloaded the boat) at the strike: it cannot be landed.
    bool isBrokenAtStart() const { return brokenAtStart_; }
    /// Which items broke at the strike.
    bool isHookBroken() const { return hookBroken_; }
    bool isLineBroken() const { return lineBroken_; }
    bool isReelBroken() const { return reelBroken_; }
    bool isRodBroken() const { return rodBroken_; }
    bool isFloatBroken() const { return floatBroken_; }

  private:
    explicit Angling(const AnglingSetup& setup);
    void initPulse();
    void spend(AnglingTackle item);
    // Adds the frame's tension (as checked) to the record.
    void recordFrame(float dt);
    // Appends a sample, halving the history when it is full.
    void pushSample(float tension);
    // Closes the record of a lost fight with its cause.
    void recordLoss();

    // Seconds the tension has been out of the safe range, and since the last vibration; each fight
    // starts them from 0.
    float tensionOutTime_ = 0.0f;
    float vibrateTime_ = 0.0f;

    AnglingSetup setup_;
    int result_ = 0;
    float lineDistance_ = 0.0f;
    float lineLength_ = 2.0f;
    float floatDepth_ = 0.0f;
    float tension_ = 0.0f;
    float tensionDrift_ = 0.0f;
    float tensionDriftLimit_ = 0.5f;
    _vector3 fishForce_;
    float fatigue_ = 0.0f;
    float aggressiveness_ = 0.0f;
    float weight_ = 0.0f;
    float fishAngle_ = 0.0f;
    float turnTimer_ = 0.0f;
    float pulse_ = 0.0f;
    float pulseFastPeriod_ = 0.5f;
    float pulseSlowPeriod_ = 5.0f;
    float pulseFastTime_ = 0.0f;
    float pulseSlowTime_ = 0.0f;
    int lineLimit_ = 0;
    int hookLimit_ = 0;
    int rodLimit_ = 0;
    int reelLimit_ = 0;
    bool brokenAtStart_ = false;
    float breakTension_ = 0.0f;
    float breakDelay_ = 0.2f;
    bool hookBroken_ = false;
    bool lineBroken_ = false;
    bool reelBroken_ = false;
    bool rodBroken_ = false;
    bool floatBroken_ = false;
    int messageId_ = 0;

    AnglingRecord record_;
    // The open sample interval: seconds into it and its most extreme tension so far.
    float sampleTime_ = 0.0f;
    float sampleExtreme_ = 0.0f;
    bool sampleOpen_ = false;
    // Seconds the tension has been out of the safe range, by the record's own count.
    float recordOutTime_ = 0.0f;

    IndicatorAngling* indicators_ = nullptr;
    ReelAngling* reel_ = nullptr;
    RodAngling* rod_ = nullptr;
    BobberAngling* bobber_ = nullptr;
    WaterSplashAngling* splashes_ = nullptr;
};
