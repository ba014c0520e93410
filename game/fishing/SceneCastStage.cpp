/*
 * Turns each moment of a cast into what the player sees and hears: layers shown or hidden, the rod
 * and float moved, sounds, analytics, game events and dialogs. Control runs from enterIdle through
 * aim, swing, flight, wait and bite to the fight, and ends in landFish or loseFish, which share
 * endCast and hand over to a dialog. Per-frame steps such as aim, swing, flyFloat and detectStrike
 * return true once their moment is over. Layers are looked up in the layout at each call and
 * tested for null before use. Dialogs whose picture sheet is still loading open later, from a
 * callback guarded by alive_.
 */
#include "game/fishing/SceneCastStage.h"

#include <memory>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/gfx/LabelTTF.h"
#include "engine/scene/Director.h"
#include "game/data/DataModel.h"
#include "game/fishing/AmbientSounds.h"
#include "game/fishing/Angling.h"
#include "game/fishing/BiteBehaviour.h"
#include "game/fishing/DialogCatch.h"
#include "game/fishing/DialogLost.h"
#include "game/fishing/Echo.h"
#include "game/fishing/LayerBackground.h"
#include "game/fishing/LayerBoat.h"
#include "game/fishing/LayerBobber.h"
#include "game/fishing/LayerCatching.h"
#include "game/fishing/LayerEcho.h"
#include "game/fishing/LayerIndicators.h"
#include "game/fishing/LayerLine.h"
#include "game/fishing/LayerMovie.h"
#include "game/fishing/LayerRod.h"
#include "game/fishing/LayerTarget.h"
#include "game/fishing/LayerWaterSplash.h"
#include "game/fishing/SceneFishing.h"
#include "game/fishing/SceneLayout.h"
#include "game/input/DPadControlManager.h"
#include "game/services/Analytics.h"
#include "game/services/GooglePlayGameServices.h"
#include "game/services/TarvoAdsManager.h"
#include "game/services/gaAgregateCounter.h"
#include "game/shell/FontManager.h"
#include "game/shell/GameEvents.h"
#include "game/shell/Lang.h"
#include "game/shell/ScreenSheets.h"
#include "game/shell/TarvoSound.h"
#include "game/shell/Vibrator.h"
#include "game/tutorial/EventManual.h"
#include "game/ui/LayerBotMenu.h"
#include "game/ui/LayerBox.h"
#include "game/ui/LayerLeftMenu.h"
#include "game/ui/LayerRightMenu.h"
#include "game/ui/TarvoAdsRewardedDialog.h"

namespace {

// Language strings: the warning's first line, and the missing item (rod, reel, line, float, hook, bait).
constexpr int kTextToolsMissing = 105;
// Indexed by the numeric value of CastTackleItem, so the order here must match that enum: index 0
// gives string 94 for the rod, index 5 gives 96 for the bait.
constexpr int kMissingTackleText[] = {94, 93, 92, 95, 91, 96};
// The loss dialog's title.
constexpr int kTextFishGotAway = 36;
// How long the message that the fish has gone stays, then fades, in seconds.
constexpr float kFishGoneShown = 2.5f;
// Runs after the time above, so the message is gone 2.5 + 0.5 = 3 seconds after it appears.
constexpr float kFishGoneFade = 0.5f;

// Indexed directly by the number handed to beginSwing, which must be 0, 1 or 2. A further swing
// variant needs its sound added here.
constexpr EffectFileId kWhooshBySwing[] = {EFFECT_WHOOSH_ROD, EFFECT_WHOOSH_ROD_V2, EFFECT_WHOOSH_ROD_V3};

std::string text(int id) {
    return Lang::getStrUtf8(id);
}

}  // namespace

// enterIdle leaves the rod's visibility alone, so a rod hidden under the tackle box comes back
// through this call.
void SceneCastStage::showRod(bool shown) {
    if (LayerRod* rod = layout_.layers().rod) {
        rod->setVisible(shown);
    }
}

