/*
 * Owns the fishing screen and decides, frame by frame, who runs it. The cast object gets the first
 * chance at each state; a state it does not handle is looked up in kScreens, and its entry work is
 * done once, on tick 0. The rest connects the scene to its surroundings: data hooks, key handling,
 * the shop, messages and the tutorial. The scene's members refer to one another, so construction
 * and destruction order matter. The shop is the one screen that may open later than its state,
 * because its picture sheets can still be loading.
 */
#include "game/fishing/SceneFishing.h"
#include "game/fishing/SceneScreens.h"

#include <algorithm>
#include <string>

#include "engine/events/Event.h"
#include "engine/scene/Director.h"
#include "game/data/DataModel.h"
#include "game/fishing/Echo.h"
#include "game/fishing/EchoDialog.h"
#include "game/fishing/FishingReports.h"
#include "game/fishing/LayerBackground.h"
#include "game/fishing/LayerCatching.h"
#include "game/fishing/LayerEcho.h"
#include "game/fishing/LayerIndicators.h"
#include "game/fishing/LayerLine.h"
#include "game/fishing/LayerRod.h"
#include "game/fishing/LayerTarget.h"
#include "game/input/DPadControlManager.h"
#include "game/services/Analytics.h"
#include "game/services/TarvoAdsManager.h"
#include "game/shell/GameEvents.h"
#include "game/shell/GameRandom.h"
#include "game/shell/Lang.h"
#include "game/shell/ScreenSheets.h"
#include "game/shell/TarvoSound.h"
#include "game/shell/Vibrator.h"
#include "game/shop/LayerShopVList.h"
#include "game/tutorial/EventManual.h"
#include "game/tutorial/TutorBase.h"
#include "game/ui/DialogExitConfirm.h"
#include "game/ui/DialogMessage.h"
#include "game/ui/LayerBotMenu.h"
#include "game/ui/LayerBox.h"
#include "game/ui/LayerLeftMenu.h"
#include "game/ui/LayerRightMenu.h"

// Set by the constructor and again by init, and cleared only by the scene it points to.
SceneFishing* SceneFishing::instance = nullptr;

namespace {

constexpr const char* kVersionText = "2.5.19";

// Language strings of the scene's messages.
constexpr int kTextAboutTitle = 6;
constexpr int kTextAboutGame = 87;
constexpr int kTextAboutVersion = 88;
constexpr int kTextAboutRights = 89;
constexpr int kTextLevelTitle = 101;
constexpr int kTextLevelReached = 102;
constexpr int kTextLevelUnlocks = 103;
constexpr int kTextWarningTitle = 104;

// What a screen clears of the lake on its first frame.
enum class Clearing {
    // The hint, the target and the menus (leaveCast).
    Cast,
    // The menus and the sounder only.
    Menus,
    // The menus and the sounder under the shop, which slides in; the tackle box is put away.
    Shop,
    // The cast as for Cast, and the rod and line under the tackle box.
    TackleBox,
    // The sounder's panel under its dialog.
    EchoSounder,
};

// One row per screen state. updateScreen reads it on the state's first frame to choose what to put
// away and which analytics screen to log.
struct ScreenEntry {
    stateFishing state;
    Clearing clearing;
    // The analytics screen entered, or null.
    const char* analyticsScreen;
};

// A state without a row here is ignored by updateScreen, so a new screen needs one for its entry
// work to happen.
constexpr ScreenEntry kScreens[] = {
    {ST_OPEN_BOX, Clearing::TackleBox, nullptr}, {ST_SHOP, Clearing::Shop, nullptr},
    {ST_RECORDS, Clearing::Cast, GA_RECORDS},    {ST_OPTIONS, Clearing::Cast, nullptr},
    {ST_ABOUT, Clearing::Cast, nullptr},         {ST_QUEST, Clearing::Cast, GA_QUESTS},
    {ST_OPEN_LEVEL, Clearing::Cast, nullptr},    {ST_ECHO_DIALOG, Clearing::EchoSounder, nullptr},
    {ST_COLLECTIONS, Clearing::Cast, nullptr},   {ST_BONUS, Clearing::Cast, nullptr},
    {ST_PROBABILITY, Clearing::Cast, nullptr},
};

std::string text(int id) {
    return Lang::getStrUtf8(id);
}

// The functions capture nothing and reach their services at call time, so the setup does not
// depend on the scene's lifetime. A stateChanged handler installed later is still found, because
// it is looked up at each change.
CastSetup makeCastSetup() {
    CastSetup setup;
    setup.random = [] { return GameRandom::next(); };
    setup.vibrate = [](int milliseconds) { Vibrator::vibrate(milliseconds); };
    setup.moment = [](const char* moment) { EventManual::trigger(moment); };
    setup.held = [](const char* moment) { return EventManual::isWaiting(moment); };
    setup.stateChanged = [](stateFishing state) {
        if (GameEvents::get().stateChanged) {
            GameEvents::get().stateChanged(getStateFishingName(state), static_cast<int>(state));
        }
    };
    return setup;
}

}  // namespace

