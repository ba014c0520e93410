#include "game/fishing/SceneFishing.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/TextureCache.h"
#include "engine/math/Rect.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/data/DataModel.h"
#include "game/fishing/Angling.h"
#include "game/fishing/BiteBehaviour.h"
#include "game/fishing/DialogCatch.h"
#include "game/fishing/DialogLost.h"
#include "game/fishing/Echo.h"
#include "game/fishing/EchoDialog.h"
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
#include "game/services/Analytics.h"
#include "game/services/GooglePlayGameServices.h"
#include "game/services/TarvoAdsManager.h"
#include "game/services/TarvoAdsRewardedDialog.h"
#include "game/services/gaAgregateCounter.h"
#include "game/services/gaTimers.h"
#include "game/shell/GameEvents.h"
#include "game/shell/GameRandom.h"
#include "game/shell/Lang.h"
#include "game/shell/TarvoSound.h"
#include "game/shell/Vibrator.h"
#include "game/ui/DialogExitConfirm.h"
#include "game/ui/DialogMessage.h"
#include "game/ui/LayerBotMenu.h"
#include "game/ui/LayerDialog.h"
#include "game/ui/LayerLeftMenu.h"
#include "game/ui/LayerRightMenu.h"

SceneFishing* SceneFishing::instance = nullptr;

namespace {

// Values of the scene's module, shared by every scene of the run.
float biteCountdown = 0.0f;
float nibbleCountdown = 0.0f;
float bellTimer = 0.0f;
int swingSoundIndex = 0;

constexpr float kBellPeriod = 2.0f;
constexpr int kVibrateMilliseconds = 1000;
constexpr float kDipBefore = 0.6f;
constexpr float kDipDuration = 0.7f;
constexpr float kNoBiteCountdown = 30000.0f;
constexpr float kPenaltySeconds = 5.0f;
constexpr const char* kVisualSelector = "visual_selector";
constexpr const char* kVersionText = "2.5.19";

// The ambient sounds: each timer counts down while its season allows it and, when it runs out, plays one
// of its effects and starts again from its period stretched by a random factor.
enum class SeasonGate { Always, NotWinter, Spring };

struct AmbientTimer {
    float initial;
    float period;
    std::array<EffectFileId, 4> effects;
    int effectCount;
    SeasonGate gate;
};

constexpr std::array<AmbientTimer, 7> kAmbientTimers = {{
    {7.0f, 11.0f, {EFFECT_WATER_1, EFFECT_WATER_2, EFFECT_WATER_3, EFFECT_WATER_4}, 4, SeasonGate::Always},
    {5.0f, 30.0f, {EFFECT_DUCK_1}, 1, SeasonGate::Always},
    {7.0f, 20.0f, {EFFECT_FROGS_1, EFFECT_FROGS_2, EFFECT_FROGS_3}, 3, SeasonGate::NotWinter},
    {11.0f,
     11.0f,
     {EFFECT_INSECT_1, EFFECT_INSECT_2, EFFECT_INSECT_3, EFFECT_INSECT_4},
     4,
     SeasonGate::NotWinter},
    {19.0f, 17.0f, {EFFECT_SEAGULL_1, EFFECT_SEAGULL_2}, 2, SeasonGate::Spring},
    {3.0f, 15.0f, {EFFECT_BIRDS_1, EFFECT_BIRDS_2}, 2, SeasonGate::Spring},
    {17.0f, 17.0f, {EFFECT_GRASSHOPPER_1, EFFECT_GRASSHOPPER_2}, 2, SeasonGate::Spring},
}};

std::array<float, kAmbientTimers.size()> ambientTimers = {7.0f, 5.0f, 7.0f, 11.0f, 19.0f, 3.0f, 17.0f};

// Season levels of locations 2..14; every other location is 0.
constexpr std::array<int, 13> kSeasonByLocation = {1, 2, 3, 1, 2, 1, 0, 1, 0, 2, 1, 3, 2};
constexpr int kWinter = 3;
constexpr int kSpring = 1;

// Language strings of the missing tackle item: rod, reel, line, float, hook, bait.
constexpr std::array<int, 6> kMissingTackleText = {94, 93, 92, 95, 91, 96};

// Levels from which 1..9 level achievements are unlocked.
constexpr std::array<int, 9> kAchievementLevels = {5, 9, 14, 19, 24, 28, 33, 37, 42};

constexpr EffectFileId kWhooshBySwing[3] = {EFFECT_WHOOSH_ROD, EFFECT_WHOOSH_ROD_V2, EFFECT_WHOOSH_ROD_V3};

engine::Size winSize() {
    return engine::Director::getInstance()->getWinSize();
}

std::string text(int id) {
    return Lang::getStrUtf8(id);
}

bool boatEquipped(DataModel& data, BoatRecord& boat) {
    return data.getCurrentFisher()->idBoat > -1 && data.getCurrentBoat(boat) > 0;
}

}  // namespace

// --- Life cycle --------------------------------------------------------------------------------------------

engine::RefPtr<SceneFishing> SceneFishing::create() {
    return engine::createWithInit<SceneFishing>();
}

SceneFishing* SceneFishing::getInstance() {
    return instance;
}

SceneFishing::SceneFishing() {
    instance = this;
    ScreenHost::install(this);
}

SceneFishing::~SceneFishing() {
    removeDataHooks();
    const float levelTime = gaTimers::getTimerAndStop("LEVELUP");
    DataModel::getDataModel()->addLevelUpTime(levelTime);
    currentFish.reset();
    angling.reset();
    if (instance == this) {
        instance = nullptr;
    }
    ScreenHost::uninstall(this);
}

bool SceneFishing::init() {
    instance = this;
    ScreenHost::install(this);
    if (!engine::Scene::init()) {
        return false;
    }
    installDataHooks();
    return initGame();
}

void SceneFishing::resetModuleValues() {
    biteCountdown = 0.0f;
    nibbleCountdown = 0.0f;
    bellTimer = 0.0f;
    swingSoundIndex = 0;
    for (std::size_t i = 0; i < kAmbientTimers.size(); ++i) {
        ambientTimers[i] = kAmbientTimers[i].initial;
    }
}

float SceneFishing::getBiteCountdown() {
    return biteCountdown;
}

float SceneFishing::getNibbleCountdown() {
    return nibbleCountdown;
}

