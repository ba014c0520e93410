/*
 * Checks the splash animation: its frame times, its place and size, its sounds and its mirroring.
 * A call to splash starts the first frame and a sound at once, the director's frames then carry
 * the animation on, and a current frame of -1 means that none is running. While one runs, further
 * calls are ignored, so a test that wants several splashes has to let each finish first. The sound
 * system is shared state, so earlier sounds are stopped before a new one is looked for.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/fishing/LayerWaterSplash.h"
#include "game/shell/TarvoSound.h"
#include "tests/unit/layers/LayersTestSupport.h"

namespace {

class LayerWaterSplashTest : public LayersTest {
  protected:
    void SetUp() override {
        LayersTest::SetUp();
        // Started before the layer exists, and silenced in TearDown before the layer is released.
        TarvoSound::initialize();
        splash_ = LayerWaterSplash::create();
        ASSERT_NE(splash_, nullptr);
        scene_->addChild(splash_);
    }
    void TearDown() override {
        TarvoSound::stop_all_effects();
        splash_ = nullptr;
        LayersTest::TearDown();
    }
    // Which of the three splash sounds have been started since the last clearSounds.
    std::vector<bool> sounds() const {
        // The order matches sounds 01, 02 and 03, so a result can be compared with a row of three
        // flags.
        return {TarvoSound::is_effect_playing(EFFECT_FISH_SPLASH_01),
                TarvoSound::is_effect_playing(EFFECT_FISH_SPLASH_02),
                TarvoSound::is_effect_playing(EFFECT_FISH_SPLASH_03)};
    }
    static void clearSounds() { TarvoSound::stop_all_effects(); }
    // Adds the visibility flags as 0 or 1; a running splash should give exactly 1.
    int visibleFrames() const {
        int count = 0;
        for (int i = 0; i < LayerWaterSplash::kFrames; ++i) {
            count += splash_->getFramePicture(i)->isVisible();
        }
        return count;
    }

    engine::RefPtr<LayerWaterSplash> splash_;
};

TEST_F(LayerWaterSplashTest, FramesLastLongerEachAndTheSplashEndsAfterAbout078Seconds) {
    splash_->splash({-50.0f, 300.0f}, 1.5f);
    ASSERT_EQ(splash_->getSplashFrame(), 0);
    // Frame ends at 0.08, 0.18, 0.30, 0.44, 0.60 and 0.78 s; stepping by 1 ms finds each change.
    const float ends[] = {0.08f, 0.18f, 0.30f, 0.44f, 0.60f, 0.78f};
    float t = 0.0f;
    int frame = 0;
    // The two-second limit ends the loop even if the splash never does.
    while (splash_->getSplashFrame() >= 0 && t < 2.0f) {
        step(0.001f);
        t += 0.001f;
        if (splash_->getSplashFrame() != frame) {
            // Here frame still names the picture that has just ended, so it may be updated only
            // after this check. The tolerance covers the 1 ms step and the rounding of the summed
            // time.
            EXPECT_NEAR(t, ends[frame], 0.0025f) << "end of frame " << frame;
            frame = splash_->getSplashFrame();
            if (frame >= 0) {
                EXPECT_EQ(visibleFrames(), 1);
                EXPECT_TRUE(splash_->getFramePicture(frame)->isVisible());
            }
        }
    }
    EXPECT_EQ(frame, -1);
    EXPECT_FALSE(splash_->isVisible());
}

TEST_F(LayerWaterSplashTest, SplashSitsOnTheFloatRaisedByItsSizeAndScaledByIt) {
    splash_->splash({-50.0f, 300.0f}, 1.5f);
    // Window 720 wide; vsplesk_0 is 80 high: raised by 1.5 * 0.1 * 80 = 12.
    EXPECT_FLOAT_EQ(splash_->getSplashPoint().x, 310.0f);
    EXPECT_FLOAT_EQ(splash_->getSplashPoint().y, 312.0f);
    // The hidden frames are placed too, so the animation can switch pictures without moving them.
    for (int i = 0; i < LayerWaterSplash::kFrames; ++i) {
        EXPECT_FLOAT_EQ(splash_->getFramePicture(i)->getScale(), 1.5f);
        EXPECT_EQ(splash_->getFramePicture(i)->getPosition(), splash_->getSplashPoint());
    }
    EXPECT_EQ(visibleFrames(), 1);
}

TEST_F(LayerWaterSplashTest, SplashesTakeTheThreeSoundsInTurnAndMirrorEveryOther) {
    // The fourth splash shows the sounds starting over, and it is mirrored unlike the first,
    // because the two cycles have lengths three and two.
    const std::vector<std::vector<bool>> expected = {
        {true, false, false}, {false, true, false}, {false, false, true}, {true, false, false}};
    bool mirrored = false;
    for (const auto& sound : expected) {
        // Otherwise a sound left from the splash before would still set its flag.
        clearSounds();
        splash_->splash({0.0f, 200.0f}, 1.0f);
        mirrored = !mirrored;
        EXPECT_EQ(sounds(), sound);
        EXPECT_EQ(splash_->getFramePicture(0)->isFlippedX(), mirrored);
        EXPECT_EQ(splash_->getFramePicture(5)->isFlippedX(), mirrored);
        // Two seconds in all, well past the 0.78 s of a splash; the next call would be ignored if
        // this one were still running.
        step(0.2f, 10);
        ASSERT_EQ(splash_->getSplashFrame(), -1);
    }
}

TEST_F(LayerWaterSplashTest, ASplashWhileOneRunsIsIgnoredSoundIncluded) {
    splash_->splash({0.0f, 200.0f}, 1.0f);
    // 0.1 s lies in frame 1, which runs from 0.08 to 0.18 s, so a restart would show up as frame
    // 0.
    step(0.1f);
    const int frame = splash_->getSplashFrame();
    const engine::Vec2 point = splash_->getSplashPoint();
    clearSounds();
    splash_->splash({100.0f, 500.0f}, 2.0f);
    EXPECT_EQ(splash_->getSplashFrame(), frame);
    EXPECT_EQ(splash_->getSplashPoint(), point);
    EXPECT_EQ(sounds(), std::vector<bool>({false, false, false}));
    // The refused call must not use up a turn either: sound number and mirroring are still those
    // of the first splash.
    EXPECT_EQ(splash_->getSplashSound(), 1);
    EXPECT_TRUE(splash_->getSplashFlip());
}

}  // namespace