// --- Life cycle --------------------------------------------------------------------------------------------

engine::RefPtr<SceneFishing> SceneFishing::create() {
    return engine::createWithInit<SceneFishing>();
}

SceneFishing* SceneFishing::getInstance() {
    return instance;
}

// stage_ borrows layout_ and ambient_, and cast_ borrows tackle_ and stage_. Members are built in
// the order of their declaration, not of this list, so a borrower must be declared after what it
// borrows; it is then also destroyed first.
SceneFishing::SceneFishing()
    : layout_(*this),
      ambient_([] { return GameRandom::next(); }),
      stage_(*this, layout_, ambient_),
      cast_(makeCastSetup(), tackle_, stage_) {
    instance = this;
    ScreenHost::install(this);
}

// Undoes what the constructor and init installed. It also runs for a scene whose init failed
// halfway, so each step must cope with something that was never installed.
SceneFishing::~SceneFishing() {
    // The tutor stores the player's place in the tutorial while the game data is still open.
    tutor_.reset();
    removeDataHooks();
    FishingReports::endRun();
    // A new scene may already have been created and taken the pointer; clearing it without this
    // test would cut that scene off.
    if (instance == this) {
        instance = nullptr;
    }
    ScreenHost::uninstall(this);
    removeSceneScreens();
}

// The order matters: the layers exist only after layout_.build, so the key receivers, the options
// setup and the pad links follow it, and the tutorial starts last, on a complete scene. False from
// the base scene or the layout stops everything after it.
bool SceneFishing::init() {
    instance = this;
    ScreenHost::install(this);
    if (!engine::Scene::init()) {
        return false;
    }
    installDataHooks();
    installSceneScreens();
    DataModel* data = DataModel::getDataModel();
    Echo::getInstance()->checkOfflineCharging();
    if (!layout_.build(data->getCurrentFisher()->idLoc)) {
        return false;
    }
    // Keys arrive at the background layer, which passes them back here; without that layer the
    // scene gets none by this way.
    if (LayerBackground* background = layers().background) {
        background->setKeyReceivers(
            [this](engine::EventKeyboard::KeyCode key, engine::Event* event) { onKeyPressed(key, event); },
            [this](engine::EventKeyboard::KeyCode key, engine::Event* event) { onKeyReleased(key, event); });
    }
    installOptionsSetup();
    linkMainScreen();
    tutor_ = std::make_unique<TutorBase>();
    tutor_->start(false);
    return true;
}