void SceneFishing::installDataHooks() {
    DataModelHooks& hooks = DataModel::hooks();
    hooks.levelReached = [](int level) {
        if (SceneFishing* scene = SceneFishing::getInstance()) {
            scene->unlockLevelAchievements(level);
        }
    };
    hooks.echoSelected = [] { Echo::getInstance()->reset(true); };
    hooks.purseChanged = [] {
        if (LayerIndicators::indicators != nullptr) {
            LayerIndicators::indicators->refresh();
        }
    };
}

void SceneFishing::removeDataHooks() {
    DataModelHooks& hooks = DataModel::hooks();
    hooks.levelReached = nullptr;
    hooks.purseChanged = nullptr;
    // Equipping a sounder still restarts it without a scene.
    Echo::installHooks();
}

bool SceneFishing::initGame() {
    DataModel* data = DataModel::getDataModel();
    Echo::getInstance()->checkOfflineCharging();

    engine::RefPtr<engine::Layer> game = engine::Layer::create();
    engine::RefPtr<engine::Layer> ui = engine::Layer::create();
    if (!game || !ui) {
        return false;
    }
    layerGame = game.get();
    layerUI = ui.get();
    addChild(game);
    addChild(ui);

    engine::TextureCache::getInstance()->removeTextureForKey("loading_circle.png");
    engine::TextureCache::getInstance()->removeTextureForKey("splash_en.jpg");
    static const char* const kSheets[] = {
        "fish/fish_list.plist",
        "ui/ui_list.plist",
        "shop/store_list.plist",
        "shop/shop_list.plist",
        "indicator/indicator_list.plist",
        "vsplesk/vsplesk_list.plist",
        "echo/echo.plist",
        "collections/collections.plist",
        "daily_bonus/daily_bonus.plist",
    };
    for (const char* sheet : kSheets) {
        if (!engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet)) {
            engine::log("SceneFishing: sheet %s could not be loaded", sheet);
        }
    }

    if (engine::RefPtr<LayerBackground> background =
            LayerBackground::create(data->getCurrentFisher()->idLoc)) {
        layerBackground = background.get();
        layerBackground->setKeyReceivers(
            [this](engine::EventKeyboard::KeyCode key, engine::Event* event) { onKeyPressed(key, event); },
            [this](engine::EventKeyboard::KeyCode key, engine::Event* event) { onKeyReleased(key, event); });
        layerGame->addChild(background, 1);
    }
    if (engine::RefPtr<LayerTarget> target = LayerTarget::create()) {
        layerTarget = target.get();
        layerTarget->setVisible(false);
        layerGame->addChild(target, 4);
    }
    refreshWaterside();

    engine::RefPtr<LayerRod> rod = LayerRod::create();
    if (rod) {
        layerRod = rod.get();
        const float h = layerRod->getLineAttachmentPoint().y;
        if (engine::RefPtr<LayerBobber> bobber = LayerBobber::create(_vector3(0.0f, 0.0f, 1.5f * h))) {
            layerBobber = bobber.get();
            layerGame->addChild(bobber, 2);
        }
    }
    if (engine::RefPtr<LayerWaterSplash> splash = LayerWaterSplash::create()) {
        layerWaterSplash = splash.get();
        layerGame->addChild(splash, 3);
    }
    if (rod) {
        const _vector2 floatPoint =
            layerBobber != nullptr ? layerBobber->getLineAttachmentPoint2() : _vector2();
        if (engine::RefPtr<LayerLine> line =
                LayerLine::create(0, floatPoint, layerRod->getLineAttachmentPoint2())) {
            layerLine = line.get();
            layerGame->addChild(line, 5);
        }
        layerRod->setLayerLine(layerLine);
        layerRod->setLayerBobber(layerBobber);
        layerGame->addChild(rod, 7);
    }

    if (engine::RefPtr<LayerCatching> catching = LayerCatching::create()) {
        layerCatching = catching.get();
        layerCatching->setVisible(false);
        layerUI->addChild(catching);
    }
    if (engine::RefPtr<LayerIndicators> indicators = LayerIndicators::create()) {
        layerIndicators = indicators.get();
        addChild(indicators);
    }
    if (engine::RefPtr<LayerBotMenu> menu = LayerBotMenu::create()) {
        layerBotMenu = menu.get();
        layerUI->addChild(menu);
    }
    if (engine::RefPtr<LayerLeftMenu> menu = LayerLeftMenu::create()) {
        layerLeftMenu = menu.get();
        layerUI->addChild(menu);
    }
    if (engine::RefPtr<LayerRightMenu> menu = LayerRightMenu::create()) {
        layerRightMenu = menu.get();
        layerUI->addChild(menu);
    }
    if (engine::RefPtr<LayerEcho> echo = LayerEcho::create()) {
        layerEcho = echo.get();
        layerUI->addChild(echo);
    }
    setOrderLineBoat(true);
    return true;
}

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
    gaAgregateCounter::getInstance();
}

// --- State machine -----------------------------------------------------------------------------------------

void SceneFishing::setState(stateFishing newState) {
    state = newState;
    stateTicks = 0;
    if (GameEvents::get().stateChanged) {
        GameEvents::get().stateChanged(getStateFishingName(newState), static_cast<int>(newState));
    }
}

void SceneFishing::update(float dt) {
    TarvoAdsManager::getInstance()->update(dt);
    switch (state) {
        case ST_LOADING:
            updateLoading(dt);
            break;
        case ST_START:
            updateStart(dt);
            break;
        case ST_TARGET:
            updateTarget(dt);
            break;
        case ST_SWING:
            updateSwing(dt);
            break;
        case ST_CAST:
            updateCast(dt);
            break;
        case ST_PULL:
            updatePull(dt);
            break;
        case ST_WAIT:
            updateWait(dt);
            break;
        case ST_NIBBLE:
            updateNibble(dt);
            break;
        case ST_ANGLING:
            updateAngling(dt);
            break;
        case ST_CATCH:
            updateCatch(dt);
            break;
        case ST_LOST:
            updateLost(dt);
            break;
        case ST_ACHIEVEMENT:
            setState(ST_START);
            return;
        case ST_OPEN_BOX:
            updateOpenBox(dt);
            break;
        case ST_SHOP:
            updateShop(dt);
            break;
        case ST_RECORDS:
            updateRecords(dt);
            break;
        case ST_OPTIONS:
            updateOptions(dt);
            break;
        case ST_ABOUT:
            updateAbout(dt);
            break;
        case ST_QUEST:
            updateQuest(dt);
            break;
        case ST_OPEN_LEVEL:
            updateOpenLevel(dt);
            break;
        case ST_WARNING:
            updateWarning(dt);
            break;
        case ST_CHECK_TOOLS:
            updateCheckTools(dt);
            break;
        case ST_ECHO_DIALOG:
            updateEchoDialog(dt);
            break;
        case ST_COLLECTIONS:
            updateCollections(dt);
            break;
        case ST_BONUS:
            updateBonus(dt);
            break;
        case ST_PROBABILITY:
            updateProbability(dt);
            break;
    }
    if (state != ST_LOADING && state != ST_START) {
        updateSoundFX(dt);
    }
}

