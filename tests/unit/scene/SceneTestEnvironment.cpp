/*
 * Runs the real fishing scene inside a test, with no device or player. Each test gets a temporary
 * data folder, a recording host, fixed random numbers and hooks that write game events into a
 * trace stamped with the frame number. A test opens the data, starts the scene and then advances
 * it frame by frame, while touches, keys and acceleration go straight to the engine's dispatcher.
 * Game time passes only through step, so the same inputs meet the same frames on each run. At the
 * end the scene must go before the game data it still uses.
 */
#include "tests/unit/scene/SceneTestEnvironment.h"

#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/device/Device.h"
#include "engine/events/EventAcceleration.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventTouch.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/LabelTTF.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Director.h"
#include "game/fishing/BiteBehaviour.h"
#include "game/fishing/Echo.h"
#include "game/services/Analytics.h"
#include "game/services/TarvoAdsManager.h"
#include "game/services/gaAgregateCounter.h"
#include "game/services/gaTimers.h"
#include "game/shell/FontManager.h"
#include "game/shell/GameEvents.h"
#include "game/shell/GameLifetime.h"
#include "game/shell/GameRandom.h"
#include "game/shell/Lang.h"
#include "game/shell/SplashScreen.h"
#include "game/shell/TarvoSound.h"

namespace {

// Fixes the draws for fish and waiting times. Another value may give a cast in which no fish
// bites, and tests that need a bite would then fail.
constexpr long kSeed = 20240305;
// Down, move and up share this id, so the dispatcher sees them as one finger. The helpers can't
// play two fingers at once.
constexpr int kTouchId = 1;

engine::EventDispatcher& dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

}  // namespace

void SceneTest::SetUp() {
    const std::string resources = std::string(BROOKVANE_RESOURCES_DIR) + "/";
    // Skipping leaves SetUp before root_ is set. GoogleTest still calls TearDown, which takes the
    // empty root_ as the sign that there is nothing to undo.
    if (!std::filesystem::exists(resources + gszFileSecondIn) ||
        !std::filesystem::exists(resources + "BIG/fish/fish_list.plist") ||
        !std::filesystem::exists(resources + "TEXT/en.lng")) {
        GTEST_SKIP() << "the game's resources have not been built under " << resources;
    }
    // mkdtemp writes the unique name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/brookvane-scene-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    writable_ = root_ + "/data/";
    std::filesystem::create_directories(writable_);
    setUpWorld();
}

void SceneTest::TearDown() {
    if (root_.empty()) {
        return;
    }
    tearDownWorld();
    std::filesystem::remove_all(root_);
}