void SceneFishing::linkMainScreen() {
    // The menus link their own buttons; across the screen the left column's foot leads into the bottom
    // row, whose right end leads up into the right column.
    DPadControlManager* dpad = DPadControlManager::getInstance();
    dpad->setLeftToRight("main", "gifts", "lure");
    dpad->setTopToBottom("main", "info", "line");
    dpad->setLeftToRight("main", "records", "bonus");
    dpad->setDefault("main", "line");
}

// The callback is set only when the tutorial is available in the current language; otherwise it
// stays empty. The tick mirrors startTutorialAgain_, so this must run again whenever that flag
// changes.
void SceneFishing::installOptionsSetup() {
    LayerLeftMenu* menu = layers().leftMenu;
    if (menu == nullptr) {
        return;
    }
    OptionsSetup setup;
    if (TutorBase::checkAvailibleLanguage()) {
        setup.tutorialAgain = [this](bool again) { setStartTutorialAgain(again); };
    }
    setup.tutorialTicked = startTutorialAgain_;
    menu->setOptionsSetup(setup);
}

// Only records the wish and refreshes the options. The restart itself happens on the next
// SceneCastStage::enterIdle, which clears the flag through this same method.
void SceneFishing::setStartTutorialAgain(bool again) {
    startTutorialAgain_ = again;
    installOptionsSetup();
}

void SceneFishing::restartTutorial() {
    if (!tutor_) {
        tutor_ = std::make_unique<TutorBase>();
    }
    tutor_->startAgain(0);
}

// The hooks are shared by the whole program, not held by the scene, so they capture nothing and
// test the indicator panel at call time. They must be removed with the scene.
void SceneFishing::installDataHooks() {
    DataModelHooks& hooks = DataModel::hooks();
    hooks.levelReached = [](int level) { FishingReports::unlockLevelAchievements(level); };
    hooks.echoSelected = [] { Echo::getInstance()->reset(true); };
    hooks.purseChanged = [] {
        if (LayerIndicators::indicators != nullptr) {
            LayerIndicators::indicators->refresh();
        }
    };
}

// echoSelected is not cleared here because Echo::installHooks takes over afterwards.
void SceneFishing::removeDataHooks() {
    DataModelHooks& hooks = DataModel::hooks();
    hooks.levelReached = nullptr;
    hooks.purseChanged = nullptr;
    // Equipping a sounder still restarts it without a scene.
    Echo::installHooks();
}

// Frame updates run only between onEnter and onExit, so a scene that is off screen stands still.
void SceneFishing::onEnter() {
    engine::Scene::onEnter();
    scheduleUpdate();
}

void SceneFishing::onExit() {
    unscheduleUpdate();
    engine::Scene::onExit();
}

void SceneFishing::onEnterTransitionDidFinish() {
    engine::Scene::onEnterTransitionDidFinish();
    FishingReports::beginCounting();
}

// --- The frame ---------------------------------------------------------------------------------------------

void SceneFishing::update(float dt) {
    // Runs before any early return, so advertising is updated in every state.
    TarvoAdsManager::getInstance()->update(dt);
    const stateFishing state = getState();
    if (state == ST_ACHIEVEMENT) {
        // This state has no screen here. It turns into ST_START at once and skips sounds and the
        // tutorial for this frame.
        setState(ST_START);
        return;
    }
    if (state == ST_LOADING) {
        // Tick 0 marks the first frame of a state, so the run is begun once and the cast starts
        // right after it.
        if (getStateTicks() == 0) {
            FishingReports::beginRun();
            setState(ST_START);
        }
    } else if (state == ST_WARNING) {
        // cast_.update is not called under a warning, so the cast stands still until the message
        // leads back to ST_START.
        cast_.setStateTicks(1);
    } else if (!cast_.update(dt)) {
        // The cast returned false, so the state belongs to a screen. The state read at the start
        // of the frame is passed on.
        updateScreen(state);
    }
    // Read again, because the steps above may have changed the state: a frame that has just
    // entered ST_START plays no ambient sounds.
    if (getState() != ST_LOADING && getState() != ST_START) {
        updateSoundFX(dt);
    }
    if (tutor_) {
        tutor_->update(dt);
    }
}