// Can be entered from a finished cast, a closed dialog or another screen, so it sets every layer
// it needs outright and does not rely on what the last state left behind. It undoes what leaveAim,
// beginSwing and connectFight hid, disabled or switched on.
void SceneCastStage::enterIdle() {
    const SceneLayers& l = layout_.layers();
    Echo* echo = Echo::getInstance();
    echo->castInProgress = false;
    // Screens opened over the lake clear this flag (see SceneFishing::leaveCast); coming back to
    // idle sets it again.
    echo->consumeCharge = true;
    if (l.echo != nullptr) {
        l.echo->show();
    }
    if (l.leftMenu != nullptr) {
        l.leftMenu->checkQuestComplete();
    }
    gaLogScreen(GA_IDLE);
    if (l.background != nullptr) {
        l.background->setVisible(true);
    }
    if (l.target != nullptr) {
        l.target->setVisible(false);
    }
    if (l.boat != nullptr) {
        l.boat->setVisible(true);
    }
    if (l.box != nullptr) {
        l.box->setVisible(true);
        if (l.box->isOpen()) {
            l.box->closeBox();
        }
        l.box->setTouchListenerEnabled(true);
    }
    if (l.catching != nullptr) {
        // Ends a fight that may still be running before the layer is hidden and made deaf to
        // touches, so no reel input reaches it in idle.
        l.catching->endFight();
        l.catching->hide();
        l.catching->setVisible(false);
        l.catching->setTouchListenerEnabled(false);
    }
    if (l.indicators != nullptr) {
        l.indicators->setVisible(true);
    }
    if (l.line != nullptr) {
        l.line->setVisible(true);
    }
    if (l.rod != nullptr) {
        // The tilt listener stays off until beginWait turns it on; the reset drops what was
        // gathered so far.
        l.rod->setAccelerationListenerEnabled(false);
        l.rod->resetAccelerator();
        if (l.bobber != nullptr) {
            _vector3 hand = l.rod->getHandPosition();
            // The float is placed at twice the hand's x with y and z unchanged: a hand at x = 1.5
            // puts it at x = 3.0.
            hand.x *= 2.0f;
            l.bobber->setPositionBobber(hand, true);
            l.bobber->setVisible(true);
        }
    }
    if (l.botMenu != nullptr) {
        l.botMenu->show();
    }
    if (l.leftMenu != nullptr) {
        l.leftMenu->show();
    }
    if (l.rightMenu != nullptr) {
        l.rightMenu->show();
    }
    // The fight replaces the music with its own looping track and then a one-shot tune, so the
    // music of the current location is started again here.
    sounds_.playLevelMusic(DataModel::getDataModel()->getCurrentFisher()->idLoc);
    if (l.indicators != nullptr) {
        l.indicators->refresh();
    }
    layout_.setVisualSelectorVisible(false);
    DPadControlManager* dpad = DPadControlManager::getInstance();
    // The remembered button of the box menu is forgotten before the main screen becomes active.
    // beginSwing had disabled the pad, so it is enabled here too.
    dpad->clearLastActive("box_menu");
    dpad->setEnabled(true);
    dpad->activateScreen("main");
    if (scene_.isStartTutorialAgain()) {
        scene_.scheduleOnce(
            [this](float) {
                // The flag goes down before the tutorial starts, so the next return to idle does
                // not start it again. The setter also rebuilds the options setup, which clears its
                // tick.
                scene_.setStartTutorialAgain(false);
                scene_.restartTutorial();
                if (LayerBotMenu* menu = layout_.layers().botMenu) {
                    menu->reloadBotMenu();
                }
            },
            kTutorialRestartDelay, "startTutorialAgain");
    }
}

// Without a background there is nothing to wait for, so its absence counts as loaded.
bool SceneCastStage::isWorldLoaded() {
    const LayerBackground* background = layout_.layers().background;
    return background == nullptr || background->isLoaded();
}

// Switches the scene's whole event dispatcher, not one layer's listener. Whoever disables it must
// enable it again, because enterIdle does not.
void SceneCastStage::setInputEnabled(bool enabled) {
    scene_.getEventDispatcher().setEnabled(enabled);
}

// True means the rod is at rest. A missing rod counts as already there, so the caller's wait ends.
bool SceneCastStage::returnRodToRest(float dt) {
    LayerRod* rod = layout_.layers().rod;
    return rod == nullptr || rod->updateToZero(dt);
}