void SceneFishing::updateLoading(float /*dt*/) {
    if (stateTicks != 0) {
        return;
    }
    GooglePlayGameServices::gameServicesSignIn();
    gaTimers::gaStartTimer("LEVELUP");
    setState(ST_START);
}

void SceneFishing::updateStart(float dt) {
    enableTargetFishing();
    const bool backgroundLoaded = layerBackground == nullptr || layerBackground->isLoaded();
    if (stateTicks == 0) {
        Echo* echo = Echo::getInstance();
        echo->castInProgress = false;
        echo->consumeCharge = true;
        if (layerEcho != nullptr) {
            layerEcho->show();
        }
        if (layerLeftMenu != nullptr) {
            layerLeftMenu->checkQuestComplete();
        }
        gaLogScreen(GA_IDLE);
        fishGone = false;
        if (layerBackground != nullptr) {
            layerBackground->setVisible(true);
        }
        if (layerTarget != nullptr) {
            layerTarget->setVisible(false);
        }
        if (layerBoat != nullptr) {
            layerBoat->setVisible(true);
        }
        if (layerCatching != nullptr) {
            layerCatching->hide();
            layerCatching->setVisible(false);
            layerCatching->setTouchListenerEnabled(false);
        }
        if (layerIndicators != nullptr) {
            layerIndicators->setVisible(true);
        }
        if (layerLine != nullptr) {
            layerLine->setVisible(true);
        }
        if (layerRod != nullptr) {
            layerRod->setVisible(missingTackle != 0);
            layerRod->setAccelerationListenerEnabled(false);
            layerRod->resetAccelerator();
            if (layerBobber != nullptr) {
                _vector3 hand = layerRod->getHandPosition();
                hand.x *= 2.0f;
                layerBobber->setPositionBobber(hand, true);
                layerBobber->setVisible(true);
            }
        }
        if (layerBotMenu != nullptr) {
            layerBotMenu->show();
        }
        if (layerLeftMenu != nullptr) {
            layerLeftMenu->show();
        }
        if (layerRightMenu != nullptr) {
            layerRightMenu->show();
        }
        playLevelMusic();
        if (layerIndicators != nullptr) {
            layerIndicators->refresh();
        }
        setVisualSelectorVisible(false);
        if (!backgroundLoaded) {
            getEventDispatcher().setEnabled(false);
        }
        if (startTutorialAgain) {
            scheduleOnce(
                [this](float) {
                    startTutorialAgain = false;
                    if (layerBotMenu != nullptr) {
                        layerBotMenu->reloadBotMenu();
                    }
                },
                0.2f, "startTutorialAgain");
        }
        stateTicks = 1;
        return;
    }
    if (!backgroundLoaded) {
        return;
    }
    getEventDispatcher().setEnabled(true);
    if (stateTicks == 1) {
        if (layerRod == nullptr || layerRod->updateToZero(dt)) {
            stateTicks = 2;
        }
        return;
    }
    if (layerRod != nullptr) {
        layerRod->reset();
        layerRod->update(dt, true, true, 0.0f);
    }
    const int counted = stateTicks++;
    if (!toolsChecked && counted < kToolsCheckFrame) {
        return;
    }
    // A complete tackle goes straight to aiming, without the check.
    if (enableTargetFishing()) {
        setState(ST_TARGET);
        return;
    }
    if (!toolsChecked) {
        setState(ST_CHECK_TOOLS);
    }
    setVisualSelectorVisible(true);
}

void SceneFishing::updateTarget(float dt) {
    const std::pair<int, int> reward = TarvoAdsManager::getInstance()->checkReward();
    if (reward.first != 0 || reward.second != 0) {
        if (engine::RefPtr<TarvoAdsRewardedDialog> dialog = TarvoAdsRewardedDialog::create(reward)) {
            if (layerRightMenu != nullptr) {
                layerRightMenu->check_rewarded_button_state(false);
            }
            dialog->showDialod();
            return;
        }
    }
    if (layerRightMenu != nullptr) {
        layerRightMenu->check_rewarded_button_state(true);
    }
    if (stateTicks == 0) {
        if (layerRod != nullptr) {
            layerRod->setAccelerationListenerEnabled(false);
        }
        if (layerTarget != nullptr) {
            layerTarget->setVisible(true);
            setTargetListeners(true);
            layerTarget->resetCompleted();
        }
        setAimToDefault();
        if (layerMovie == nullptr) {
            if (engine::RefPtr<LayerMovie> movie = LayerMovie::create(MOVIE_CAST)) {
                layerMovie = movie.get();
                layerUI->addChild(movie);
            }
        } else {
            engine::log("SceneFishing::updateTarget: a movie layer exists already");
        }
        setVisualSelectorVisible(true);
        stateTicks = 1;
        return;
    }
    if (layerTarget != nullptr) {
        layerTarget->update(dt);
    }
    if (layerRod != nullptr) {
        layerRod->update(dt, true, true, 0.0f);
    }
    const bool movieTouched = layerMovie != nullptr && layerMovie->isTouched();
    if ((layerTarget != nullptr && layerTarget->isCompleted()) || movieTouched) {
        if (layerMovie != nullptr) {
            layerMovie->resetTouched();
        }
        if (layerTarget != nullptr) {
            layerTarget->setVisible(false);
        }
        setTargetListeners(false);
        if (layerBotMenu != nullptr) {
            layerBotMenu->hide();
        }
        if (layerLeftMenu != nullptr) {
            layerLeftMenu->hide();
        }
        if (layerRightMenu != nullptr) {
            layerRightMenu->hideBonus();
        }
        removeMovie();
        setVisualSelectorVisible(false);
        setState(ST_SWING);
    }
}