void SceneFishing::updateSoundFX(float dt) {
    ambient_.update(dt, getSeasonLevel());
}

int SceneFishing::getSeasonLevel() {
    return AmbientSounds::getSeasonLevelForLocation(DataModel::getDataModel()->getCurrentFisher()->idLoc);
}

// --- Screens -----------------------------------------------------------------------------------------------

void SceneFishing::leaveCast() {
    Echo::getInstance()->consumeCharge = false;
    layout_.removeMovie();
    if (LayerTarget* target = layers().target) {
        target->setVisible(false);
    }
    layout_.setTargetListeners(false);
    layout_.hideMenus();
}

void SceneFishing::updateScreen(stateFishing screen) {
    // The entry work is done once per visit. The last line of this method raises the tick to 1,
    // and later frames stop here.
    if (getStateTicks() != 0) {
        return;
    }
    const ScreenEntry* entry = nullptr;
    for (const ScreenEntry& candidate : kScreens) {
        if (candidate.state == screen) {
            entry = &candidate;
        }
    }
    // For a state without a row the tick is left untouched as well.
    if (entry == nullptr) {
        return;
    }
    const SceneLayers& l = layers();
    switch (entry->clearing) {
        case Clearing::Cast:
            leaveCast();
            break;
        case Clearing::Menus:
            layout_.hideMenus();
            break;
        case Clearing::Shop:
            // The shop covers the lake; the box waits closed to touches until the shop returns to it.
            if (l.box != nullptr) {
                l.box->setTouchListenerEnabled(false);
                l.box->setVisible(false);
            }
            // When the shop's sheets are still loading there is no shop yet. The cast then gives
            // null and only the box and the menus are hidden; the shop appears later from
            // openShop's callback.
            if (auto* shop = dynamic_cast<LayerShopVList*>(LayerShopList::getInstance())) {
                shop->setVisible(true);
                shop->show();
            }
            layout_.hideMenus();
            break;
        case Clearing::TackleBox:
            Echo::getInstance()->consumeCharge = false;
            if (l.box != nullptr) {
                l.box->setVisible(true);
                l.box->setTouchListenerEnabled(true);
            }
            if (l.target != nullptr) {
                layout_.removeMovie();
                if (l.rod != nullptr) {
                    l.rod->setVisible(false);
                }
                if (l.line != nullptr) {
                    l.line->setVisible(false);
                }
                l.target->setVisible(false);
                layout_.setTargetListeners(false);
            }
            layout_.hideMenus();
            break;
        case Clearing::EchoSounder:
            Echo::getInstance()->consumeCharge = false;
            if (l.echo != nullptr) {
                // The panel makes way for the dialog, which shows the sounder while the state
                // lasts; enterIdle brings the panel back.
                l.echo->hide(false);
            }
            if (engine::RefPtr<EchoDialog> dialog = EchoDialog::create()) {
                showDialod(dialog.get(), 0);
            }
            break;
    }
    if (entry->analyticsScreen != nullptr) {
        gaLogScreen(entry->analyticsScreen);
    }
    if (screen == ST_ABOUT) {
        const std::string body = text(kTextAboutGame) + "\n" + text(kTextAboutVersion) + " " + kVersionText +
                                 "\n" + text(kTextAboutRights);
        showMessage(kTextAboutTitle, body, "about", DialogMessage::Button::PrivacyPolicy);
    } else if (screen == ST_OPEN_LEVEL) {
        // The level has already been raised by the time this state is entered, so the current
        // value is the one just reached.
        const int level = DataModel::getDataModel()->getCurrentFisher()->idFisherLevel;
        const std::string body =
            text(kTextLevelReached) + " " + std::to_string(level) + ".\n" + text(kTextLevelUnlocks);
        showMessage(kTextLevelTitle, body, "levelup", DialogMessage::Button::Close);
    }
    // Marks the entry as done. Without it the next frame would find tick 0 again and open a second
    // message or dialog.
    cast_.setStateTicks(1);
}