void SceneCastStage::rodFollowsPhone(float dt) {
    if (LayerRod* rod = layout_.layers().rod) {
        rod->update(dt, RodFollow::TiltAndTurn, 0.0f);
    }
}

// The rod is reset on every call before the phone's tilt is applied, so the pose comes from this
// frame alone and does not build up.
void SceneCastStage::holdRod(float dt) {
    if (LayerRod* rod = layout_.layers().rod) {
        rod->reset();
    }
    rodFollowsPhone(dt);
}

void SceneCastStage::showTackleSelector(bool shown) {
    layout_.setVisualSelectorVisible(shown);
}

// Shows the warning without changing the state, unlike SceneFishing::showWarning; the state is
// left to the caller.
void SceneCastStage::warnMissingTackle(CastTackleItem item) {
    scene_.showWarningMessage(text(kTextToolsMissing) + "\n" +
                              text(kMissingTackleText[static_cast<int>(item)]));
}

// True means a reward is on screen or on its way. While the sheet loads, repeated calls stop at
// the flag, so the reward is asked for only once.
bool SceneCastStage::offerReward() {
    if (rewardPending_) {
        return true;
    }
    const std::pair<int, int> reward = TarvoAdsManager::getInstance()->checkReward();
    if ((reward.first != 0 || reward.second != 0) &&
        !ScreenSheets::get().isLoaded(ScreenSheets::kDailyBonusSheet)) {
        // The reward's rays are on the daily-bonus sheet: the cast waits until it is in, then shows it.
        rewardPending_ = true;
        // The callback may run after this stage is destroyed. alive_ dies with the stage, so an
        // expired token means that neither this nor its members may be touched.
        const std::weak_ptr<int> alive = alive_;
        ScreenSheets::get().use({ScreenSheets::kDailyBonusSheet}, [this, alive, reward] {
            if (!alive.expired()) {
                // Lowered before the dialog is shown, so that later calls ask for a new reward
                // again.
                rewardPending_ = false;
                showReward(reward);
            }
        });
        return true;
    }
    return showReward(reward);
}

// The pair counts as a reward when either number is not zero: (0, 5) opens the dialog, (0, 0) does
// not. If the dialog cannot be made, the code falls through to the same result as no reward.
bool SceneCastStage::showReward(std::pair<int, int> reward) {
    LayerRightMenu* rightMenu = layout_.layers().rightMenu;
    if (reward.first != 0 || reward.second != 0) {
        if (engine::RefPtr<TarvoAdsRewardedDialog> dialog = TarvoAdsRewardedDialog::create(reward)) {
            if (rightMenu != nullptr) {
                rightMenu->check_rewarded_button_state(false);
            }
            dialog->showDialod();
            return true;
        }
    }
    // Reached with no reward or no dialog. The menu's button is checked with true here and with
    // false when a dialog opens.
    if (rightMenu != nullptr) {
        rightMenu->check_rewarded_button_state(true);
    }
    return false;
}

void SceneCastStage::enterAim() {
    const SceneLayers& l = layout_.layers();
    if (l.rod != nullptr) {
        l.rod->setAccelerationListenerEnabled(false);
    }
    if (l.target != nullptr) {
        l.target->setVisible(true);
        layout_.setTargetListeners(true);
        // Clears the completion left from the previous cast; otherwise aim would report the target
        // as chosen on its first frame.
        l.target->resetCompleted();
    }
    layout_.setAimToDefault();
    layout_.showMovie(MOVIE_CAST, "updateTarget");
    layout_.setVisualSelectorVisible(true);
}

// Aiming ends in either of two ways: the target reports completion, or the player touches the hint
// movie. The touch stays set until leaveAim clears it.
bool SceneCastStage::aim(float dt) {
    const SceneLayers& l = layout_.layers();
    if (l.target != nullptr) {
        l.target->update(dt);
    }
    rodFollowsPhone(dt);
    const bool movieTouched = l.movie != nullptr && l.movie->isTouched();
    return (l.target != nullptr && l.target->isCompleted()) || movieTouched;
}