// Also called by restartWorld, so it must reset whatever an earlier world left in the fixture. The
// file paths come first because the language file below is loaded through them.
void SceneTest::setUpWorld() {
    engine::FileUtils::resetInstance();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(std::string(BROOKVANE_RESOURCES_DIR) + "/");
    files->setWritablePath(writable_);
    files->setSearchPaths({"BIG", "SPLASHES/", "SPLASHES/720x1280", "Fonts"});

    auto host = std::make_unique<RecordingHost>();
    // The raw pointer is taken before ownership moves away. The tests read the recorded calls
    // through it, and tearDownWorld clears it.
    host_ = host.get();
    host::setHost(std::move(host));

    engine::Director* director = engine::Director::getInstance();
    // Frame and design size are equal, and the tests' touch points and expected areas are written
    // for 720 by 1280.
    director->setFrameSize(engine::Size(720.0f, 1280.0f));
    director->setDesignSize(engine::Size(720.0f, 1280.0f));

    GameRandom::fixSeed(kSeed);
    GameRandom::seed(kSeed);
    Lang::load("TEXT/en.lng");
    DataModel::setLanguageCode(0);
    TarvoSound::initialize();

    logs_.clear();
    trace_.clear();
    frame_ = 0;
    // The hook captures this fixture, so it must be removed before the fixture is destroyed;
    // tearDownWorld does that.
    engine::setLogHook([this](const std::string& line) { logs_.push_back(line); });
    engine::setLogToStderr(false);

    GameEvents& hooks = GameEvents::get();
    hooks.stateChanged = [this](const char* name, int) { trace_.push_back({"state", name, frame_}); };
    // An opened dialog is recorded as "+DialogCatch" and a closed one as "-DialogCatch", so one
    // event type covers both.
    hooks.dialog = [this](const std::string& name, bool shown) {
        trace_.push_back({"dialog", (shown ? "+" : "-") + name, frame_});
    };
    // The fields are joined with colons, and the tests compare the whole string. Fish 7 on bait 3
    // at location 1 gives "7:3:1:fish". A change of order or separator here breaks those
    // comparisons.
    hooks.chosen = [this](const GameEvents::Choice& c) {
        trace_.push_back({"chosen",
                          std::to_string(c.fishId) + ":" + std::to_string(c.baitId) + ":" +
                              std::to_string(c.locationId) + (c.collectionItem ? ":item" : ":fish"),
                          frame_});
    };
    hooks.caught = [this](const GameEvents::Catch& c) {
        trace_.push_back({"catch",
                          std::to_string(c.fishId) + ":" + std::to_string(c.silver) + ":" +
                              std::to_string(c.experience) + ":" + std::to_string(c.stars),
                          frame_});
    };
    hooks.lost = [this](const GameEvents::Loss& l) {
        trace_.push_back(
            {"lost", std::to_string(l.fishId) + ":" + std::to_string(l.weight) + ":" + l.broken, frame_});
    };
    hooks.warning = [this](const std::string& text) { trace_.push_back({"warning", text, frame_}); };
}

// The assertions return from this function only, so a caller that must stop after a failed picture
// has to check for the failure itself.
void SceneTest::shootScene(const std::filesystem::path& file, int width, int height) {
    engine::RefPtr<engine::RenderTexture> target = engine::RenderTexture::create(width, height);
    ASSERT_TRUE(target);
    // Begin and end with nothing between them just clear the target to opaque black, so the scene
    // is drawn over a known background.
    ASSERT_TRUE(target->beginWithClear(engine::Color4F(0, 0, 0, 1)));
    target->end();
    ASSERT_TRUE(target->render(scene_));
    ASSERT_TRUE(target->saveToFile(file.string())) << file;
    const engine::Image image = target->newImage();
    EXPECT_EQ(image.getWidth(), width);
    EXPECT_EQ(image.getHeight(), height);
}

void SceneTest::tearDownWorld() {
    // The director takes the scene down first (it still needs the game data), then everything else.
    scene_ = nullptr;
    GameLifetime::resetAll();
    // Cleared so that the next startScene opens the data again instead of using a pointer into the
    // old world.
    data_ = nullptr;
    host_ = nullptr;
    // Removed after the reset, so lines logged while the world is taken down are still collected.
    engine::setLogHook(nullptr);
    engine::setLogToStderr(true);
}

// Deletes the saved data but keeps root_, which TearDown removes later. Earlier scene_, data_ and
// host_ pointers are invalid afterwards, and the trace and frame count begin again from zero.
void SceneTest::restartWorld() {
    tearDownWorld();
    std::filesystem::remove_all(writable_);
    std::filesystem::create_directories(writable_);
    setUpWorld();
}

DataModel* SceneTest::openData() {
    data_ = DataModel::getDataModel();
    // A new data folder holds no save, so the data may not be open yet. Reporting a failed restore
    // is the step after which the game is expected to have opened it.
    if (!data_->isOpen()) {
        host::nativeCallbacks().failedToRestore();
    }
    EXPECT_TRUE(data_->isOpen());
    // The scene's tests play without the tutorial; a test of the tutorial sets the state it starts from.
    data_->setFisherTutorState(5);
    return data_;
}