// Gives the height at the top of the screen that the shop must leave free, so that the indicators
// and the silver icon stay visible. It is the larger of the panel's height and the space down to
// just below the icon.
float SceneFishing::shopTopInset() const {
    const LayerIndicators* panel = layers().indicators;
    if (panel == nullptr) {
        return 0.0f;
    }
    float inset = panel->getHeightIndicator();
    if (const engine::Sprite* silver = panel->getSilverIcon();
        silver != nullptr && silver->getParent() != nullptr) {
        const float h = engine::Director::getInstance()->getWinSize().height;
        // The icon's box is in its parent's coordinates, so the parent converts it to world space,
        // where y grows upwards.
        const float bottom = silver->getParent()->convertToWorldSpace(silver->getBoundingBox().origin).y;
        // The extra 0.005 of the height leaves a small gap. With h = 1000, an icon bottom at 900
        // and a panel height of 80, the inset is max(80, 1000 - 900 + 5) = 105.
        inset = std::max(inset, h - bottom + 0.005f * h);
    }
    return inset;
}

// True means the scene has gone to the shop, even if the shop itself is still to be built. False
// means one is already open or awaited, or it could not be made; the state is then unchanged.
bool SceneFishing::openShop(eShopList category) {
    if (LayerShopList::getInstance() != nullptr || shopWaiting_) {
        return false;
    }
    if (!ScreenSheets::get().areLoaded(ScreenSheets::shopSheets())) {
        // The shop's pictures are not kept with the lake: the scene is in the shop now, the shop itself is
        // built on the frame its sheets are in.
        shopWaiting_ = true;
        const std::weak_ptr<int> alive = alive_;
        ScreenSheets::get().use(ScreenSheets::shopSheets(), [this, alive, category] {
            // The scene may be destroyed before the sheets arrive, so the token is tested before
            // any member is used.
            if (alive.expired()) {
                return;
            }
            shopWaiting_ = false;
            // The player may have left the shop state during the load, or a shop may exist by now;
            // building one would then put it over the wrong screen or double it.
            if (getState() != ST_SHOP || LayerShopList::getInstance() != nullptr) {
                return;
            }
            if (!showShop(category)) {
                // The state is already ST_SHOP with nothing to show, so the ordinary closing path
                // leads the player out of it.
                shopClosed(false);
            }
        });
        setState(ST_SHOP);
        return true;
    }
    // With the sheets in, the shop is built before the state changes, so a failure leaves the
    // scene where it was.
    if (!showShop(category)) {
        return false;
    }
    setState(ST_SHOP);
    return true;
}

bool SceneFishing::showShop(eShopList category) {
    ShopSetup setup;
    setup.category = category;
    setup.topInset = shopTopInset();
    setup.listener.tackleChanged = [this] {
        if (LayerIndicators::indicators != nullptr) {
            LayerIndicators::indicators->refresh();
        }
        // A bought boat or a new location shows at once behind the shop; the rebuilt menus stay away.
        reloadAfterShop();
        layout_.hideMenus();
    };
    setup.listener.closed = [this](bool locationChanged) { shopClosed(locationChanged); };
    return LayerShopVList::showShop(this, setup) != nullptr;
}

// Rebuilds what purchases may have changed, then picks the next state. A new location, or a visit
// flagged by NeedGoToShop, returns to the lake; otherwise the tackle box opens again, and its
// entry shows the box that ST_SHOP had hidden.
void SceneFishing::shopClosed(bool locationChanged) {
    reloadAfterShop();
    if (LayerBox* box = layers().box) {
        box->reloadMenu();
    }
    if (locationChanged || LayerBotMenu::NeedGoToShop) {
        // The flag is static and outlives this visit; left set, it would send the next shop visit
        // to the lake too.
        LayerBotMenu::NeedGoToShop = false;
        setState(ST_START);
    } else {
        setState(ST_OPEN_BOX);
    }
}