void SceneCastStage::leaveAim() {
    const SceneLayers& l = layout_.layers();
    if (l.movie != nullptr) {
        // detectStrike reads the same touch flag, so one left over from aiming could pass for a
        // strike later in the cast.
        l.movie->resetTouched();
    }
    if (l.target != nullptr) {
        l.target->setVisible(false);
    }
    layout_.setTargetListeners(false);
    if (l.botMenu != nullptr) {
        l.botMenu->hide();
    }
    if (l.leftMenu != nullptr) {
        l.leftMenu->hide();
    }
    if (l.rightMenu != nullptr) {
        // Only the bonus part of the right menu goes now; the whole menu is hidden when the fight
        // is connected.
        l.rightMenu->hideBonus();
    }
    layout_.removeMovie();
    layout_.setVisualSelectorVisible(false);
}

// Takes the pad away for the swing and flight, and fixes where the float will go. The pad comes
// back in beginBite, or in enterIdle if no fish bites.
void SceneCastStage::beginSwing(int whoosh) {
    const SceneLayers& l = layout_.layers();
    DPadControlManager::getInstance()->setEnabled(false);
    DPadControlManager::getInstance()->activateScreen("empty");
    Echo::getInstance()->castInProgress = true;
    if (l.echo != nullptr) {
        l.echo->hide(true);
    }
    if (l.bobber != nullptr) {
        l.bobber->setVisible(true);
        if (l.target != nullptr) {
            // Hands the aimed screen point to the float now; flyFloat later asks the float for the
            // landing point.
            l.bobber->setTargetBobberSreenPos(l.target->getTarget());
        }
    }
    TarvoSound::play_effect(kWhooshBySwing[whoosh], false);
}

// True when the swing is finished. A missing rod finishes at once, so the cast goes on without its
// animation.
bool SceneCastStage::swing(float dt) {
    LayerRod* rod = layout_.layers().rod;
    return rod == nullptr || rod->updateSwing(dt);
}

void SceneCastStage::beginFlight() {
    gaAgregateCounter::getInstance()->addCast();
}

// The landing point is read anew each frame and passed to the rod, which drives the flight.
// Without a float the default vector is used, and without a rod the flight ends at once.
bool SceneCastStage::flyFloat(float dt) {
    const SceneLayers& l = layout_.layers();
    const _vector3 landing = l.bobber != nullptr ? l.bobber->getLandingPoint() : _vector3();
    return l.rod == nullptr || l.rod->updateCast(dt, landing);
}

void SceneCastStage::splashFloat() {
    TarvoSound::play_effect(EFFECT_WATER_1, false);
}

// Reuses the swing motion to lift the float out. The tilt listener, on since beginWait, is
// switched off first so that the phone does not steer the rod meanwhile.
bool SceneCastStage::pullOutFloat(float dt) {
    LayerRod* rod = layout_.layers().rod;
    if (rod == nullptr) {
        return true;
    }
    rod->setAccelerationListenerEnabled(false);
    return rod->updateSwing(dt);
}

void SceneCastStage::beginWait() {
    gaLogScreen(GA_CATCHING_WAIT);
    if (LayerRod* rod = layout_.layers().rod) {
        // Old readings are dropped before the listener starts, so that tilting the phone during
        // the cast does not count as movement in the wait.
        rod->resetAccelerator();
        if (!rod->isAccelerationListenerEnabled()) {
            rod->setAccelerationListenerEnabled(true);
        }
    }
}

// A null fish means that none was chosen: no id is set and no event is sent, but the pull button
// still appears, so the player can take the float out.
void SceneCastStage::fishChosen(const FishRecord* fish) {
    if (fish != nullptr) {
        BiteBehaviour::GetInstance().SetFishId(fish->idFish);
        if (GameEvents::get().chosen) {
            GameEvents::Choice choice;
            choice.fishId = fish->idFish;
            choice.baitId = fish->idBait;
            choice.locationId = DataModel::getDataModel()->getCurrentFisher()->idLoc;
            choice.collectionItem = dynamic_cast<const CollectionItemRecord*>(fish) != nullptr;
            GameEvents::get().chosen(choice);
        }
    }
    // The first lesson's cast is not pulled out: the guide is about to explain the wait.
    if (!EventManual::isWaiting("ST_WAIT")) {
        layout_.addButtonPull([this](engine::Ref* sender) { scene_.onButtonPull(sender); });
    }
}

