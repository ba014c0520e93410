/*
 * Checks the layer with which the player picks the spot to cast at. Touches and acceleration
 * samples go through the event dispatcher, or straight to the layer's handlers where their return
 * value matters, and the tests then read the aim, the ring, the marker and the completed flag.
 * Both listeners start switched off, so a test has to enable the one it needs before its events
 * count. The area given to setArea bounds the aim, whether it comes from a finger or from
 * setTarget.
 */
#include <gtest/gtest.h>

#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "game/fishing/LayerTarget.h"
#include "tests/unit/layers/LayersTestSupport.h"

namespace {

class LayerTargetTest : public LayersTest {
  protected:
    void SetUp() override {
        LayersTest::SetUp();
        target_ = LayerTarget::create();
        ASSERT_NE(target_, nullptr);
        scene_->addChild(target_);
    }
    void TearDown() override {
        target_ = nullptr;
        LayersTest::TearDown();
    }
    // The timestamp is the same for each sample, so the flick test depends on y alone and not on
    // the time between samples.
    static void accelerate(double y) {
        engine::Acceleration sample;
        sample.y = y;
        sample.timestamp = 1.0;
        engine::Director::getInstance()->getEventDispatcher().dispatchAcceleration(sample);
    }

    engine::RefPtr<LayerTarget> target_;
};

TEST_F(LayerTargetTest, StartsAtTheCentreOfTheWaterWithTheMarkerAFifthOfTheWidth) {
    // Default area (57.6, 230.4) 604.8 x 230.4 on 720 x 1280.
    EXPECT_NEAR(target_->getTarget().x, 360.0f, 1e-3);
    // The aim starts at the area's middle: 57.6 + 302.4 = 360 across and 230.4 + 115.2 = 345.6 up.
    EXPECT_NEAR(target_->getTarget().y, 345.6f, 1e-3);
    EXPECT_FLOAT_EQ(target_->getBaseScale(), 150.0f / 150.0f);
    EXPECT_FALSE(target_->getArrows()->isVisible());
    EXPECT_FALSE(target_->isTouchListenerEnabled());
    EXPECT_FALSE(target_->isAccelerationListenerEnabled());
}

TEST_F(LayerTargetTest, TheAimGoesOnlyWhereTheWaterIs) {
    // The shore's area: 0.08 W .. 0.92 W by 0.2 H .. 0.4 H.
    target_->setArea(engine::Rect(57.6f, 256.0f, 604.8f, 256.0f));
    target_->setTouchListenerEnabled(true);
    struct Case {
        float x, y;
        bool inside;
    };
    // The area spans x 57.6 to 662.4 and y 256 to 512, so the four refused points lie above, left,
    // right and below it in that order.
    for (const Case c : {Case{100, 300, true}, Case{600, 500, true}, Case{360, 640, false},
                         Case{30, 300, false}, Case{700, 300, false}, Case{360, 200, false}}) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        // Read anew for each case, since a refused touch must keep the aim of the case before:
        // from the third case on that is (600, 500).
        const engine::Vec2 before = target_->getTarget();
        touch(0, c.x, c.y);
        touch(2, c.x, c.y);
        const engine::Vec2 expected = c.inside ? engine::Vec2(c.x, c.y) : before;
        EXPECT_EQ(target_->getTarget(), expected);
        EXPECT_EQ(target_->getRing()->getPosition(), expected);
        // Setting the point directly must give the same verdict as the touch, and an accepted
        // point is accepted again although the aim is already there.
        EXPECT_EQ(target_->setTarget(engine::Vec2(c.x, c.y)), c.inside);
    }
}