void SceneFishing::updateSwing(float dt) {
    if (stateTicks == 0) {
        Echo::getInstance()->castInProgress = true;
        if (layerEcho != nullptr) {
            layerEcho->hide(true);
        }
        toolsChecked = false;
        if (layerBobber != nullptr) {
            layerBobber->setVisible(true);
            if (layerTarget != nullptr) {
                layerBobber->setTargetBobberSreenPos(layerTarget->getTarget());
            }
        }
        stateTicks = 1;
        swingSoundIndex = (swingSoundIndex + 1) % 3;
        TarvoSound::play_effect(kWhooshBySwing[swingSoundIndex], false);
    }
    if (layerRod == nullptr || layerRod->updateSwing(dt)) {
        setState(ST_CAST);
    }
}

void SceneFishing::updateCast(float dt) {
    if (stateTicks == 0) {
        gaAgregateCounter::getInstance()->addCast();
        stateTicks = 1;
    }
    const _vector3 landing = layerBobber != nullptr ? layerBobber->getLandingPoint() : _vector3();
    if (layerRod == nullptr || layerRod->updateCast(dt, landing)) {
        TarvoSound::play_effect(EFFECT_WATER_1, false);
        setState(ST_WAIT);
    }
}

void SceneFishing::updatePull(float dt) {
    if (stateTicks == 0) {
        if (layerRod == nullptr) {
            stateTicks = 1;
            return;
        }
        layerRod->setAccelerationListenerEnabled(false);
        if (layerRod->updateSwing(dt)) {
            stateTicks = 1;
        }
        return;
    }
    setState(ST_START);
}

void SceneFishing::updateWait(float dt) {
    if (stateTicks == 0) {
        gaLogScreen(GA_CATCHING_WAIT);
        if (layerRod != nullptr) {
            layerRod->resetAccelerator();
            if (!layerRod->isAccelerationListenerEnabled()) {
                layerRod->setAccelerationListenerEnabled(true);
            }
        }
        currentFish.reset();
        const EchoBonus bonus = Echo::getInstance()->getRealCurrentBonus();
        currentFish = DataModel::getDataModel()->biteFish(bonus);
        if (currentFish) {
            BiteBehaviour::GetInstance().SetFishId(currentFish->idFish);
        }
        addButtonPull();
        const long r1 = GameRandom::next();
        const long r2 = GameRandom::next();
        const long r3 = GameRandom::next();
        const long r4 = GameRandom::next();
        waitTime = 12.0f + static_cast<float>(r1 % 8) + 0.01f * static_cast<float>(r2 % 100);
        nibbleTime = 20.0f + static_cast<float>(r3 % 10) + 0.01f * static_cast<float>(r4 % 100);
        if (Echo::getInstance()->getRealCurrentBonus() == ECHO_BONUS_MANY_FISH) {
            waitTime -= 10.0f;
        }
        biteCountdown = waitTime;
        if (currentFish) {
            biteCountdown += calculatePenaltyTime();
        }
        if (fishGone) {
            biteCountdown = kNoBiteCountdown;
        }
        stateTicks = 1;
    }
    if (layerRod != nullptr) {
        layerRod->updateWait(dt);
    }
    if (!currentFish) {
        return;
    }
    biteCountdown -= dt;
    if (biteCountdown <= kDipBefore && layerBobber != nullptr) {
        layerBobber->baitDowm(kDipDuration);
    }
    if (biteCountdown <= 0.0f) {
        setState(ST_NIBBLE);
    }
}

void SceneFishing::updateNibble(float dt) {
    if (stateTicks == 0) {
        BiteBehaviour::GetInstance().SetFishId(0);
        nibbleCountdown = nibbleTime;
        if (layerMovie == nullptr) {
            if (engine::RefPtr<LayerMovie> movie = LayerMovie::create(MOVIE_ON_HOOK)) {
                layerMovie = movie.get();
                layerUI->addChild(movie);
            }
        } else {
            engine::log("SceneFishing::updateNibble: a movie layer exists already");
        }
        Vibrator::vibrate(kVibrateMilliseconds);
        TarvoSound::play_effect(EFFECT_BELL, false);
        bellTimer = kBellPeriod;
        DataModel::getDataModel()->spendCurrentBait();
        if (layerBotMenu != nullptr) {
            layerBotMenu->reloadBotMenu();
        }
        stateTicks = 1;
        return;
    }
    bellTimer -= dt;
    if (bellTimer < 0.0f) {
        Vibrator::vibrate(kVibrateMilliseconds);
        // The bell's flag stays set after a one-shot start; clear it so the bell rings again.
        TarvoSound::stop_effect(EFFECT_BELL);
        TarvoSound::play_effect(EFFECT_BELL, false);
        bellTimer = kBellPeriod;
    }
    const bool struck = layerRod != nullptr && layerRod->updateNibble(dt);
    const bool movieTouched = layerMovie != nullptr && layerMovie->isTouched();
    if (struck || movieTouched) {
        if (layerMovie != nullptr) {
            layerMovie->resetTouched();
        }
        removeMovie();
        setState(ST_ANGLING);
    }
    nibbleCountdown -= dt;
    if (nibbleCountdown <= 0.0f) {
        if (layerRod != nullptr) {
            layerRod->setAccelerationListenerEnabled(false);
        }
        removeButtonPull();
        removeMovie();
        fishGone = true;
        setState(ST_WAIT);
    }
}