void SceneCastStage::waitFrame(float dt) {
    if (LayerRod* rod = layout_.layers().rod) {
        rod->updateWait(dt);
    }
}

void SceneCastStage::dipFloat(float seconds) {
    if (LayerBobber* bobber = layout_.layers().bobber) {
        bobber->baitDowm(seconds);
    }
}

// Clears the fish id that fishChosen set, then shows the strike hint and gives the pad back with
// the bite's own screen.
void SceneCastStage::beginBite() {
    BiteBehaviour::GetInstance().SetFishId(0);
    layout_.showMovie(MOVIE_ON_HOOK, "updateNibble");
    DPadControlManager::getInstance()->setEnabled(true);
    DPadControlManager::getInstance()->activateScreen("nibble");
}

void SceneCastStage::ringBell(BellRing ring) {
    Vibrator::vibrate(kBiteVibrateMilliseconds);
    if (ring == BellRing::Again) {
        // The bell's flag stays set after a one-shot start; clear it so the bell rings again.
        TarvoSound::stop_effect(EFFECT_BELL);
    }
    TarvoSound::play_effect(EFFECT_BELL, false);
}

void SceneCastStage::baitSpent() {
    if (LayerBotMenu* menu = layout_.layers().botMenu) {
        menu->reloadBotMenu();
    }
}

// The strike is either the rod's movement or a touch on the hint movie. The rod is updated on
// every call, even in the frame where the movie is touched. On a strike the touch and the movie
// are cleared; the pull button stays until enterFight.
bool SceneCastStage::detectStrike(float dt) {
    const SceneLayers& l = layout_.layers();
    const bool struck = l.rod != nullptr && l.rod->updateNibble(dt);
    const bool movieTouched = l.movie != nullptr && l.movie->isTouched();
    if (!struck && !movieTouched) {
        return false;
    }
    if (l.movie != nullptr) {
        l.movie->resetTouched();
    }
    layout_.removeMovie();
    return true;
}

// The message is only a label on the control layer, which removes itself, and no state changes
// here. If that layer or the label is missing, the rest of the clean-up has already been done.
void SceneCastStage::fishLeft() {
    if (LayerRod* rod = layout_.layers().rod) {
        rod->setAccelerationListenerEnabled(false);
    }
    layout_.removeButtonPull();
    layout_.removeMovie();
    engine::Layer* ui = layout_.layers().ui;
    if (ui == nullptr) {
        return;
    }
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::RefPtr<engine::LabelTTF> label = engine::LabelTTF::create(
        text(DialogLost::kTextFishGone), FontManager::getInstance().getTrueTypeFont(),
        44.0f * win.width / 720.0f, engine::Size(0.9f * win.width, 0.0f), engine::TextHAlignment::Center,
        engine::TextVAlignment::Center);
    if (!label) {
        return;
    }
    label->setName(kFishGoneName);
    label->setTextColor(engine::Color4B(255, 255, 255, 255));
    label->enableOutline(engine::Color4B(20, 40, 70, 255), 3);
    label->setPosition(0.5f * win.width, 0.62f * win.height);
    label->runAction(engine::Sequence::create(engine::DelayTime::create(kFishGoneShown),
                                              engine::FadeOut::create(kFishGoneFade),
                                              engine::RemoveSelf::create()));
    ui->addChild(label);
}

// Covers what a strike leaves behind: the sounder's panel, the location's music and the pull
// button. The fight music loops until endFight stops it.
void SceneCastStage::enterFight() {
    if (LayerEcho* echo = layout_.layers().echo) {
        echo->hide(false);
    }
    gaLogScreen(GA_CATCHING_ANGLING);
    TarvoSound::stop_music();
    TarvoSound::play_music(MUSIC_ANGLING, true);
    layout_.removeButtonPull();
}

// Gives the fight its view of the scene. The catching layer serves as both indicator and reel, and
// a missing layer is passed on as null. All parts are connected before beginFight starts the
// layer.
void SceneCastStage::connectFight(Angling& fight) {
    const SceneLayers& l = layout_.layers();
    fight.setIndicatorAngling(l.catching);
    fight.setReelAngling(l.catching);
    fight.setRodAngling(l.rod);
    fight.setBobberAngling(l.bobber);
    fight.setWaterSplashAngling(l.waterSplash);
    if (l.catching != nullptr) {
        l.catching->setVisible(true);
        l.catching->setTouchListenerEnabled(true);
        l.catching->beginFight();
    }
    if (l.rightMenu != nullptr) {
        l.rightMenu->hide();
    }
}