TEST_F(LayerTargetTest, ATouchOutsideTheWaterIsNotClaimed) {
    target_->setTouchListenerEnabled(true);
    engine::RefPtr<engine::Touch> outside(new engine::Touch(1, engine::Vec2(360.0f, 640.0f)));
    engine::RefPtr<engine::Touch> inside(new engine::Touch(2, engine::Vec2(200.0f, 300.0f)));
    // The handler is called directly because its return value, which claims the touch or leaves it
    // to others, is not visible through the dispatcher.
    EXPECT_FALSE(target_->onTouchBegan(outside.get(), nullptr));
    EXPECT_TRUE(target_->onTouchBegan(inside.get(), nullptr));
    // A finger that slides off the water leaves the aim where the water ends.
    inside->moveTo(engine::Vec2(200.0f, 900.0f));
    target_->onTouchMoved(inside.get(), nullptr);
    // The aim keeps the last accepted point; it is not pulled along to the area's upper edge at
    // 460.8.
    EXPECT_EQ(target_->getTarget(), engine::Vec2(200.0f, 300.0f));
}

TEST_F(LayerTargetTest, ADisabledListenerMovesNothing) {
    // This point lies inside the default area, so the disabled listener is the one thing that can
    // keep the aim from moving.
    touch(0, 200.0f, 300.0f);
    touch(2, 200.0f, 300.0f);
    EXPECT_NE(target_->getTarget(), engine::Vec2(200.0f, 300.0f));
}

TEST_F(LayerTargetTest, ShrinkingTheAreaAroundTheAimMovesItToTheCentre) {
    ASSERT_TRUE(target_->setTarget(engine::Vec2(100.0f, 240.0f)));
    // The new area still holds (100, 240), so the aim stays although the centre has moved to (360,
    // 310). The next area begins at x = 200 and leaves the aim outside, so it goes to the centre,
    // (200 + 50, 300 + 25).
    target_->setArea(engine::Rect(57.6f, 210.0f, 604.8f, 200.0f));
    EXPECT_EQ(target_->getTarget(), engine::Vec2(100.0f, 240.0f));
    target_->setArea(engine::Rect(200.0f, 300.0f, 100.0f, 50.0f));
    EXPECT_EQ(target_->getTarget(), engine::Vec2(250.0f, 325.0f));
    EXPECT_EQ(target_->getMarker()->getPosition(), engine::Vec2(250.0f, 325.0f));
}

TEST_F(LayerTargetTest, AnUpwardFlickAsksToCast) {
    // Strong enough to count, but sent with the listener off; it must not be remembered once the
    // listener is on.
    accelerate(1.6);
    EXPECT_FALSE(target_->isCompleted()) << "listener still off";
    target_->setAccelerationListenerEnabled(true);
    // The limit is exclusive: 1.5 does not ask for a cast and 1.51 does. The flag is cleared by
    // resetCompleted.
    accelerate(1.5);
    EXPECT_FALSE(target_->isCompleted());
    accelerate(1.51);
    EXPECT_TRUE(target_->isCompleted());
    target_->resetCompleted();
    EXPECT_FALSE(target_->isCompleted());
}

TEST_F(LayerTargetTest, TheMarkerBobsAboveTheAimAndTheRingPulses) {
    const engine::Vec2 aim = target_->getTarget();
    // Two seconds of frames, enough for the phase to wrap and show that it stays from 0 up to, but
    // not including, 1.
    for (int i = 0; i < 120; ++i) {
        target_->update(1.0f / 60.0f);
        const float s = target_->getMarker()->getScale() - target_->getBaseScale();
        ASSERT_LE(std::abs(s), 0.05f + 1e-5f);
        EXPECT_GE(target_->getMarker()->getPositionY(), aim.y - 1e-3f);
        EXPECT_LE(target_->getMarker()->getPositionY(), aim.y + 20.0f * target_->getBaseScale() + 1e-3f);
        EXPECT_GE(target_->getRing()->getOpacity(), 55);
        EXPECT_GE(target_->getPhase(), 0.0f);
        EXPECT_LT(target_->getPhase(), 1.0f);
    }
    // Half way through the bob (phase 0.75) the marker is at its highest and the ring at its faintest.
    target_->update(0.75f - target_->getPhase());
    EXPECT_NEAR(target_->getMarker()->getPositionY(), aim.y + 20.0f, 1e-3);
    EXPECT_EQ(target_->getRing()->getOpacity(), 55);
}

}  // namespace
