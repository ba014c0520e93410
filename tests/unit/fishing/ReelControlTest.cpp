#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "game/fishing/ReelControl.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

class ReelControlTest : public ::testing::Test {
  protected:
    ReelControl reel;
};

TEST_F(ReelControlTest, AClockwiseQuarterTurnInOneFrameWindsInAQuarterTurn) {
    EXPECT_EQ(reel.getUpdateAngle(), 0.0f);  // the reel's first call has nothing to compare with
    // From straight up to the right (y up on the screen) is clockwise.
    reel.turn({0, 100}, {100, 0});
    EXPECT_NEAR(reel.getReelAngle(), kPi / 2, 1e-6f);
    EXPECT_NEAR(reel.getUpdateAngle(), kPi / 2, 1e-6f);
    EXPECT_EQ(reel.getUpdateAngle(), 0.0f);
    reel.turn({100, 0}, {0, 100});
    EXPECT_NEAR(reel.getUpdateAngle(), -kPi / 2, 1e-6f);
}

struct SeamCase {
    float from, to, turn;
};

TEST_F(ReelControlTest, TurnsAcrossTheSeamCountTheShorterWay) {
    const SeamCase cases[] = {
        {6.2f, 0.1f, 0.1f + 2 * kPi - 6.2f},
        {0.1f, 6.2f, -(0.1f + 2 * kPi - 6.2f)},
        {1.0f, 2.0f, 1.0f},
        {3.0f, 0.0f, -3.0f},
        {0.5f, 0.5f + kPi + 0.1f, -(kPi - 0.1f)},
    };
    for (const SeamCase& c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_NEAR(ReelControl::shortestTurn(c.from, c.to), c.turn, 1e-5f);
        reel.setReelAngle(c.from);
        reel.getUpdateAngle();
        reel.setReelAngle(c.to);
        EXPECT_NEAR(reel.getUpdateAngle(), c.turn, 1e-5f);
    }
    EXPECT_NEAR(ReelControl::shortestTurn(6.2f, 0.1f), 0.183f, 1e-3f);
}

TEST_F(ReelControlTest, TheAngleStaysWithinOneTurn) {
    reel.getUpdateAngle();
    float wound = 0.0f;
    // Forty small clockwise steps around the centre: more than two full turns.
    for (int i = 0; i < 40; ++i) {
        const float a = -i * 0.4f, b = -(i + 1) * 0.4f;
        reel.turn({std::cos(a), std::sin(a)}, {std::cos(b), std::sin(b)});
        ASSERT_GE(reel.getReelAngle(), 0.0f);
        ASSERT_LT(reel.getReelAngle(), 2 * kPi);
        wound += reel.getUpdateAngle();
    }
    EXPECT_NEAR(wound, 16.0f, 1e-3f);
    // A touch on the centre itself turns nothing.
    const float before = reel.getReelAngle();
    reel.turn({0, 0}, {1, 0});
    EXPECT_EQ(reel.getReelAngle(), before);
    reel.setReelAngle(-0.5f);
    EXPECT_NEAR(reel.getReelAngle(), 2 * kPi - 0.5f, 1e-6f);
}

}  // namespace