void SceneFishing::updateAngling(float dt) {
    if (stateTicks == 0) {
        if (layerEcho != nullptr) {
            layerEcho->hide(false);
        }
        gaLogScreen(GA_CATCHING_ANGLING);
        TarvoSound::stop_music();
        TarvoSound::play_music(MUSIC_ANGLING, true);
        removeButtonPull();

        DataModel* data = DataModel::getDataModel();
        AnglingSetup setup;
        if (currentFish) {
            setup.weight = static_cast<float>(currentFish->weight);
            setup.aggressiveness = static_cast<float>(currentFish->aggressive);
        }
        HookRecord hook;
        LineRecord line;
        ReelRecord reel;
        RodRecord rodRecord;
        BoatRecord boat;
        if (data->getCurrentHook(hook) > 0) {
            setup.hookLimit = hook.weightMax;
        }
        if (data->getCurrentLine(line) > 0) {
            setup.lineLimit = line.weightMax;
        }
        if (data->getCurrentReel(reel) > 0) {
            setup.reelLimit = reel.weightMax;
        }
        if (data->getCurrentRod(rodRecord) > 0) {
            setup.rodLimit = rodRecord.weightMax;
        }
        // On the shore there is no boat to overload.
        if (boatEquipped(*data, boat)) {
            setup.boatLimit = boat.weightMax;
        }
        setup.playerLevel = data->getCurrentFisher()->idFisherLevel;
        setup.spendTackle = [](AnglingTackle item) {
            DataModel* model = DataModel::getDataModel();
            switch (item) {
                case AnglingTackle::Hook:
                    model->spendCurrentHook();
                    break;
                case AnglingTackle::Line:
                    model->spendCurrentLine();
                    break;
                case AnglingTackle::Float:
                    model->spendCurrentFloat();
                    break;
                case AnglingTackle::Reel:
                    model->spendCurrentReel();
                    break;
                case AnglingTackle::Rod:
                    model->spendCurrentRod();
                    break;
            }
        };
        setup.vibrate = [](int milliseconds) { Vibrator::vibrate(milliseconds); };
        angling = Angling::create(setup);
        angling->setIndicatorAngling(layerCatching);
        angling->setReelAngling(layerCatching);
        angling->setRodAngling(layerRod);
        angling->setBobberAngling(layerBobber);
        angling->setWaterSplashAngling(layerWaterSplash);
        if (layerCatching != nullptr) {
            layerCatching->setVisible(true);
            layerCatching->setTouchListenerEnabled(true);
        }
        if (layerRightMenu != nullptr) {
            layerRightMenu->hide();
        }
        stateTicks = 1;
    }
    if (!angling) {
        return;
    }
    angling->update(dt);
    if (angling->isComplete()) {
        angling->setIndicatorAngling(nullptr);
        angling.reset();
        TarvoSound::stop_music();
        TarvoSound::play_music(MUSIC_CATCH, false);
        setState(ST_CATCH);
    } else if (angling->isFail()) {
        angling->setIndicatorAngling(nullptr);
        TarvoSound::stop_music();
        TarvoSound::play_music(MUSIC_LOST, false);
        setState(ST_LOST);
    }
}

void SceneFishing::updateCatch(float /*dt*/) {
    if (stateTicks != 0) {
        return;
    }
    stateTicks = 1;
    catchFish();
}

void SceneFishing::updateLost(float /*dt*/) {
    if (stateTicks != 0) {
        return;
    }
    stateTicks = 1;
    loseFish();
}

void SceneFishing::catchFish() {
    DataModel* data = DataModel::getDataModel();
    FishRecord* fish = currentFish.get();
    if (fish == nullptr) {
        engine::log("SceneFishing: a catch without a fish");
        setState(ST_START);
        return;
    }
    const bool item = dynamic_cast<CollectionItemRecord*>(fish) != nullptr;
    Echo::getInstance()->reset(false);
    gaLogScreen(GA_IDLE);
    gaAgregateCounter::getInstance()->addCatch();
    setAimToDefault();
    if (layerRod != nullptr) {
        layerRod->setAccelerationListenerEnabled(false);
    }

    const DialogCatch::Reward values = DialogCatch::catchReward(*fish, item);
    const int level = data->getCurrentFisher()->idFisherLevel;
    std::string catchText;
    if (!item) {
        gaLogEvent(std::string(GA_2BAIT_VALUE_) + std::to_string(level), GA_CATCHED,
                   std::to_string(fish->idBait), values.experience);
        LocationRecord location;
        if (data->getCurrentLocation(location) > 0) {
            gaLogEvent(GA_FISH_LOC, std::string(GA_FISH_CATCH_LOC_) + std::to_string(location.idLoc),
                       std::to_string(fish->idFish), 0);
        }
        catchText = DialogCatch::makeCatchText(*fish, values.silver);
    }
    GooglePlayGameServices::updateLeaderboard(fish->idFish, fish->weight);

    int bestOfSpecies = 0;
    int bestOverall = 0;
    if (item) {
        data->addLogCollectionItem(fish->idFish, 1);
    } else {
        bestOfSpecies = data->getMaxMassOfCatchedFish(fish->idFish);
        bestOverall = data->getMaxMassOfCatchedFish();
        data->addLogFish(fish->idFish, fish->weight, fish->size, fish->idBait);
        data->updateQuest(fish->idFish);
        if (layerLeftMenu != nullptr) {
            layerLeftMenu->checkQuestComplete();
        }
    }

    if (GameEvents::get().caught) {
        GameEvents::Catch caught;
        caught.fishId = fish->idFish;
        caught.weight = fish->weight;
        caught.size = fish->size;
        caught.silver = values.silver;
        caught.experience = values.experience;
        caught.stars = values.stars;
        caught.collectionItem = item;
        GameEvents::get().caught(caught);
    }

    engine::RefPtr<DialogCatch> dialog = DialogCatch::create(
        fish->idFish, fish->imgFile, values.pictureScale, values.experience, values.silver, fish->name,
        catchText, fish->info, values.stars, item, fish->weight, bestOfSpecies, bestOverall);
    if (dialog) {
        dialog->setBaitId(fish->idBait);
        showDialod(dialog.get(), 0);
        return;
    }
    // Without the dialog the reward is taken in silver at once, so the player is never stuck here.
    engine::log("SceneFishing: the catch dialog could not be made; the catch pays silver");
    data->addSilver(values.silver);
    const int before = data->getCurrentFisher()->idFisherLevel;
    data->addExperience(values.experience);
    const int after = data->getCurrentFisher()->idFisherLevel;
    if (after != before) {
        data->addGold(after * 10);
        setState(ST_OPEN_LEVEL);
    } else {
        setState(ST_START);
    }
    if (layerIndicators != nullptr) {
        layerIndicators->refresh();
    }
}

