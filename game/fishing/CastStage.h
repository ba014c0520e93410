#pragma once

#include "game/fishing/CastTackle.h"

class Angling;
class FishRecord;
struct AnglingRecord;

/// Whether the bell rings for the first time of a bite or again while the fish is still on the float.
enum class BellRing { First, Again };
/// How a fight ended.
enum class FightEnd { Landed, Lost };

/// Everything a cast shows and plays: the rod, the float, the target, the menus, the hints, the music and
/// the analytics screens. FishingCast calls one method per moment of the cast, in the order the moments
/// come; the scene answers with its layers, tests with a recording double. Methods that ask return what the
/// player did (aimed, struck) or whether a movement has finished.
class CastStage {
  public:
    virtual ~CastStage() = default;

    // ST_START: the rod comes back to rest and the tackle is checked.

    /// Shows the rod when one is equipped (every frame of the tackle check).
    virtual void showRod(bool shown) = 0;
    /// The first frame between casts: menus, status panel and sounder shown, the float back at the hand, the
    /// location's music, the echo sounder's charge used again.
    virtual void enterIdle() = 0;
    /// False while the location's pictures are still loading; the player's input stays off meanwhile.
    virtual bool isWorldLoaded() = 0;
    /// Switches the player's input on or off.
    virtual void setInputEnabled(bool enabled) = 0;
    /// Brings the rod back to rest by `dt` seconds; true once it is there.
    virtual bool returnRodToRest(float dt) = 0;
    /// Holds the rod still at rest for `dt` seconds.
    virtual void holdRod(float dt) = 0;
    /// Shows or hides the tackle selector's highlight.
    virtual void showTackleSelector(bool shown) = 0;
    /// Tells the player which item is missing (the scene is in ST_WARNING by then).
    virtual void warnMissingTackle(CastTackleItem item) = 0;

    // ST_TARGET: aiming.

    /// Shows a rewarded video's reward when one is due; true when its dialog took the screen.
    virtual bool offerReward() = 0;
    /// The first frame of aiming: the target at its default place, the hint of the cast.
    virtual void enterAim() = 0;
    /// One frame of aiming; true when the player has cast (the flick, or a touch on the hint).
    virtual bool aim(float dt) = 0;
    /// Clears the aim and the menus for the swing.
    virtual void leaveAim() = 0;

    // ST_SWING, ST_CAST, ST_PULL.

    /// The swing starts: the float goes toward the target, the whoosh `whoosh` (0..2) plays.
    virtual void beginSwing(int whoosh) = 0;
    /// One frame of the swing; true when it has finished.
    virtual bool swing(float dt) = 0;
    /// The float leaves the rod (the cast is counted).
    virtual void beginFlight() = 0;
    /// One frame of the float's flight; true when it has landed.
    virtual bool flyFloat(float dt) = 0;
    /// The float touches the water.
    virtual void splashFloat() = 0;
    /// One frame of pulling the float out; true when it is back.
    virtual bool pullOutFloat(float dt) = 0;

    // ST_WAIT and ST_NIBBLE.

    /// The first frame of the wait, before the fish is chosen.
    virtual void beginWait() = 0;
    /// The fish of the cast is chosen (null: none bites); the pull-out button appears.
    virtual void fishChosen(const FishRecord* fish) = 0;
    /// One frame of waiting.
    virtual void waitFrame(float dt) = 0;
    /// The float dips for `seconds` just before the bite.
    virtual void dipFloat(float seconds) = 0;
    /// The bite: the float starts twitching and the hint of the strike appears.
    virtual void beginBite() = 0;
    /// Rings the bell and vibrates the phone.
    virtual void ringBell(BellRing ring) = 0;
    /// The bait was spent; the bottom menu shows what is left.
    virtual void baitSpent() = 0;
    /// One frame of the bite; true when the player struck (then the hint is gone).
    virtual bool detectStrike(float dt) = 0;
    /// The fish left without a strike: the hint and the pull-out button go, and a short message tells the
    /// player that the fish has gone.
    virtual void fishLeft() = 0;

    // ST_ANGLING, ST_CATCH, ST_LOST.

    /// The fight begins (music, sounder hidden, pull-out button gone), before the fight is made.
    virtual void enterFight() = 0;
    /// Connects the reel controls, rod, float and splashes to `fight` and shows the controls; `fight`
    /// lives until endFight.
    virtual void connectFight(Angling& fight) = 0;
    /// The fight is over (its gauges are detached by then).
    virtual void endFight(FightEnd end) = 0;
    /// The landed fish: rewards, catch log, quest and the catch dialog. `fish` stays valid until the next
    /// cast's wait.
    virtual void landFish(FishRecord& fish) = 0;
    /// The lost fish (null without one), the language string of what broke (0 for nothing) and the fight's
    /// figures (its tension over time and why it was lost; borrowed for the call): the loss dialog.
    virtual void loseFish(FishRecord* fish, int messageId, const AnglingRecord& fight) = 0;
};