void SceneFishing::showMessage(int titleId, const std::string& body, const char* dpadScreen,
                               DialogMessage::Button button) {
    DialogMessage::messageBox(text(titleId), body, dpadScreen, ST_START, button);
}

// The state is changed before the message opens, so that update holds the cast still underneath.
// showWarningMessage alone leaves the state as it is.
void SceneFishing::showWarning(const std::string& warningText) {
    setState(ST_WARNING);
    showWarningMessage(warningText);
}

void SceneFishing::showWarningMessage(const std::string& warningText) {
    DialogMessage::messageBox(text(kTextWarningTitle), warningText, "warning", ST_START,
                              DialogMessage::Button::Close);
    if (GameEvents::get().warning) {
        GameEvents::get().warning(warningText);
    }
}

// Also called by the back key with a null sender, which is why the sender is not used. Removing
// the button and movie first keeps them from staying over the pull-out.
void SceneFishing::onButtonPull(engine::Ref* /*sender*/) {
    // The first lesson waits for the bite with the float in the water.
    if (EventManual::isWaiting("ST_NIBBLE")) {
        return;
    }
    TarvoSound::play_effect(EFFECT_TAP, false);
    layout_.removeButtonPull();
    layout_.removeMovie();
    setState(ST_PULL);
}

void SceneFishing::reloadRightMenu() {
    if (LayerRightMenu* menu = layers().rightMenu) {
        menu->reloadRightMenu();
    }
}

void SceneFishing::closeApp() {
    engine::Director::getInstance()->end();
}

void SceneFishing::showDialod(LayerDialog* dialog, int tag) {
    if (dialog != nullptr) {
        dialog->showDialodIn(this, tag);
    }
}

// Finds the dialog by the tag given to showDialod in openExitConfirmation. Null means that none is
// open.
DialogExitConfirm* SceneFishing::getExitDialog() const {
    return dynamic_cast<DialogExitConfirm*>(getChildByTag(kTagExitDialog));
}

// --- Keys --------------------------------------------------------------------------------------------------

void SceneFishing::onKeyPressed(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) {
    // In the fight this key turns the reel and goes no further; in other states it reaches the pad
    // like any other key.
    if (keyCode == engine::EventKeyboard::KeyCode::KEY_R && getState() == ST_ANGLING) {
        if (LayerCatching* catching = layers().catching) {
            catching->crank();
        }
        return;
    }
    DPadControlManager::getInstance()->applyKey(keyCode, event);
}

void SceneFishing::onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) {
    // Every key release is stopped here, not only the back key, so listeners further along do not
    // see it.
    if (event != nullptr) {
        event->stopPropagation();
    }
    if (keyCode != engine::EventKeyboard::KeyCode::KEY_BACK) {
        return;
    }
    const stateFishing state = getState();
    // Back asks about leaving only before the cast is under way. During the wait it pulls the
    // float out, and in the remaining states it does nothing here.
    if (state == ST_START || state == ST_TARGET) {
        openExitConfirmation(keyCode, event);
    } else if (state == ST_WAIT) {
        onButtonPull(nullptr);
    }
}

void SceneFishing::openExitConfirmation(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) {
    // A second press of back goes to the dialog already open, so two are never stacked. The
    // statistics are reported only when a new dialog is shown.
    if (DialogExitConfirm* open = getExitDialog()) {
        open->onKeyReleased(keyCode, event);
        return;
    }
    engine::RefPtr<DialogExitConfirm> dialog = DialogExitConfirm::create();
    if (!dialog) {
        return;
    }
    showDialod(dialog.get(), kTagExitDialog);
    FishingReports::reportGameStats();
}