void SceneFishing::loseFish() {
    DataModel* data = DataModel::getDataModel();
    Echo::getInstance()->reset(false);
    gaLogScreen(GA_IDLE);
    setAimToDefault();
    if (layerRod != nullptr) {
        layerRod->setAccelerationListenerEnabled(false);
    }
    const int messageId = angling ? angling->getMessageId() : 0;
    angling.reset();
    const std::string message = messageId > 0 ? text(messageId) : std::string();

    FishRecord* fish = currentFish.get();
    const bool item = dynamic_cast<CollectionItemRecord*>(fish) != nullptr;
    const int level = data->getCurrentFisher()->idFisherLevel;
    gaLogEvent(std::string(GA_2BAIT_VALUE_) + std::to_string(level), GA_LOST,
               std::to_string(fish != nullptr ? fish->idBait : 0), 0);

    const std::string body = fish != nullptr ? DialogLost::makeLostText(*fish, item, messageId) : message;

    if (GameEvents::get().lost) {
        GameEvents::get().lost(fish != nullptr ? fish->idFish : 0, DialogLost::brokenName(messageId));
    }
    if (layerBotMenu != nullptr) {
        layerBotMenu->reloadBotMenu();
    }
    if (engine::RefPtr<DialogLost> dialog = DialogLost::create(text(36), body)) {
        showDialod(dialog.get(), 0);
        return;
    }
    engine::log("SceneFishing: the loss dialog could not be made");
    setState(ST_START);
}

// --- Screens -----------------------------------------------------------------------------------------------

void SceneFishing::hideMenus() {
    if (layerBotMenu != nullptr) {
        layerBotMenu->hide();
    }
    if (layerLeftMenu != nullptr) {
        layerLeftMenu->hide();
    }
    if (layerRightMenu != nullptr) {
        layerRightMenu->hide();
    }
    if (layerEcho != nullptr) {
        layerEcho->hide(false);
    }
}

void SceneFishing::leaveCast() {
    Echo::getInstance()->consumeCharge = false;
    removeMovie();
    if (layerTarget != nullptr) {
        layerTarget->setVisible(false);
    }
    setTargetListeners(false);
    hideMenus();
}

void SceneFishing::showMessage(int titleId, const std::string& body, const char* tag, bool secondFlag) {
    DialogMessage::messageBox(
        text(titleId), body, tag, ST_START,
        secondFlag ? DialogMessage::Button::PrivacyPolicy : DialogMessage::Button::Close);
}

void SceneFishing::updateOpenBox(float /*dt*/) {
    if (stateTicks != 0) {
        return;
    }
    Echo::getInstance()->consumeCharge = false;
    if (layerTarget != nullptr) {
        removeMovie();
        if (layerRod != nullptr) {
            layerRod->setVisible(false);
        }
        if (layerLine != nullptr) {
            layerLine->setVisible(false);
        }
        layerTarget->setVisible(false);
        setTargetListeners(false);
    }
    hideMenus();
    stateTicks = 1;
}

void SceneFishing::updateShop(float /*dt*/) {
    if (stateTicks != 0) {
        return;
    }
    hideMenus();
    stateTicks = 1;
}

void SceneFishing::updateRecords(float /*dt*/) {
    if (stateTicks != 0) {
        return;
    }
    leaveCast();
    gaLogScreen(GA_RECORDS);
    stateTicks = 1;
}

void SceneFishing::updateOptions(float /*dt*/) {
    if (stateTicks != 0) {
        return;
    }
    leaveCast();
    stateTicks = 1;
}

void SceneFishing::updateAbout(float /*dt*/) {
    if (stateTicks != 0) {
        return;
    }
    leaveCast();
    const std::string body = text(87) + "\n" + text(88) + " " + kVersionText + "\n" + text(89);
    showMessage(6, body, "about", true);
    stateTicks = 1;
}

void SceneFishing::updateQuest(float /*dt*/) {
    if (stateTicks != 0) {
        return;
    }
    leaveCast();
    gaLogScreen(GA_QUESTS);
    stateTicks = 1;
}

void SceneFishing::updateOpenLevel(float /*dt*/) {
    if (stateTicks != 0) {
        return;
    }
    leaveCast();
    const int level = DataModel::getDataModel()->getCurrentFisher()->idFisherLevel;
    const std::string body = text(102) + " " + std::to_string(level) + ".\n" + text(103);
    showMessage(101, body, "levelup", false);
    stateTicks = 1;
}

void SceneFishing::updateWarning(float /*dt*/) {
    stateTicks = 1;
}

void SceneFishing::updateCheckTools(float /*dt*/) {
    if (toolsChecked) {
        setState(ST_START);
        return;
    }
    toolsChecked = true;
    if (enableTargetFishing()) {
        setState(ST_START);
        return;
    }
    setWarning(text(105) + "\n" + text(kMissingTackleText[static_cast<std::size_t>(missingTackle)]));
}

void SceneFishing::updateEchoDialog(float /*dt*/) {
    if (stateTicks != 0) {
        return;
    }
    Echo::getInstance()->consumeCharge = false;
    if (layerEcho != nullptr) {
        layerEcho->hide(false);
    }
    if (engine::RefPtr<EchoDialog> dialog = EchoDialog::create()) {
        showDialod(dialog.get(), 0);
    }
    stateTicks = 1;
}

void SceneFishing::updateCollections(float /*dt*/) {
    if (stateTicks != 0) {
        return;
    }
    leaveCast();
    stateTicks = 1;
}

void SceneFishing::updateBonus(float /*dt*/) {
    if (stateTicks != 0) {
        return;
    }
    leaveCast();
    stateTicks = 1;
}

void SceneFishing::updateProbability(float /*dt*/) {
    if (stateTicks != 0) {
        return;
    }
    leaveCast();
    stateTicks = 1;
}

// --- Tackle, penalties, buttons ----------------------------------------------------------------------------

bool SceneFishing::enableTargetFishing() {
    DataModel* data = DataModel::getDataModel();
    RodRecord rod;
    ReelRecord reel;
    LineRecord line;
    FloatRecord floatRecord;
    HookRecord hook;
    BaitRecord bait;
    const bool present[6] = {
        data->getCurrentRod(rod) >= 1,   data->getCurrentReel(reel) >= 1,
        data->getCurrentLine(line) >= 1, data->getCurrentFloat(floatRecord) >= 1,
        data->getCurrentHook(hook) >= 1, data->getCurrentBait(bait) >= 1,
    };
    if (layerRod != nullptr) {
        layerRod->setVisible(present[0]);
    }
    for (int i = 0; i < 6; ++i) {
        if (!present[i]) {
            missingTackle = i;
            return false;
        }
    }
    missingTackle = -1;
    return true;
}