SceneFishing* SceneTest::startScene() {
    // Data that a test has already opened and changed is kept; only a test without preparation
    // gets it opened here.
    if (data_ == nullptr) {
        openData();
    }
    engine::RefPtr<SceneFishing> scene = SceneFishing::create();
    EXPECT_TRUE(scene);
    if (!scene) {
        return nullptr;
    }
    // scene_ does not own the scene. The director receives the reference below and keeps the scene
    // alive once the local one is gone.
    scene_ = scene.get();
    engine::Director::getInstance()->runWithScene(scene);
    return scene_;
}

void SceneTest::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Counted before the frame runs, so events from the first frame carry the number 1. Input
        // sent between steps is stamped with the last finished frame.
        ++frame_;
        engine::Director::getInstance()->mainLoop(kDt);
    }
}

// Looks before each step, so it runs no frame if the state is already reached, and once more after
// the last step. A state entered and left within one frame is missed.
bool SceneTest::runUntil(stateFishing state, float seconds) {
    const int frames = static_cast<int>(seconds / kDt);
    for (int i = 0; i < frames; ++i) {
        if (scene_ != nullptr && scene_->getState() == state) {
            return true;
        }
        step();
    }
    return scene_ != nullptr && scene_->getState() == state;
}

void SceneTest::runFor(float seconds) {
    // The number of frames is rounded down, so a time shorter than kDt runs none.
    step(static_cast<int>(seconds / kDt));
}

void SceneTest::touchDown(engine::Vec2 point) {
    dispatcher().dispatchTouch(engine::EventTouch::EventCode::BEGAN, kTouchId, point);
}

void SceneTest::touchMove(engine::Vec2 point) {
    dispatcher().dispatchTouch(engine::EventTouch::EventCode::MOVED, kTouchId, point);
}

void SceneTest::touchUp(engine::Vec2 point) {
    dispatcher().dispatchTouch(engine::EventTouch::EventCode::ENDED, kTouchId, point);
}

void SceneTest::touch(engine::Vec2 point) {
    touchDown(point);
    touchUp(point);
}

// A single strong sample is enough for the cast. The frame that follows lets the scene react, so
// callers need no step of their own.
void SceneTest::flick() {
    engine::Acceleration sample;
    sample.y = 2.0;
    sample.timestamp = frame_ * kDt;
    dispatcher().dispatchAcceleration(sample);
    step();
}

void SceneTest::jerk() {
    // Level, then a pull toward the player over seven falling samples.
    for (int i = 0; i <= 7; ++i) {
        // y falls from 0 to -1.4 in steps of 0.2 while the time stamps rise by 10 ms, from 0.01 to
        // 0.08 s after the current frame. No frame runs here, so the caller has to step before the
        // strike can show.
        engine::Acceleration sample;
        sample.y = -0.2 * i;
        sample.timestamp = frame_ * kDt + 0.01 * (i + 1);
        dispatcher().dispatchAcceleration(sample);
    }
}

// Sends press and release without running a frame. Callers step afterwards to see the effect.
void SceneTest::back() {
    dispatcher().dispatchKey(engine::EventKeyboard::KeyCode::KEY_BACK, true);
    dispatcher().dispatchKey(engine::EventKeyboard::KeyCode::KEY_BACK, false);
}

std::vector<std::string> SceneTest::states() const {
    std::vector<std::string> names;
    for (const SceneEvent& e : trace_) {
        if (e.type == "state") {
            names.push_back(e.value);
        }
    }
    return names;
}

// Returns copies in the order they were recorded, so a result stays valid while later frames add
// to the trace.
std::vector<SceneEvent> SceneTest::events(const std::string& type) const {
    std::vector<SceneEvent> found;
    for (const SceneEvent& e : trace_) {
        if (e.type == type) {
            found.push_back(e);
        }
    }
    return found;
}

// Finds the text anywhere within a line, among all lines logged since the world was set up.
bool SceneTest::logged(const std::string& part) const {
    for (const std::string& line : logs_) {
        if (line.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}
