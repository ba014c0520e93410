/*
 * Checks the fishing background, a ground picture over five water frames that fade into one
 * another in a loop. The fixture creates location 1 and adds it to the scene, so that step() moves
 * the animation on by known amounts of time. The reload tests change the fisher's current location
 * and call reloadLocation: the same location is left alone, a new one loads on a worker thread,
 * and an unknown one is refused.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "game/fishing/LayerBackground.h"
#include "game/shell/TarvoSound.h"
#include "tests/unit/layers/LayersTestSupport.h"

namespace {

class LayerBackgroundTest : public LayersTest {
  protected:
    void SetUp() override {
        LayersTest::SetUp();
        TarvoSound::initialize();
        background_ = LayerBackground::create(1);
        ASSERT_NE(background_, nullptr);
        scene_->addChild(background_);
    }
    void TearDown() override {
        // The reference is dropped before the base class tears down, so the fixture does not keep
        // the background alive past its surroundings.
        background_ = nullptr;
        TarvoSound::stop_music();
        LayersTest::TearDown();
    }
    int visibleWater() const {
        int count = 0;
        for (int i = 0; i < LayerBackground::kWaterFrames; ++i) {
            count += background_->getWaterFrame(i)->isVisible();
        }
        return count;
    }

    engine::RefPtr<LayerBackground> background_;
};

TEST_F(LayerBackgroundTest, GroundCoversTheWindowOverTheFirstTwoWaterFrames) {
    EXPECT_TRUE(background_->isLoaded());
    EXPECT_EQ(background_->getLocationId(), 1);
    // 1080 x 1920 pictures on a 720 x 1280 window.
    EXPECT_NEAR(background_->getGround()->getScale(), 720.0f / 1080.0f, 1e-6);
    EXPECT_EQ(background_->getGround()->getLocalZOrder(), 3);
    EXPECT_EQ(background_->getGround()->getPosition(), engine::Vec2(360.0f, 640.0f));
    EXPECT_EQ(background_->getWaterFrame(2)->getPosition(), engine::Vec2(360.0f, 642.0f));
    EXPECT_TRUE(background_->getWaterFrame(0)->isVisible());
    EXPECT_TRUE(background_->getWaterFrame(1)->isVisible());
    EXPECT_EQ(visibleWater(), 2);
}

TEST_F(LayerBackgroundTest, EachWaterFrameFadesInOverHalfASecondAndTheLoopTakesTwoAndAHalf) {
    struct Case {
        int steps;  // of 1/8 s
        int current;
        int next;
        int opacity;
    };
    // Steps count from the start of the test, and the opacity is the elapsed part of a half-second
    // fade times 255, cut to a whole number: one step gives 0.25 * 255 = 63.75, so 63. After step
    // 4 the pair moves on by one, and at step 17 frame 4 fades into frame 0, which closes the
    // loop; step 21 repeats step 1.
    const Case cases[] = {
        {1, 0, 1, 63}, {2, 0, 1, 127},  {4, 0, 1, 255}, {5, 1, 2, 63},   {8, 1, 2, 255},
        {9, 2, 3, 63}, {16, 3, 4, 255}, {17, 4, 0, 63}, {20, 4, 0, 255}, {21, 0, 1, 63},
    };
    int done = 0;
    for (const Case& c : cases) {
        // Only the steps since the previous case are run, because the animation carries on from
        // case to case.
        step(0.125f, c.steps - done);
        done = c.steps;
        SCOPED_TRACE(testing::Message() << "after " << c.steps * 0.125f << " s");
        EXPECT_EQ(background_->getCurrentFrame(), c.current);
        EXPECT_EQ(background_->getNextFrame(), c.next);
        EXPECT_EQ(background_->getWaterFrame(c.next)->getOpacity(), c.opacity);
        EXPECT_EQ(background_->getWaterFrame(c.current)->getOpacity(), 255);
        // In the first fade the incoming frame is not above the current one; in the later cases it
        // is, including the wrap from frame 4 to frame 0.
        EXPECT_EQ(background_->getWaterFrame(c.next)->getLocalZOrder() >
                      background_->getWaterFrame(c.current)->getLocalZOrder(),
                  c.steps > 4);
        EXPECT_EQ(visibleWater(), 2);
    }
}

TEST_F(LayerBackgroundTest, ReloadingTheSameLocationChangesNothing) {
    // Music other than the location's own is playing, so a reload that restarted the location's
    // track would be noticed.
    TarvoSound::play_music(MUSIC_CATCH, false);
    EXPECT_TRUE(background_->reloadLocation());
    EXPECT_TRUE(background_->isLoaded());
    EXPECT_EQ(TarvoSound::get_current_music(), MUSIC_CATCH);
    EXPECT_EQ(background_->getChildByName("loading"), nullptr);
}

TEST_F(LayerBackgroundTest, ANewLocationLoadsInTheBackgroundWithItsMusicAndIsBuiltOnALaterFrame) {
    ownAndEquipLocation(2);
    ASSERT_TRUE(background_->reloadLocation());
    EXPECT_FALSE(background_->isLoaded());
    // The id and the music change at once, while isLoaded stays false until the pictures are
    // built.
    EXPECT_EQ(background_->getLocationId(), 2);
    EXPECT_EQ(TarvoSound::get_current_music(), 1);
    // The texture load completes through the director's queue; the frame after that builds the pictures.
    // The decode runs on a worker thread: give it up to two seconds of real time.
    for (int i = 0; i < 2000 && !background_->isLoaded(); ++i) {
        step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(background_->isLoaded());
    // The animation starts over with the new pictures instead of carrying on from the old pair.
    EXPECT_EQ(background_->getCurrentFrame(), 0);
    EXPECT_EQ(background_->getNextFrame(), 1);
    EXPECT_EQ(visibleWater(), 2);
}

TEST_F(LayerBackgroundTest, NoCurrentLocationGivesNoBackground) {
    data_->getCurrentFisher()->idLoc = 77;
    EXPECT_EQ(LayerBackground::create(77), nullptr);
    EXPECT_FALSE(background_->reloadLocation());
}

}  // namespace