void SceneCastStage::endFight(FightEnd end) {
    if (LayerCatching* catching = layout_.layers().catching) {
        catching->endFight();
    }
    TarvoSound::stop_music();
    // Both tunes play once without looping; the location's music returns in enterIdle. Every end
    // other than Landed plays the loss tune.
    TarvoSound::play_music(end == FightEnd::Landed ? MUSIC_CATCH : MUSIC_LOST, false);
}

void SceneCastStage::endCast() {
    Echo::getInstance()->reset(false);
    gaLogScreen(GA_IDLE);
    layout_.setAimToDefault();
    if (LayerRod* rod = layout_.layers().rod) {
        rod->setAccelerationListenerEnabled(false);
    }
}

// Books the catch first and shows it afterwards: analytics, leaderboard, log and quests are done
// before the dialog is made. Silver and experience are only calculated here, not paid.
void SceneCastStage::landFish(FishRecord& fish) {
    DataModel* data = DataModel::getDataModel();
    const SceneLayers& l = layout_.layers();
    // A collection item is a fish record of a derived type. It skips the quest and the best
    // weights, and its catch text stays empty.
    const bool item = dynamic_cast<CollectionItemRecord*>(&fish) != nullptr;
    endCast();
    gaAgregateCounter::getInstance()->addCatch();

    // Calculated once, so that analytics, the event and the dialog all carry the same numbers.
    const DialogCatch::Reward values = DialogCatch::catchReward(fish, item);
    const int level = data->getCurrentFisher()->idFisherLevel;
    std::string catchText;
    if (!item) {
        gaLogEvent(std::string(GA_2BAIT_VALUE_) + std::to_string(level), GA_CATCHED,
                   std::to_string(fish.idBait), values.experience);
        LocationRecord location;
        // The record is filled in by the call; it is used only when the result is positive.
        if (data->getCurrentLocation(location) > 0) {
            gaLogEvent(GA_FISH_LOC, std::string(GA_FISH_CATCH_LOC_) + std::to_string(location.idLoc),
                       std::to_string(fish.idFish), 0);
        }
        catchText = DialogCatch::makeCatchText(fish, values.silver);
    }
    GooglePlayGameServices::updateLeaderboard(fish.idFish, fish.weight);

    int bestOfSpecies = 0;
    int bestOverall = 0;
    if (item) {
        data->addLogCollectionItem(fish.idFish, 1);
    } else {
        // Both bests are read before this fish is logged, so the dialog can compare it with
        // earlier catches. With a best of 1200 and a new fish of 1500 it receives 1200; read after
        // logging, it would receive 1500 and see no record.
        bestOfSpecies = data->getMaxMassOfCatchedFish(fish.idFish);
        bestOverall = data->getMaxMassOfCatchedFish();
        data->addLogFish(fish.idFish, fish.weight, fish.size, fish.idBait);
        data->updateQuest(fish.idFish);
        if (l.leftMenu != nullptr) {
            l.leftMenu->checkQuestComplete();
        }
    }

    if (GameEvents::get().caught) {
        GameEvents::Catch caught;
        caught.fishId = fish.idFish;
        caught.weight = fish.weight;
        caught.size = fish.size;
        caught.silver = values.silver;
        caught.experience = values.experience;
        caught.stars = values.stars;
        caught.baitId = fish.idBait;
        caught.locationId = data->getCurrentFisher()->idLoc;
        caught.collectionItem = item;
        GameEvents::get().caught(caught);
    }

    // The dialog of a collection item shows the collection's pictures, which are not kept with the lake:
    // it opens once their sheet is in (the scene stays in ST_CATCH meanwhile).
    const DialogCatchSetup setup{fish.idFish,   fish.imgFile, values.pictureScale, values.experience,
                                 values.silver, fish.name,    catchText,           fish.info,
                                 values.stars,  item,         fish.weight,         bestOfSpecies,
                                 bestOverall,   fish.idBait};
    // The setup holds copies of the strings and numbers and the callback captures it by value,
    // since the fish reference may no longer be valid when the sheet arrives. Its initialiser is
    // positional, so a field added to DialogCatchSetup must be added in the same place there.
    if (item && !ScreenSheets::get().isLoaded(ScreenSheets::kCollectionsSheet)) {
        const std::weak_ptr<int> alive = alive_;
        ScreenSheets::get().use({ScreenSheets::kCollectionsSheet}, [this, alive, setup] {
            if (!alive.expired()) {
                showCatch(setup);
            }
        });
        return;
    }
    showCatch(setup);
}

