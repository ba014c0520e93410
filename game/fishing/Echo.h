#pragma once

#include <ctime>
#include <memory>
#include <string>

#include "game/data/EchoBonus.h"
#include "game/data/EchoRecord.h"

/// The echo sounder's model: its charge, the sweeps it counts between casts and the bonus it announces for
/// the next cast. One instance for the run (getInstance); the radar panel calls onPhaseChanged at the end of
/// every sweep, the scene sets the two public flags, and the fish choice reads getRealCurrentBonus.
///
/// The charge (0 … 1000, 1000 full) and the time the sounder last ran live in the profile's key-value store
/// ("echo_charge", "start_charging"), so they carry over from one run to the next; everything else starts
/// afresh with the instance. The sounder's own numbers are read from the equipped EchoRecord at every use, so
/// equipping another sounder takes effect at once. Main thread only.
class Echo {
  public:
    /// Full charge in charge units.
    static constexpr float kFullCharge = 1000.0f;
    /// Below this the sounder counts as empty.
    static constexpr float kEmptyCharge = 0.001f;
    /// How long an empty sounder takes to recharge by itself, seconds.
    static constexpr double kRechargeSeconds = 3600.0;
    /// An idle sounder regains a full charge in this many seconds (credited at the next start).
    static constexpr double kIdleFullChargeSeconds = 7200.0;
    /// Sweeps before the first bonus when the instance is made with no sounder equipped.
    static constexpr int kDefaultStartPhase = 3;
    /// The stored "start_charging" when the sounder never ran.
    static constexpr const char* kNeverCharged = "0:0:0:0:0:0:0:0:0";

    /// The one instance, made on first use (the game data must be open by then). Borrowed; valid until
    /// destroyInstance.
    static Echo* getInstance();
    /// Destroys the instance so that the next getInstance makes a new one (a new run, or between tests).
    static void destroyInstance();
    /// Makes equipping an echo sounder (DataModel::selectEcho) reset the sounder as a reset by the user.
    /// Called by the constructor; call again after the game data's hooks were cleared.
    static void installHooks();

    Echo(const Echo&) = delete;
    Echo& operator=(const Echo&) = delete;

    /// Set by the scene when a cast starts, cleared when it is back between casts: while set, the phases and
    /// the bonus stand still and the dialog cannot open. Starts true.
    bool castInProgress = true;
    /// The sounder runs (uses charge, counts sweeps) only while set: the scene sets it between casts and
    /// clears it when a screen or dialog opens. Starts true.
    bool consumeCharge = true;

    /// The one-hour recharge of an empty sounder: starts it when the charge has run out and ends it (full
    /// charge) once an hour has passed since the charge ran out.
    void charge();
    /// Credits the charge regained while the game was closed (1000 per two hours since the sounder last ran,
    /// capped at full), then stamps the current time. Does nothing while recharging.
    void checkOfflineCharging();
    /// Stamps the current local time in "start_charging"; with `resetPhase` also drops the bonus and goes
    /// back to a wait phase.
    void startCharging(bool resetPhase);
    /// Drops the bonus and restarts the wait before the first bonus (STARTPHASE sweeps of the equipped
    /// sounder). `byUser` (the player moved the aim, or equipped a sounder) also makes the next sweep do
    /// nothing at all.
    void reset(bool byUser);
    /// One sweep of `seconds` of running (the radar calls it every 4 s): uses charge, counts the sweep and
    /// switches between wait and show phases, drawing a new bonus on entering a show phase.
    void onPhaseChanged(float seconds);
    /// Draws a new bonus for the equipped sounder's model; `mysteryAllowed` lets the draw hide a real bonus
    /// behind the mystery bonus. No sounder equipped: the bonus becomes none.
    void generateBonus(bool mysteryAllowed);
    /// A paid recharge: ends the recharge and fills the sounder.
    void chargeFull();

    /// The charge as a part of full, 0 … 1.
    float getChargePart();
    /// While recharging, the part of the hour that has passed (0 … 1); otherwise getChargePart.
    float getChargingPart();
    /// Whole minutes until the charge changes state: while recharging, the minutes left of the hour (59 just
    /// after it started); otherwise the minutes of running left for the equipped sounder, 0 with none.
    int getChargeChangeTime();
    /// The announced bonus (mystery shows as 5); none when no sounder is equipped.
    EchoBonus getCurrentBonus();
    /// The bonus that acts on the next cast: the announced one, or the one hidden behind a mystery.
    EchoBonus getRealCurrentBonus();

    /// True while the one-hour recharge runs.
    bool isCharging() const { return charging_; }
    /// True during a show phase (a bonus is announced), false during a wait phase.
    bool isShowing() const { return showing_ != 0; }
    /// Sweeps left in the current phase.
    int getPhaseCounter() const { return phaseCounter_; }
    /// True when the next sweep will only clear this flag (after a reset by the user).
    bool isSkippingTick() const { return skipTick_; }
    /// The real bonus behind an announced mystery (meaningful only while the bonus is 5).
    EchoBonus getHiddenBonus() const { return hiddenBonus_; }

  private:
    Echo();

    // The equipped sounder in `record`; false when none is equipped.
    bool getEquippedEcho(EchoRecord& record) const;
    // The stored charge, 0 … 1000; a missing or unreadable value is repaired to a full charge.
    float readCharge() const;
    void storeCharge(float value) const;
    // Seconds from `since` (a local calendar time) to now, both converted with the local-time conversion;
    // infinite when `since` cannot be converted.
    double secondsSince(const std::tm& since) const;
    // Seconds since the stored "start_charging".
    double secondsSinceStartCharging() const;

    int phaseCounter_ = 0;
    bool charging_ = false;
    bool skipTick_ = false;
    EchoBonus bonus_ = ECHO_BONUS_NONE;
    EchoBonus hiddenBonus_ = ECHO_BONUS_NONE;
    int showing_ = 0;
    // The moment the charge ran out (copied from "start_charging" when the recharge starts).
    std::tm chargeStart_{};

    static std::unique_ptr<Echo> instance_;
};

/// The stored "start_charging" as a local calendar time. An empty text, or one with fewer than nine fields
/// (which is logged), reads as "0:0:0:0:0:0:0:0:0": a sounder that never ran.
std::tm getStartChargingTime();
/// `time` in the form of "start_charging": the nine calendar fields (seconds, minutes, hours, day of month,
/// month, year, day of week, day of year, daylight flag) in decimal, joined by ':'.
std::string formatChargingTime(const std::tm& time);
/// The decimal integer at the start of `text` (leading blanks and a sign allowed, clamped to int); 0 when
/// there is none.
int fromString(const std::string& text);
/// A chance test with one draw of the game's random numbers: false without a draw when `p` <= 0; centred,
/// true when the draw lies within p/2 of one half; otherwise true when it lies in the top `p` of [0, 1).
bool randomTestFunc(float p, bool centred);
/// A whole number from `a` to `b` (both included) with one draw; `a` without a draw when `b` < `a`.
int getRandomBetween(int a, int b);
