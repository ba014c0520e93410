/*
 * Drives the start of the game from a repeating check, not from the load callbacks. init builds
 * the picture, the texts and input listeners that stay off. Once the enter transition is over, the
 * checks wait for the game data, start the loads and then wait until every flag is set. After that
 * they stop, the fishing scene is built, input is switched on, and a touch or key hands the scene
 * to a fade. Load callbacks only set flags, so the next check, not the last callback, brings up
 * the prompt. The check counter and the loading mark are static and outlive the layer.
 */
#include "game/shell/SplashScreen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/gfx/LabelTTF.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture2D.h"
#include "engine/gfx/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "game/data/DataModel.h"
#include "game/fishing/SceneFishing.h"
#include "game/shell/FontManager.h"
#include "game/shell/Helpers.h"
#include "game/shell/Lang.h"
#include "game/shell/ScreenSheets.h"
#include "game/shell/TarvoSound.h"

int SplashScreen::checkCounter = 0;
bool SplashScreen::loadingStarted = false;

namespace {

// The sheets' textures the lake needs and the flag (1-based) each completion sets; the location sheet comes
// first and sets flag 7, the sheet of the boat in use flag 4. The screens' own sheets (daily bonus, shop,
// store, collections) load when they open (ScreenSheets).
struct SheetLoad {
    const char* texture;
    int flag;
};

// Flags 1, 2, 3, 5, 6 and 8 here, with 4 and 7 below, fill the kFlagCount = 8 entries. A further
// sheet needs a number of its own and a larger kFlagCount, because setFlag indexes the array
// directly.
constexpr SheetLoad kSheetLoads[] = {
    {"fish/fish_list.webp", 1},           {"ui/ui_list.webp", 2},           {"common/common_list.webp", 3},
    {"indicator/indicator_list.webp", 5}, {"vsplesk/vsplesk_list.webp", 6}, {"echo/echo.webp", 8},
};
constexpr int kBoatFlag = 4;
constexpr int kLocationFlag = 7;
constexpr int kCheckActionTag = 0x5c4ec;

}  // namespace

