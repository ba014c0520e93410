/*
 * Checks how createSprite() finds its picture and how applyBobberSelectionAction() animates the
 * selection mark. The fixture registers three frames of one sheet in the frame cache and points
 * the resource root at a temporary folder. A sprite therefore comes from a sheet frame, from a
 * picture file or from neither, and the captured log tells which way was taken. The animation test
 * drives the director by hand with fixed time steps.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/shell/GameLifetime.h"
#include "game/shell/Helpers.h"

namespace {

class SpriteHelpersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("brookvane-sprites-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(root_);
        // Both singletons are dropped first so that nothing set by an earlier test remains; the
        // resource root is then set on the new FileUtils.
        engine::Director::resetInstance();
        engine::FileUtils::resetInstance();
        engine::FileUtils::getInstance()->setResourceRoot(root_.string());
        engine::setLogHook([this](const std::string& line) { log_.push_back(line); });
        engine::Image image(30, 10);
        sheet_ = engine::Texture2D::createWithImage(std::move(image));
        for (int i = 0; i < 3; ++i) {
            // The 30 x 10 sheet is cut into three 10 x 10 frames at x = 0, 10 and 20, named
            // indicator_0.png to indicator_2.png.
            auto frame =
                engine::SpriteFrame::create(sheet_.get(), engine::Rect(float(i * 10), 0.f, 10.f, 10.f));
            engine::SpriteFrameCache::getInstance()->addSpriteFrame(
                frame.get(), "indicator_" + std::to_string(i) + ".png");
        }
    }
    void TearDown() override {
        // The hook writes into log_, so it is removed before the teardown goes on and the
        // fixture's members are destroyed.
        engine::setLogHook({});
        GameLifetime::resetAll();
        std::filesystem::remove_all(root_);
    }
    // A 4 x 2 picture file under the resource root.
    void writePicture(const std::string& name) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_EQ(SDL_SaveBMP(surface, (root_ / name).c_str()), 0) << SDL_GetError();
        SDL_FreeSurface(surface);
    }
    int warnings(const std::string& name) const {
        int count = 0;
        for (const auto& line : log_) {
            // The whole line must match, including the slash and n at its start, which are two
            // ordinary characters. A match adds 1.
            count += line == "/nWARNING : " + name + " not in a PACK!";
        }
        return count;
    }
    engine::SpriteFrame* frame(int i) {
        return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("indicator_" +
                                                                             std::to_string(i) + ".png");
    }

    std::filesystem::path root_;
    std::vector<std::string> log_;
    engine::RefPtr<engine::Texture2D> sheet_;
};

TEST_F(SpriteHelpersTest, SheetFrameWinsOverAFileOfTheSameName) {
    // The file really exists on disk, so the sheet frame is chosen by priority and not for lack of
    // a file.
    writePicture("indicator_1.png");
    auto sprite = createSprite("indicator_1.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->isFrameDisplayed(frame(1)));
    EXPECT_EQ(sprite->getTexture(), sheet_.get());
    EXPECT_EQ(warnings("indicator_1.png"), 0);
}

TEST_F(SpriteHelpersTest, PictureOutsideTheSheetsComesFromItsFile) {
    writePicture("splash.bmp");
    auto sprite = createSprite("splash.bmp", true, "ignored");
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->getTexture(), nullptr);
    // A width of 4 can come from the written file alone; the sheet is 30 wide.
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 4);
    EXPECT_EQ(warnings("splash.bmp"), 1);
    // The warning is logged on each call, also for a picture that was loaded before.
    createSprite("splash.bmp");
    EXPECT_EQ(warnings("splash.bmp"), 2);
}

TEST_F(SpriteHelpersTest, MissingPictureStillGivesASprite) {
    auto sprite = createSprite("nowhere.png");
    ASSERT_NE(sprite, nullptr);
    // Callers get a sprite without a texture rather than null, even when the name itself is null.
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(warnings("nowhere.png"), 1);
    EXPECT_NE(createSprite(nullptr), nullptr);
}

TEST_F(SpriteHelpersTest, SelectionMarkBlinksForwardThenBackForEver) {
    engine::Director* director = engine::Director::getInstance();
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    director->runWithScene(scene);
    director->mainLoop(0.0f);
    auto sprite = createSprite("indicator_0.png");
    scene->addChild(sprite.get());
    applyBobberSelectionAction(sprite.get());
    ASSERT_EQ(sprite->getNumberOfRunningActions(), 1u);
    // Forward 0 1 2 over 0.3 s, then backward 2 1 0, and again.
    const int expected[] = {0, 1, 2, 2, 1, 0, 0, 1, 2, 2, 1, 0};
    // Half a frame's time puts the checks in the middle of each 0.1 s frame: 0.05 s, 0.15 s, 0.25
    // s and so on. At 0.35 s the backward run begins, so frame 2 is seen twice in a row. Twelve
    // steps cover two rounds of 0.6 s.
    director->mainLoop(0.05f);
    for (int step = 0; step < 12; ++step) {
        EXPECT_TRUE(sprite->isFrameDisplayed(frame(expected[step]))) << "step " << step;
        director->mainLoop(0.1f);
    }
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
}

TEST_F(SpriteHelpersTest, SelectionMarkNeedsItsFrames) {
    // With no frames to animate, the call must add no action; a null sprite is accepted as well.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    auto sprite = createSprite("indicator_0.png");
    applyBobberSelectionAction(sprite.get());
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    applyBobberSelectionAction(nullptr);
}

}  // namespace