float SceneFishing::calculatePenaltyTime() {
    if (!currentFish) {
        return 0.0f;
    }
    DataModel* data = DataModel::getDataModel();
    HookRecord hook;
    LineRecord line;
    FloatRecord floatRecord;
    data->getCurrentHook(hook);
    data->getCurrentLine(line);
    data->getCurrentFloat(floatRecord);
    float penalty = 0.0f;
    const int weight = currentFish->weight;
    for (int minimum : {hook.weightMin, line.weightMin, floatRecord.weightMin}) {
        if (weight < minimum) {
            penalty += kPenaltySeconds;
        }
    }
    if (currentFish->weight > floatRecord.weightMax) {
        penaltyWeight(0.2f);
        penalty += kPenaltySeconds;
    }
    // On the shore there is no boat, so nothing is too heavy for it.
    BoatRecord boat;
    if (boatEquipped(*data, boat) && currentFish->weight > boat.weightMax) {
        penaltyWeight(0.5f);
        penalty += kPenaltySeconds;
    }
    return penalty;
}

void SceneFishing::penaltyWeight(float share) {
    if (share < 0.0f || share > 1.0f) {
        engine::log("Error. Invalid value penalty!");
    }
    if (!currentFish) {
        return;
    }
    FishRecord& fish = *currentFish;
    fish.weight = static_cast<int>(static_cast<float>(fish.weightMin) +
                                   (1.0f - share) * static_cast<float>(fish.weight - fish.weightMin));
    fish.size = static_cast<int>(static_cast<float>(fish.sizeMin) +
                                 (1.0f - share) * static_cast<float>(fish.size - fish.sizeMin));
}

void SceneFishing::addButtonPull() {
    if (layerUI == nullptr) {
        return;
    }
    layerUI->removeChildByTag(kTagButtonPull, true);
    engine::RefPtr<engine::Menu> menu = engine::Menu::create();
    if (!menu) {
        return;
    }
    menu->setPosition(0.0f, 0.0f);
    engine::RefPtr<engine::MenuItemImage> button = engine::MenuItemImage::create(
        "button_cross.png", "button_cross.png", [this](engine::Ref* sender) { onButtonPull(sender); });
    if (button) {
        const engine::Size win = winSize();
        const engine::Size picture = button->getContentSize();
        if (picture.height > 0.0f) {
            const float s = (win.height / 18.0f) / picture.height;
            button->setScale(s);
            button->setPosition(win.width - 0.9f * s * picture.width, 0.9f * s * picture.height);
        }
        menu->addChild(button);
    }
    layerUI->addChild(menu, 0, kTagButtonPull);
}

void SceneFishing::removeButtonPull() {
    if (layerUI != nullptr) {
        layerUI->removeChildByTag(kTagButtonPull, true);
    }
}

void SceneFishing::onButtonPull(engine::Ref* /*sender*/) {
    TarvoSound::play_effect(EFFECT_TAP, false);
    removeButtonPull();
    removeMovie();
    setState(ST_PULL);
}

void SceneFishing::setWarning(const std::string& warningText) {
    setState(ST_WARNING);
    DialogMessage::messageBox(text(104), warningText, "warning", ST_START, DialogMessage::Button::Close);
    if (GameEvents::get().warning) {
        GameEvents::get().warning(warningText);
    }
}

void SceneFishing::removeMovie() {
    if (layerMovie == nullptr) {
        return;
    }
    if (layerUI != nullptr) {
        layerUI->removeChild(layerMovie, true);
    }
    layerMovie = nullptr;
}

void SceneFishing::refreshWaterside() {
    const engine::Size win = winSize();
    const int boatId = DataModel::getDataModel()->getCurrentFisher()->idBoat;
    const engine::Rect shore(0.08f * win.width, 0.2f * win.height, 0.84f * win.width,
                             0.4f * win.height - 0.2f * win.height);
    if (boatId <= -1) {
        if (layerBoat != nullptr) {
            layerGame->removeChild(layerBoat, true);
            layerBoat = nullptr;
        }
        if (layerTarget != nullptr) {
            layerTarget->setArea(shore);
        }
        return;
    }
    if (layerBoat == nullptr && layerGame != nullptr) {
        if (engine::RefPtr<LayerBoat> boat = LayerBoat::create(boatId)) {
            layerBoat = boat.get();
            layerGame->addChild(boat, lineBelowBoat ? 6 : 5);
        }
    }
    if (layerBoat == nullptr) {
        // A boat id with no boat row: the player fishes from the shore.
        if (layerTarget != nullptr) {
            layerTarget->setArea(shore);
        }
        return;
    }
    const float side = layerBoat->getSideHeight();
    if (0.7f * side > 0.2f * win.height && layerTarget != nullptr) {
        layerTarget->setArea(
            engine::Rect(0.08f * win.width, 0.7f * side, 0.84f * win.width, 0.4f * win.height - 0.7f * side));
    }
}

bool SceneFishing::reloadAfterShop() {
    if (layerBackground != nullptr && !layerBackground->reloadLocation()) {
        return false;
    }
    if (layerBoat != nullptr && !layerBoat->reloadBoat()) {
        return false;
    }
    if (layerBotMenu != nullptr) {
        layerBotMenu->reloadBotMenu();
    }
    if (layerLeftMenu != nullptr) {
        layerLeftMenu->reloadLeftMenu();
    }
    if (layerBobber != nullptr && !layerBobber->reloadBobber()) {
        return false;
    }
    if (layerRod != nullptr && !layerRod->reloadRod()) {
        return false;
    }
    refreshWaterside();
    reloadRightMenu();
    return true;
}

void SceneFishing::reloadRightMenu() {
    if (layerRightMenu != nullptr) {
        layerRightMenu->reloadRightMenu();
    }
}