engine::RefPtr<engine::Scene> SplashScreen::scene() {
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    engine::RefPtr<SplashScreen> layer = create();
    if (!scene || !layer) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

engine::RefPtr<SplashScreen> SplashScreen::create() {
    return engine::createWithInit<SplashScreen>();
}

// The listener callbacks hold a bare this, so they must leave the dispatcher before the layer is
// gone.
SplashScreen::~SplashScreen() {
    removeTouchFromEventDispatcher(this);
    removeKeyboardFromEventDispatcher(this);
}

void SplashScreen::resetProcessValues() {
    checkCounter = 0;
    loadingStarted = false;
}

std::vector<std::string> SplashScreen::startTextures() {
    std::vector<std::string> textures;
    for (const SheetLoad& sheet : kSheetLoads) {
        textures.emplace_back(sheet.texture);
    }
    return textures;
}

SceneFishing* SplashScreen::getPreparedScene() const {
    return preparedScene.get();
}

bool SplashScreen::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    flags.fill(false);
    preparedScene = nullptr;

    const engine::Size size = engine::Director::getInstance()->getWinSize();
    // Text grows with the window width: a window 640 wide gives 640 * 20 / 320 = 40. The spinner's
    // size and the height of the text row derive from it.
    const float fontSize = size.width * 20.0f / 320.0f;
    const char* font = FontManager::getInstance().getTrueTypeFont();

    engine::RefPtr<engine::Sprite> background = createSprite("splash_en.jpg");
    if (!background) {
        return false;
    }
    float textureWidth = background->getContentSize().width;
    float textureHeight = background->getContentSize().height;
    if (engine::Texture2D* texture = background->getTexture()) {
        textureWidth = static_cast<float>(texture->getPixelsWide());
        textureHeight = static_cast<float>(texture->getPixelsHigh());
    }
    // The larger ratio makes the picture cover the window. A 1024x1024 texture in an 800x600
    // window gets max(0.78, 0.59) = 0.78, so the width fits and the height overflows. The test
    // avoids a division by zero.
    if (textureWidth > 0.0f && textureHeight > 0.0f) {
        background->setScale(std::max(size.width / textureWidth, size.height / textureHeight));
    }
    background->setPosition(0.5f * size.width, 0.5f * size.height);
    addChild(background);

    engine::RefPtr<engine::Sprite> spinner = createSprite("loading_circle.png");
    if (!spinner) {
        return false;
    }
    if (spinner->getContentSize().height > 0.0f) {
        spinner->setScale(0.7f * fontSize / spinner->getContentSize().height);
    }
    spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 120.0f)));
    addChild(spinner, 3, kSpinnerName);

    engine::RefPtr<engine::LabelTTF> loading =
        engine::LabelTTF::create(Lang::getStrUtf8(kTextLoading), font, fontSize, engine::Size(),
                                 engine::TextHAlignment::Center, engine::TextVAlignment::Bottom);
    engine::RefPtr<engine::LabelTTF> prompt =
        engine::LabelTTF::create(Lang::getStrUtf8(kTextPrompt), font, fontSize, engine::Size(),
                                 engine::TextHAlignment::Center, engine::TextVAlignment::Bottom);
    if (!loading || !prompt) {
        return false;
    }
    const float spinnerWidth = spinner->getContentSize().width * spinner->getScaleX();
    const float textWidth = loading->getContentSize().width;
    const float y = 0.5f * fontSize;
    loading->setVisible(true);
    loading->setPosition(0.5f * size.width + 0.6f * spinnerWidth, y);
    spinner->setPosition(loading->getPositionX() - 0.5f * textWidth - 1.2f * spinnerWidth, y);
    addChild(loading, 3, kTagLoadingText);

    prompt->setPosition(0.5f * size.width, y);
    prompt->setVisible(false);
    addChild(prompt, 3, kTagPrompt);

    const float promptWidth = prompt->getContentSize().width;
    // A prompt wider than the loading row moves to the right, and the row is centred on it. With
    // window 640, prompt 300, text 200 and spinner 28, the prompt goes to 640 - 180 = 460, the
    // group is 1.2 * 228 = 273.6 wide, the text goes to 496.8 and the spinner to 337.2.
    if (promptWidth > textWidth + spinnerWidth) {
        prompt->setPositionX(size.width - 0.6f * promptWidth);
        const float group = 1.2f * (textWidth + spinnerWidth);
        loading->setPositionX(prompt->getPositionX() + 0.5f * (group - textWidth));
        spinner->setPositionX(prompt->getPositionX() - 0.5f * (group - spinnerWidth));
    }

    setTouchBegan([this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); });
    setKeyReleased(
        [this](engine::EventKeyboard::KeyCode code, engine::Event* event) { onKeyReleased(code, event); });
    addTouchToEventDispatcher(this);
    addKeyboardToEventDispatcher(this);
    // Input stays off until showAnyKey has built the fishing scene. An earlier touch would reach
    // nextScene with nothing prepared, and that ends the engine.
    setTouchListenerEnabled(false);
    setKeyboardListenerEnabled(false);
    return true;
}

void SplashScreen::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    // The trailing wait of one round and the leading wait of the next add up, which gives 3 s
    // before the first check and 6 s between checks.
    engine::RefPtr<engine::Action> checks = engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(kCheckDelay), engine::CallFunc::create([this] { checkResourceComplete(); }),
        engine::DelayTime::create(kCheckDelay)));
    checks->setTag(kCheckActionTag);
    runAction(checks);
    // While a restore is pending the saved volumes cannot be read yet; the loading then reads them.
    volumesLoaded = DataModel::getDataModel()->isOpen();
    if (volumesLoaded) {
        TarvoSound::load_volumes();
    }
    TarvoSound::play_music(MUSIC_FISH_SUMMER, true);
}

void SplashScreen::checkResourceComplete() {
    ++checkCounter;
    DataModel* data = DataModel::getDataModel();
    // Checks 1 and 2 only wait while the data is closed; check 3 ends the restore and goes on
    // without asking isOpen. A check that finds the data open parks the counter at 5, so the next
    // one counts 6 and the forced end cannot come up any more.
    if (checkCounter == 3) {
        data->ForceFinishRestore();
    } else {
        if (!data->isOpen()) {
            return;
        }
        checkCounter = 5;
    }
    if (!volumesLoaded) {
        volumesLoaded = true;
        TarvoSound::load_volumes();
    }
    // The check that starts the loads returns at once, so the flags are first looked at one round
    // later. Data open at 3 s means a prompt at 9 s at the earliest, however fast the sheets
    // arrive.
    if (!loadingStarted) {
        loadingStarted = true;
        startLoading();
        return;
    }
    // A failed download ends the checks for good, and the prompt is then not shown.
    if (isExpansionFilesFailed()) {
        stopAllActions();
        return;
    }
    if (std::find(flags.begin(), flags.end(), false) != flags.end()) {
        return;
    }
    if (isExpansionFilesLoaded()) {
        // The checks must stop here, or the next round would call showAnyKey again and build a
        // second fishing scene.
        stopAllActions();
        showAnyKey();
    }
}