void SceneCastStage::showCatch(const DialogCatchSetup& c) {
    DataModel* data = DataModel::getDataModel();
    const SceneLayers& l = layout_.layers();
    engine::RefPtr<DialogCatch> dialog =
        DialogCatch::create(c.fishId, c.picture, c.pictureScale, c.experience, c.silver, c.name, c.catchText,
                            c.info, c.stars, c.item, c.weight, c.bestOfSpecies, c.bestOverall);
    // The scene is handed the dialog and the state is left as it is.
    if (dialog) {
        dialog->setBaitId(c.baitId);
        scene_.showDialog(dialog.get(), 0);
        return;
    }
    // Without the dialog the reward is taken in silver at once, so the player is never stuck here.
    engine::log("SceneFishing: the catch dialog could not be made; the catch pays silver");
    data->addSilver(c.silver);
    // Experience can raise the level, so it is read on both sides of the call. Going from 3 to 5
    // asks levelUpGold for (3, 5) and opens the level screen; an unchanged level goes straight
    // back to ST_START.
    const int before = data->getCurrentFisher()->idFisherLevel;
    data->addExperience(c.experience);
    const int after = data->getCurrentFisher()->idFisherLevel;
    if (after != before) {
        data->addGold(levelUpGold(before, after));
        scene_.setState(ST_OPEN_LEVEL);
    } else {
        scene_.setState(ST_START);
    }
    if (l.indicators != nullptr) {
        l.indicators->refresh();
    }
}

// The fish may be null, for example when there is only a message to show. Ids and weight are then
// reported as 0, the cast of null makes it not an item, and the plain message becomes the body.
void SceneCastStage::loseFish(FishRecord* fish, int messageId, const AnglingRecord& fight) {
    DataModel* data = DataModel::getDataModel();
    endCast();
    // A messageId of 0 or below means no message and gives an empty text instead of a language
    // lookup.
    const std::string message = messageId > 0 ? text(messageId) : std::string();
    const bool item = dynamic_cast<CollectionItemRecord*>(fish) != nullptr;
    const int level = data->getCurrentFisher()->idFisherLevel;
    gaLogEvent(std::string(GA_2BAIT_VALUE_) + std::to_string(level), GA_LOST,
               std::to_string(fish != nullptr ? fish->idBait : 0), 0);

    std::string body = fish != nullptr ? DialogLost::makeLostText(*fish, item, messageId) : message;
    // The cause read from the fight record goes on a line of its own, and is left out when there
    // is none.
    if (const std::string cause = DialogLost::causeText(fight); !cause.empty()) {
        body += "\n" + cause;
    }
    if (GameEvents::get().lost) {
        GameEvents::Loss loss;
        loss.fishId = fish != nullptr ? fish->idFish : 0;
        loss.weight = fish != nullptr ? fish->weight : 0;
        loss.baitId = fish != nullptr ? fish->idBait : 0;
        loss.locationId = data->getCurrentFisher()->idLoc;
        loss.collectionItem = item;
        loss.broken = DialogLost::brokenName(messageId);
        GameEvents::get().lost(loss);
    }
    if (LayerBotMenu* menu = layout_.layers().botMenu) {
        menu->reloadBotMenu();
    }
    if (engine::RefPtr<DialogLost> dialog = DialogLost::create(text(kTextFishGotAway), body, fight)) {
        scene_.showDialog(dialog.get(), 0);
        return;
    }
    engine::log("SceneFishing: the loss dialog could not be made");
    // The dialog would have led the player on; without it the state is set here, so the game does
    // not stay in the loss.
    scene_.setState(ST_START);
}
