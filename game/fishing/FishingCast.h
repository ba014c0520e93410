#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "game/data/FishRecord.h"
#include "game/fishing/Angling.h"
#include "game/fishing/CastStage.h"
#include "game/fishing/CastTackle.h"
#include "game/ui/StateFishing.h"

/// What a fishing cycle needs from outside besides its tackle and its stage.
struct CastSetup {
    /// The game's random draws (non-negative, GameRandom::next); the wait draws four numbers. Required.
    std::function<long()> random;
    /// Vibrates the phone for the given milliseconds in the fight (the tension warning); may be empty.
    std::function<void(int milliseconds)> vibrate;
    /// Called with every state entered (the trace and the analytics follow it); may be empty.
    std::function<void(stateFishing state)> stateChanged;
    /// The tutorial's named moments: called when the cast reaches one ("ST_START", "ST_CAST", "ST_WAIT",
    /// "ST_NIBBLE", "NIBBLE_PAUSE", "CATCH_OR_LOST"); may be empty.
    std::function<void(const char* moment)> moment;
    /// True while the tutorial holds the cast at `moment` ("WAITING_PAUSE", "NIBBLE_PAUSE", "ANGLING_PAUSE");
    /// may be empty (nothing is ever held).
    std::function<bool(const char* moment)> held;
};

/// The fishing cycle and the state of the scene: ST_START (tackle check) -> ST_TARGET -> ST_SWING ->
/// ST_CAST -> ST_WAIT -> ST_NIBBLE -> ST_ANGLING -> ST_CATCH or ST_LOST, and ST_PULL and ST_CHECK_TOOLS
/// beside them. It holds the scene's state and the frames its handler has begun; in the screens' states
/// (ST_SHOP, ST_OPTIONS, ...) it only keeps the state for the scene, which plays those itself.
///
/// The wait lasts 12..20 s (10 s less with the sounder's many-fish bonus) plus 5 s for every item that does
/// not suit the fish; the float dips 0.6 s before the bite. The fish stays on the float for 20..30 s while
/// the bell rings every 2 s; a strike in that window starts the fight (an Angling of the fish and the
/// tackle), otherwise the fish leaves and this cast gets no further bite.
///
/// The fish, the fight and every timer belong to this object: the fish from the wait's first frame until
/// the next cast's wait, the fight from the strike until the catch or the loss dialog. The tackle and the
/// stage are borrowed and must outlive it. Main thread only.
class FishingCast {
  public:
    /// Frames of ST_START (from the rod at rest) before the tackle check after a cast.
    static constexpr int kToolsCheckFrame = 5;
    /// The wait: 12 s plus 0..7 whole and 0..0.99 hundredths of a second.
    static constexpr float kWaitBase = 12.0f;
    static constexpr int kWaitSpread = 8;
    /// The strike window: 20 s plus 0..9 whole and 0..0.99 hundredths of a second.
    static constexpr float kNibbleBase = 20.0f;
    static constexpr int kNibbleSpread = 10;
    /// Seconds the sounder's many-fish bonus takes off the wait.
    static constexpr float kManyFishShortening = 10.0f;
    /// Seconds added to the wait for each item that does not suit the fish.
    static constexpr float kPenaltySeconds = 5.0f;
    /// How far a fish too heavy for the float or the boat is moved toward its species' minimum.
    static constexpr float kFloatWeightShare = 0.2f;
    static constexpr float kBoatWeightShare = 0.5f;
    /// The countdown once the fish has left: no further bite this cast.
    static constexpr float kNoBiteCountdown = 30000.0f;
    /// The float dips this many seconds before the bite, for kDipDuration seconds.
    static constexpr float kDipBefore = 0.6f;
    static constexpr float kDipDuration = 0.7f;
    /// Seconds between the bell's rings while the fish is on the float.
    static constexpr float kBellPeriod = 2.0f;
    /// The number of whoosh sounds the swings take turns with.
    static constexpr int kWhooshCount = 3;

    /// A cycle in ST_LOADING. `tackle` and `stage` are borrowed.
    FishingCast(const CastSetup& setup, CastTackle& tackle, CastStage& stage);
    FishingCast(const FishingCast&) = delete;
    FishingCast& operator=(const FishingCast&) = delete;

    /// Enters `state`; its handler sees its first frame on the next update.
    void setState(stateFishing state);
    stateFishing getState() const { return state_; }
    /// Frames the current state's handler has begun (0 on its first frame). The screens' handlers of the
    /// scene mark their first frame done with setStateTicks(1).
    int getStateTicks() const { return stateTicks_; }
    void setStateTicks(int ticks) { stateTicks_ = ticks; }

    /// One frame of `dt` seconds of a state of the cycle; false (and nothing done) in any other state.
    bool update(float dt);

    /// The tackle check: true when rod, reel, line, float, hook and bait are all equipped; else the first
    /// missing one is kept for getMissingTackle. Shows the rod only when one is equipped.
    bool checkTackle();
    /// -1 when the last tackle check found everything, else the missing item (0 rod .. 5 bait).
    int getMissingTackle() const { return missing_ ? static_cast<int>(*missing_) : -1; }
    /// True once the tackle has been checked after the last cast.
    bool isToolsChecked() const { return toolsChecked_; }

    /// Seconds added to the wait for tackle that does not suit the fish (5 s per mismatch); may lower the
    /// fish's weight and size (penaltyWeight). 0 without a fish.
    float calculatePenaltyTime();
    /// Moves the fish's weight and size the part `share` (0..1) of the way down to the species' minimum.
    void penaltyWeight(float share);

    /// The fish chosen at the start of the wait (may be a CollectionItemRecord); null when none bites.
    /// Borrowed; valid until the next cast's wait.
    FishRecord* getFish() const { return fish_.get(); }
    /// Replaces the fish of the cast (null: none bites); for scripted bites.
    void setFish(std::unique_ptr<FishRecord> fish);
    /// The running fight; null outside ST_ANGLING / ST_LOST. Borrowed.
    Angling* getAngling() const { return angling_.get(); }
    /// Base seconds until the bite and seconds the fish stays on the float, drawn at the start of the wait.
    float getWaitTime() const { return waitTime_; }
    float getNibbleTime() const { return nibbleTime_; }
    /// Seconds left until the bite (penalties included) and of the strike window.
    float getBiteCountdown() const { return biteCountdown_; }
    float getNibbleCountdown() const { return nibbleCountdown_; }
    /// True when the fish left without a strike: the rest of this cast gets no bite.
    bool isFishGone() const { return fishGone_; }

  private:
    void updateStart(float dt);
    void updateTarget(float dt);
    void updateSwing(float dt);
    void updateCast(float dt);
    void updatePull(float dt);
    void updateWait(float dt);
    void updateNibble(float dt);
    void updateAngling(float dt);
    void updateCatch();
    void updateLost();
    void updateCheckTools();
    void beginWait();
    void beginFight();

    CastSetup setup_;
    CastTackle& tackle_;
    CastStage& stage_;
    stateFishing state_ = ST_LOADING;
    int stateTicks_ = 0;
    std::optional<CastTackleItem> missing_;
    bool toolsChecked_ = false;
    int whoosh_ = 0;
    std::unique_ptr<FishRecord> fish_;
    std::unique_ptr<Angling> angling_;
    float waitTime_ = 0.0f;
    float nibbleTime_ = 0.0f;
    float biteCountdown_ = 0.0f;
    float nibbleCountdown_ = 0.0f;
    float bellTimer_ = 0.0f;
    bool fishGone_ = false;
};
