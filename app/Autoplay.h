#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/AutoplayShopping.h"
#include "app/AutoplaySkill.h"
#include "app/AutoplayUpgrades.h"
#include "app/InputDriver.h"
#include "game/shell/GameEvents.h"

class LayerDialog;
class SceneFishing;

namespace app {

/// The built-in player. It plays a number of casts through the same input a person at the desktop makes
/// (InputDriver): a tap on the splash, a tap on the water to aim, the flick, the jerk when the float goes
/// under, the reel turned with a finger so that the tension needle stays in the working range, and a tap on
/// the dialogs' buttons (the silver on a catch). It only looks at the game: the fishing scene's state, the
/// reel controls' gauges, the dialogs on the screen and the game's event hooks; it changes nothing
/// directly. A new profile's tutorial it skips with Back and Back again on the skip question. Main thread
/// only.
class Autoplay {
  public:
    struct Config {
        int casts = 1;             ///< casts to play; the player stops when the last one has ended
        int loseEvery = 0;         ///< every loseEvery-th fight is lost on purpose (slack line); 0 = never
        bool screenshots = false;  ///< ask for a picture of each moment of play the first time it comes
        SkillLevel skill = SkillLevel::Expert;  ///< how quick and steady the player's hand is
        std::uint32_t skillSeed = 0;            ///< seeds the hand's reaction times and wobble
        /// Between casts, also go shopping for a new water and stronger tackle (AutoplayUpgrades decides,
        /// AutoplayShopping presses), as a person who plays on would.
        bool upgrade = false;
    };

    /// The phases of play the player waits through; each has a time limit in game seconds after which the
    /// player gives up with a failure that starts with "stuck:", as does the whole run.
    enum class Phase { Splash, Lake, Aim, Cast, Wait, Bite, Fight, Dialog };
    /// The phase a scene state belongs to (states of screens and dialogs count as Dialog).
    static Phase phaseOf(int state);
    /// The longest wait in `phase`, game seconds.
    static double getPhaseLimit(Phase phase);
    /// The longest whole run for the configured casts, game seconds.
    double getRunLimit() const;

    /// Plays through `input` (borrowed; must outlive the player).
    Autoplay(const Config& config, InputDriver& input);
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    /// Hooks, from the game's events (GameEvents).
    void onDialog(const std::string& dialogClass, bool shown);
    void onCatch(const GameEvents::Catch& caught);
    void onLost(const GameEvents::Loss& lost);

    /// Looks at the game and acts; call once per frame before the frame runs, with the frame's game time.
    void update(double gameTime);

    /// True when the casts are played (or the player gave up, see getFailure).
    bool isFinished() const { return finished_; }
    /// Why the player gave up ("" when it did not): "stuck: ..." when a phase or the whole run took too
    /// long (the splash never led to the lake, a state or a dialog never ended), or the scene left.
    const std::string& getFailure() const { return failure_; }
    /// Why the player stopped before its last cast ("" when it did not): the shop had nothing of the
    /// missing kind it could afford (AutoplayShopping restocks through the bottom menu and the box).
    const std::string& getStoppedEarly() const { return stoppedEarly_; }
    /// The summary line: "autoplay: casts=N catches=C lost=L silver=S gold=G level=V upgrades=U waters=W
    /// gaveup=F" (purse and level as the profile holds them now; U stronger rods, reels, lines and hooks
    /// bought, W new waters moved to, F upgrades given up after an errand that did not buy them), followed
    /// by " gaveup-items=rod:7,water:3" naming them when F is above 0.
    std::string summary() const;

    /// Names of the moments to photograph after this frame is drawn ("splash", "idle", "aim", "float",
    /// "bite", "fight", "catch", "lost"), each asked for once; cleared by the call.
    std::vector<std::string> takeScreenshotRequests();

    int getCasts() const { return casts_; }
    int getCatches() const { return catches_; }
    int getLost() const { return lost_; }

  private:
    void enterState(int state, double now);
    void playSplash(double now);
    // True while the tutorial runs; the player skips it.
    bool skipTutorial(SceneFishing& scene, double now);
    void playState(int state, double now);
    void playFight(double now);
    void equipMissingTackle(double now);
    // With the lake in view before aiming: one step of the errand for the next upgrade (without
    // --autoplay-upgrade only a hook or bait that lets the fish here bite). True while the errand needs the
    // frame, false when there is nothing to buy.
    bool shopForUpgrade(double now);
    void closeDialog(LayerDialog& dialog, double now);
    void requestShot(const char* name);
    void giveUp(const std::string& why);
    // False (and given up) when the phase entered at `since` or the whole run has lasted too long.
    bool checkTime(Phase phase, double since, double now);

    Config config_;
    InputDriver& input_;
    AutoplaySkill skill_;
    double strikeAfter_ = 0.0;  // this bite's reaction time
    AutoplayShopping shopping_;
    AutoplayUpgrades upgrades_;
    std::optional<Upgrade> upgrading_;  // the upgrade on its way
    double upgradeSince_ = 0.0;         // game time the box's lid was pressed for it
    int boughtBeforeUpgrade_ = 0;

    int state_ = -100;          // the scene's state seen on the last frame; -100 before the scene runs
    double stateSince_ = 0.0;   // game time the state was entered
    double lastAction_ = -1e9;  // game time of the last input in this state
    int actionsInState_ = 0;
    int waitsThisCast_ = 0;

    int casts_ = 0;
    int catches_ = 0;
    int lost_ = 0;
    int fights_ = 0;
    bool loseThisFight_ = false;
    bool castEnded_ = true;
    int tackleTries_ = 0;

    // The finger on the reel: its angle around the reel's centre (radians, counter-clockwise from +x).
    bool reeling_ = false;
    double fingerAngle_ = 0.0;

    double runStart_ = -1.0;  // game time of the first update
    double dialogShownAt_ = -1.0;
    double lastTutorialKey_ = -1e9;
    bool finished_ = false;
    std::string failure_;
    std::string stoppedEarly_;
    std::vector<std::string> shots_;
    std::vector<std::string> shotsTaken_;
};

}  // namespace app