void SceneFishing::setOrderLineBoat(bool lineBelow) {
    lineBelowBoat = lineBelow;
    if (layerGame == nullptr) {
        return;
    }
    const auto order = [this](engine::Node* node, int z) {
        if (node != nullptr && node->getParent() == layerGame) {
            layerGame->reorderChild(node, z);
        }
    };
    order(layerBackground, 1);
    order(layerBobber, 2);
    order(layerWaterSplash, 3);
    order(layerTarget, 4);
    order(layerBoat, lineBelow ? 6 : 5);
    order(layerLine, lineBelow ? 5 : 6);
    order(layerRod, 7);
}

int SceneFishing::getSeasonLevelForLocation(int idLoc) {
    if (idLoc < 2 || idLoc > 14) {
        return 0;
    }
    return kSeasonByLocation[static_cast<std::size_t>(idLoc - 2)];
}

int SceneFishing::getMusicTrackForLocation(int idLoc) {
    return (idLoc >= 2 && idLoc <= 14) ? idLoc - 1 : 0;
}

int SceneFishing::getSeasonLevel() {
    return getSeasonLevelForLocation(DataModel::getDataModel()->getCurrentFisher()->idLoc);
}

void SceneFishing::playLevelMusic() {
    const int idLoc = DataModel::getDataModel()->getCurrentFisher()->idLoc;
    TarvoSound::play_music(static_cast<MusicFileId>(getMusicTrackForLocation(idLoc)), true);
    TarvoSound::play_effect(EFFECT_RIVER_LOOP, true);
    if (getSeasonLevelForLocation(idLoc) != kWinter) {
        TarvoSound::play_effect(EFFECT_BIRDS_LOOP, true);
    }
}

void SceneFishing::updateSoundFX(float dt) {
    const float c = 1.0f + 0.01f * static_cast<float>(GameRandom::next() % 100);
    const int season = getSeasonLevel();
    for (std::size_t i = 0; i < kAmbientTimers.size(); ++i) {
        const AmbientTimer& timer = kAmbientTimers[i];
        const bool runs = timer.gate == SeasonGate::Always ||
                          (timer.gate == SeasonGate::NotWinter && season != kWinter) ||
                          (timer.gate == SeasonGate::Spring && season == kSpring);
        if (!runs) {
            continue;
        }
        ambientTimers[i] -= dt;
        if (ambientTimers[i] < 0.0f) {
            ambientTimers[i] = c * timer.period;
            const EffectFileId effect =
                timer.effects[static_cast<std::size_t>(GameRandom::next() % timer.effectCount)];
            // One-shot effects keep their flag; clear it so the same sound can come again.
            TarvoSound::stop_effect(effect);
            TarvoSound::play_effect(effect, false);
        }
    }
}

float SceneFishing::getAmbientTimer(int index) {
    if (index < 0 || index >= static_cast<int>(ambientTimers.size())) {
        return 0.0f;
    }
    return ambientTimers[static_cast<std::size_t>(index)];
}

_vector3 SceneFishing::getPosBobber() {
    return layerBobber != nullptr ? layerBobber->getLineAttachmentPoint() : _vector3();
}

void SceneFishing::setCurrentFish(std::unique_ptr<FishRecord> fish) {
    currentFish = std::move(fish);
}

int SceneFishing::getBaitSpentId() {
    return currentFish ? currentFish->idBait : 0;
}

void SceneFishing::unlockLevelAchievements(int level) {
    int count = 0;
    for (int threshold : kAchievementLevels) {
        if (level >= threshold) {
            ++count;
        }
    }
    if (count == 0) {
        return;
    }
    for (int i = 1; i <= count; ++i) {
        GooglePlayGameServices::unlockAchievement(i);
    }
    TarvoSound::play_effect(EFFECT_ACHIEVEMENT, false);
}

void SceneFishing::closeApp() {
    engine::Director::getInstance()->end();
}

void SceneFishing::showDialod(LayerDialog* dialog, int tag) {
    if (dialog != nullptr) {
        dialog->showDialodIn(this, tag);
    }
}

DialogExitConfirm* SceneFishing::getExitDialog() const {
    return dynamic_cast<DialogExitConfirm*>(getChildByTag(kTagExitDialog));
}

// --- Keys --------------------------------------------------------------------------------------------------

void SceneFishing::onKeyPressed(engine::EventKeyboard::KeyCode /*keyCode*/, engine::Event* /*event*/) {}

void SceneFishing::onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) {
    if (event != nullptr) {
        event->stopPropagation();
    }
    if (keyCode != engine::EventKeyboard::KeyCode::KEY_BACK) {
        return;
    }
    if (state == ST_START || state == ST_TARGET) {
        if (DialogExitConfirm* open = getExitDialog()) {
            open->onKeyReleased(keyCode, event);
            return;
        }
        engine::RefPtr<DialogExitConfirm> dialog = DialogExitConfirm::create();
        if (!dialog) {
            return;
        }
        showDialod(dialog.get(), kTagExitDialog);
        if (gaAgregateCounter* counter = gaAgregateCounter::peekInstance()) {
            const FisherRecord* fisher = DataModel::getDataModel()->getCurrentFisher();
            gaLogEvent(GA_GAME_STAT_REPORT, GA_SILVER_HAVE, gaGetCoinsCountBy500(fisher->silver), 0);
            gaLogEvent(GA_GAME_STAT_REPORT, GA_GOLD_HAVE, gaGetCoinsCountBy500(fisher->gold), 0);
            gaLogEvent(GA_GAME_STAT_REPORT, GA_FISHER_LEVEL, std::to_string(fisher->idFisherLevel), 0);
            counter->report();
        }
        return;
    }
    if (state == ST_WAIT) {
        onButtonPull(nullptr);
    }
}

// --- Small helpers -----------------------------------------------------------------------------------------

void SceneFishing::setTargetListeners(bool enabled) {
    if (layerTarget != nullptr) {
        layerTarget->setTouchListenerEnabled(enabled);
        layerTarget->setAccelerationListenerEnabled(enabled);
    }
}

void SceneFishing::setVisualSelectorVisible(bool visible) {
    if (engine::Node* selector = getChildByName(kVisualSelector)) {
        selector->setVisible(visible);
    }
}

void SceneFishing::setAimToDefault() {
    if (layerTarget != nullptr) {
        const engine::Size win = winSize();
        layerTarget->setTarget(engine::Vec2(kAimX * win.width, kAimY * win.height));
    }
}