// Flag numbers run from 1 to kFlagCount and are not checked: flag 1 is index 0, flag 8 is index 7.
void SplashScreen::setFlag(int flagNumber) {
    flags[static_cast<std::size_t>(flagNumber - 1)] = true;
}

// Every branch below must end in its flag being set, directly or from a callback, because
// checkResourceComplete waits for all eight without a time limit.
void SplashScreen::startLoading() {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // The completion may come after the layer was taken off the stage: keep it alive until then.
    engine::RefPtr<SplashScreen> self(this);
    const auto load = [cache, self](const std::string& texture, int flag) {
        cache->addImageAsync(texture, [self, texture, flag](engine::Texture2D* loaded) {
            if (loaded == nullptr) {
                // A missing sheet must not hold the game at the splash; its pictures fall back to files.
                engine::log("SplashScreen: %s could not be loaded", texture.c_str());
            }
            self->setFlag(flag);
        });
    };
    LocationRecord location;
    if (DataModel::getDataModel()->getCurrentLocation(location) > 0 && location.idLoc > 0) {
        load(location.imgDir + "/location_list.webp", kLocationFlag);
    } else {
        // Without a location there is no location sheet to wait for.
        setFlag(kLocationFlag);
    }
    for (const SheetLoad& sheet : kSheetLoads) {
        load(sheet.texture, sheet.flag);
    }
    if (BoatRecord boat; DataModel::getDataModel()->getCurrentBoat(boat) > 0) {
        ScreenSheets::get().use({ScreenSheets::boatSheet(boat.imgBigFile)},
                                [self] { self->setFlag(kBoatFlag); });
    } else {
        setFlag(kBoatFlag);
    }
}

void SplashScreen::initGameData() {
    DataModel::getDataModel();
    // The result may be null; nextScene tests for that.
    preparedScene = SceneFishing::create();
}

// The scene is built before input is switched on, so the first touch finds it ready. One blink of
// the prompt takes 0.8 s in and 0.8 s out.
void SplashScreen::showAnyKey() {
    initGameData();
    if (engine::Node* loading = getChildByTag(kTagLoadingText)) {
        loading->setVisible(false);
    }
    if (engine::Node* prompt = getChildByTag(kTagPrompt)) {
        prompt->setVisible(true);
        prompt->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeIn::create(0.8f), engine::FadeOut::create(0.8f))));
    }
    if (engine::Node* spinner = getChildByName(kSpinnerName)) {
        spinner->setVisible(false);
    }
    setTouchListenerEnabled(true);
    setKeyboardListenerEnabled(true);
}

void SplashScreen::nextScene() {
    // This also forgets the current track, so a later play_music with the same number starts it
    // again instead of returning early.
    TarvoSound::stop_music();
    if (engine::Node* prompt = getChildByTag(kTagPrompt)) {
        prompt->stopAllActions();
        prompt->unscheduleAllCallbacks();
    }
    stopAllActions();
    unscheduleAllCallbacks();
    // A missing scene and a failed transition both fall through to the end of the engine. On
    // success the member is cleared, so getPreparedScene returns null once the fade has been
    // handed over.
    if (preparedScene) {
        engine::RefPtr<engine::Scene> target(preparedScene.get());
        if (engine::RefPtr<engine::TransitionFade> fade = engine::TransitionFade::create(kFadeTime, target)) {
            engine::Director::getInstance()->replaceScene(fade);
            preparedScene = nullptr;
            return;
        }
    }
    engine::log("SceneMainScreen failed");
    engine::Director::getInstance()->end();
}

bool SplashScreen::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    setTouchListenerEnabled(false);
    nextScene();
    return true;
}

void SplashScreen::onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* /*event*/) {
    // A player at the keyboard or with a gamepad goes on as a touch does.
    using KeyCode = engine::EventKeyboard::KeyCode;
    if (keyCode == KeyCode::KEY_ENTER || keyCode == KeyCode::KEY_DPAD_CENTER) {
        // Both listeners go off before the fade, because nextScene empties preparedScene and a
        // second call would end the engine.
        setKeyboardListenerEnabled(false);
        setTouchListenerEnabled(false);
        nextScene();
    }
}
