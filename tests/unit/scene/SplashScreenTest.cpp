/*
 * Runs the splash screen on game time and checks when it starts loading, when it offers the prompt
 * and how a touch leads to the fishing scene. The cases differ in their start: game data left by
 * an earlier run, a host that never answers the restore request, and a launch through the
 * application object. Sheet decoding takes real time on another thread, so the tests wait for it
 * with zero-length frames and then advance game time to the next check. A touch counts only once
 * the prompt is shown and the next scene is prepared.
 */
#include <chrono>
#include <memory>
#include <thread>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/shell/GameApp.h"
#include "game/shell/SplashScreen.h"
#include "tests/unit/scene/SceneTestEnvironment.h"

namespace {

// True when each flag from 0 to kFlagCount - 1 is set; one missing flag is enough for false.
bool allFlags(const SplashScreen& splash) {
    for (int i = 0; i < SplashScreen::kFlagCount; ++i) {
        if (!splash.isFlagSet(i)) {
            return false;
        }
    }
    return true;
}

class SplashScreenTest : public SceneTest {
  protected:
    // Starts the splash scene and returns the splash, which must be the scene's first child. The
    // pointer does not own it, so it is usable only while the scene lives. Callers must check for
    // null, because EXPECT_TRUE records a failure without leaving the method.
    SplashScreen* runSplash() {
        engine::RefPtr<engine::Scene> scene = SplashScreen::scene();
        EXPECT_TRUE(scene);
        if (!scene) {
            return nullptr;
        }
        SplashScreen* splash = dynamic_cast<SplashScreen*>(scene->getChildren().front().get());
        engine::Director::getInstance()->runWithScene(scene);
        return splash;
    }

    // The game seconds (from the first frame) at which the sheet loads started; -1 when they did not
    // within `seconds`.
    float loadingStartTime(float seconds) {
        // The flag is looked at before each step, so the time returned is that of the frames
        // already run. With 1/60 s frames, a start at 3 s is seen at about frame 180.
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
            if (SplashScreen::isLoadingStarted()) {
                return frame_ * kDt;
            }
            step();
        }
        return -1.0f;
    }
};

TEST_F(SplashScreenTest, WithTheDatabasesPresentLoadingStartsAtTheFirstCheckAndATouchFadesToTheGame) {
    // A earlier run left the progress file behind.
    openData();
    DataModel::destroy();
    data_ = nullptr;
    // Cleared so that the later check for 0 counts only requests made by the splash.
    host_->restoreRequests = 0;

    SplashScreen* splash = runSplash();
    ASSERT_NE(splash, nullptr);
    EXPECT_NEAR(loadingStartTime(5.0f), 3.0f, 0.05f);
    EXPECT_EQ(SplashScreen::getCheckCounter(), 5);
    EXPECT_EQ(host_->restoreRequests, 0);

    // The sheets decode on the loader thread; wait for them without letting game time pass.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!allFlags(*splash) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        engine::Director::getInstance()->mainLoop(0.0f);
    }
    // Even with every sheet in, the prompt waits for the next check at 9 s.
    runFor(5.0f);
    for (int i = 0; i < SplashScreen::kFlagCount; ++i) {
        EXPECT_TRUE(splash->isFlagSet(i)) << "flag " << i + 1;
    }
    engine::Node* prompt = splash->getChildByTag(SplashScreen::kTagPrompt);
    ASSERT_NE(prompt, nullptr);
    EXPECT_FALSE(prompt->isVisible());
    // A touch before the prompt shows must prepare no scene.
    touch(engine::Vec2(360.0f, 640.0f));
    step();
    EXPECT_EQ(splash->getPreparedScene(), nullptr);

    // Moves from about 8 s to about 9.2 s, just past the check that shows the prompt.
    runFor(1.2f);
    EXPECT_TRUE(prompt->isVisible());
    EXPECT_FALSE(splash->getChildByTag(SplashScreen::kTagLoadingText)->isVisible());
    EXPECT_FALSE(splash->getChildByName(SplashScreen::kSpinnerName)->isVisible());
    ASSERT_NE(splash->getPreparedScene(), nullptr);
    SceneFishing* fishing = splash->getPreparedScene();
    EXPECT_EQ(SceneFishing::getInstance(), fishing);

    touch(engine::Vec2(360.0f, 640.0f));
    runFor(1.2f);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), fishing);
    // The splash made this scene, not startScene, so the fixture's pointer is set by hand before
    // runUntil waits on the scene's state.
    scene_ = fishing;
    ASSERT_TRUE(runUntil(ST_TARGET, 2.0f));
}

TEST_F(SplashScreenTest, ARestoreTheHostNeverAnswersIsForcedAtTheThirdCheck) {
    SplashScreen* splash = runSplash();
    ASSERT_NE(splash, nullptr);
    step();
    EXPECT_EQ(host_->restoreRequests, 1);
    // With no data present and no answer from the host, loading starts near 15 s instead of 3 s,
    // and the data is open by then.
    EXPECT_NEAR(loadingStartTime(20.0f), 15.0f, 0.05f);
    EXPECT_TRUE(DataModel::getDataModel()->isOpen());
}

}  // namespace

namespace {

TEST_F(SplashScreenTest, TheApplicationStartsOnTheSplashAndShutsTheGameDown) {
    openData();
    DataModel::destroy();
    data_ = nullptr;
    // The frame size is set before launch, which picks the resolution: 1080 by 1920 gives index 17
    // and a design width of 1080.
    engine::Director::getInstance()->setFrameSize(engine::Size(1080.0f, 1920.0f));
    auto app = std::make_unique<GameApp>();
    ASSERT_TRUE(app->launch());
    EXPECT_EQ(GameApp::getInstance(), app.get());
    EXPECT_EQ(app->getResolutionIndex(), 17);
    EXPECT_EQ(engine::Director::getInstance()->getDesignSize().width, 1080.0f);
    step();
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    SplashScreen* splash = dynamic_cast<SplashScreen*>(running->getChildren().front().get());
    ASSERT_NE(splash, nullptr);
    ASSERT_GT(loadingStartTime(5.0f), 0.0f);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!allFlags(*splash) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        engine::Director::getInstance()->mainLoop(0.0f);
    }
    // From a start near 3 s this reaches about 9.5 s, past the check at 9 s that prepares the
    // scene.
    runFor(6.5f);
    ASSERT_NE(splash->getPreparedScene(), nullptr);
    touch(engine::Vec2(540.0f, 960.0f));
    runFor(1.2f);
    scene_ = SceneFishing::getInstance();
    ASSERT_EQ(engine::Director::getInstance()->getRunningScene(), scene_);
    ASSERT_TRUE(runUntil(ST_TARGET, 2.0f));

    // Closing the game takes the scene down with the game data and the sound.
    app.reset();
    EXPECT_EQ(GameApp::getInstance(), nullptr);
    EXPECT_EQ(SceneFishing::getInstance(), nullptr);
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
    // The scene is gone with the application, so the pointer must not be left for the teardown to
    // use.
    scene_ = nullptr;
}

}  // namespace
