/*
 * Checks the reel and its two gauges, tension and distance. The fixture turns finger angles into
 * window points and sends them as touches; the reel adds up the turning, and getUpdateAngle hands
 * over what has gathered since its last call. The gauges are set directly through their setters
 * and read back as needle rotation and marker height.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "game/fishing/LayerCatching.h"
#include "tests/unit/layers/LayersTestSupport.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

class LayerCatchingTest : public LayersTest {
  protected:
    void SetUp() override {
        LayersTest::SetUp();
        reel_ = LayerCatching::create();
        ASSERT_NE(reel_, nullptr);
        scene_->addChild(reel_);
        // The touches sent by the tests reach the reel only through its listener, so it is
        // switched on here.
        reel_->setTouchListenerEnabled(true);
    }
    void TearDown() override {
        reel_ = nullptr;
        LayersTest::TearDown();
    }
    // The point `radius` pixels from the reel's centre at screen angle `clockwise` (radians clockwise from
    // straight up).
    engine::Vec2 onReel(float clockwise, float radius = 100.0f) const {
        const engine::Vec2 c = reel_->getReelCentre();
        // Sine goes with x and cosine with y because the angle starts at straight up and grows
        // clockwise: pi / 2 gives the point directly to the right of the centre.
        return {c.x + radius * std::sin(clockwise), c.y + radius * std::cos(clockwise)};
    }
    // A finger on the reel turning it from `from` to `to` (clockwise positive) in `moves` moves.
    void turn(float from, float to, int moves = 1) {
        engine::Vec2 p = onReel(from);
        touch(0, p.x, p.y);
        for (int i = 1; i <= moves; ++i) {
            p = onReel(from + (to - from) * float(i) / float(moves));
            touch(1, p.x, p.y);
        }
        touch(2, p.x, p.y);
    }

    engine::RefPtr<LayerCatching> reel_;
};

TEST_F(LayerCatchingTest, ReelSitsAtTheBottomCentreScaledForTheWindow) {
    // katushka.png is 352 high on 720 x 1280: scale 1, centre 0.75 * 352 above the bottom.
    EXPECT_EQ(reel_->getReelCentre(), engine::Vec2(360.0f, 264.0f));
    EXPECT_FLOAT_EQ(reel_->getReel()->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(reel_->getTensionScale()->getScale(), 1.5f);
    EXPECT_EQ(reel_->getReel()->getOpacity(), 100);
    EXPECT_EQ(reel_->getDistanceScale()->getPosition(), engine::Vec2(0.95f * 720.0f - 20.0f, 640.0f));
}

TEST_F(LayerCatchingTest, TurningTheReelGivesTheShorterTurnAcrossTheSeam) {
    // The first call only starts the run and returns 0, so it is made before the cases; otherwise
    // it would swallow the first turn.
    EXPECT_FLOAT_EQ(reel_->getUpdateAngle(1.0f / 60.0f), 0.0f) << "first call of the run";
    struct Case {
        float from, to;  // clockwise, radians
        int moves;
        float input;
    };
    // Each expected input is the shorter way round. Turning to 6.2 in four moves of 1.55 gives 6.2
    // - 6.2832 = -0.0832, and going from 6.2 past the top to 0.1 gives 0.1832, not almost a full
    // turn back.
    for (const Case c :
         {Case{0.0f, kPi / 2, 1, kPi / 2}, Case{kPi / 2, 0.0f, 1, -kPi / 2},
          Case{0.0f, 6.2f, 4, 6.2f - 2 * kPi}, Case{6.2f, 2 * kPi + 0.1f, 1, 0.1f + 2 * kPi - 6.2f},
          Case{0.1f, -0.2f, 1, -0.3f}, Case{1.0f, 1.0f, 1, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        turn(c.from, c.to, c.moves);
        EXPECT_NEAR(reel_->getUpdateAngle(1.0f / 60.0f), c.input, 1e-4);
        // The reel's own angle is kept within one turn, from 0 up to but not including 2 pi, even
        // after turning backwards.
        EXPECT_GE(reel_->getReelAngle(), 0.0f);
        EXPECT_LT(reel_->getReelAngle(), 2 * kPi);
        EXPECT_NEAR(reel_->getReel()->getRotation(), reel_->getReelAngle() * 180.0f / kPi, 1e-3);
    }
}

TEST_F(LayerCatchingTest, OnlyATouchOnTheReelTurnsItAndBrightensTheControls) {
    // Uses up the first call of the run, so that the 0 expected below comes from the ignored
    // touch.
    reel_->getUpdateAngle(0.0f);
    // The reel is 352 wide: 176 from the centre is its edge.
    touch(0, 360.0f + 180.0f, 264.0f);
    // The finger draws a quarter turn around the reel, but it was put down 180 pixels from the
    // centre, beyond the edge at 176, so the whole gesture is ignored.
    touch(1, 360.0f, 264.0f - 180.0f);
    touch(2, 360.0f, 264.0f - 180.0f);
    EXPECT_FLOAT_EQ(reel_->getUpdateAngle(0.0f), 0.0f);
    EXPECT_EQ(reel_->getReel()->getOpacity(), 100);

    const engine::Vec2 p = onReel(0.0f);
    touch(0, p.x, p.y);
    EXPECT_EQ(reel_->getReel()->getOpacity(), 255);
    EXPECT_EQ(reel_->getTensionNeedle()->getOpacity(), 255);
    EXPECT_EQ(reel_->getDistanceMarker()->getOpacity(), 255);
    touch(2, p.x, p.y);
    EXPECT_EQ(reel_->getReel()->getOpacity(), 100);
    // Unlike the reel, the tension scale is fully opaque after the finger is lifted.
    EXPECT_EQ(reel_->getTensionScale()->getOpacity(), 255);
}

TEST_F(LayerCatchingTest, TheNeedleTurns55DegreesPerUnitUpToFullTension) {
    struct Case {
        float value;
        float degrees;
    };
    // Only the upper end is limited: 1.4 is held at 1 and shows 55 degrees, while -1.5 passes
    // through and shows -82.5.
    for (const Case c : {Case{-1.0f, -55.0f}, Case{-1.5f, -82.5f}, Case{0.0f, 0.0f}, Case{0.5f, 27.5f},
                         Case{1.0f, 55.0f}, Case{1.4f, 55.0f}}) {
        reel_->setTensionIndicator(c.value);
        EXPECT_FLOAT_EQ(reel_->getTensionNeedle()->getRotation(), c.degrees) << c.value;
        EXPECT_FLOAT_EQ(reel_->getTensionValue(), std::min(c.value, 1.0f));
    }
}

TEST_F(LayerCatchingTest, TheDistanceMarkerRisesUpTheScaleAsTheFloatComesClose) {
    const engine::Vec2 scale = reel_->getDistanceScale()->getPosition();
    // rasstoyanie_shkala.png is 400 high at scale 1: the marker travels 0.9 * 400.
    struct Case {
        float value;
        float rise;
    };
    // The rise is 360 * (1 - value) with the value held between 0 and 1: 0.5 gives 180, 2 counts
    // as 1 and gives 0, and -0.3 counts as 0 and gives 360.
    for (const Case c :
         {Case{1.0f, 0.0f}, Case{2.0f, 0.0f}, Case{0.5f, 180.0f}, Case{0.0f, 360.0f}, Case{-0.3f, 360.0f}}) {
        reel_->setDistanceIndicator(c.value);
        EXPECT_FLOAT_EQ(reel_->getDistanceMarker()->getPositionX(), scale.x);
        EXPECT_NEAR(reel_->getDistanceMarker()->getPositionY(), scale.y + c.rise, 1e-3) << c.value;
        EXPECT_GE(reel_->getDistanceValue(), 0.0f);
        EXPECT_LE(reel_->getDistanceValue(), 1.0f);
    }
}

}  // namespace
