/*
 * Exercises the float's geometry and motion with no scene around it. The mapping between water and
 * screen comes first because the later tests lean on it: a cast is aimed in device pixels and must
 * land on the water point that maps back to that aim, and each drag must leave the screen point in
 * step with the position. Time passes only through the frame times handed in, so one flight can be
 * compared at several frame rates.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/fishing/Bobber.h"

namespace {

constexpr float kScaleDevice = 1280.0f / 0.8f;
constexpr float kFrame = 1.0f / 60.0f;

TEST(BobberTest, ProjectsThroughAHorizonAtSixTenthsAndBackOntoTheWater) {
    EXPECT_EQ(Bobber::project({0.0f, 0.0f, 0.0f}), _vector2(0.0f, 0.0f));
    // The expected values fit a division by 1 + z: 0.5 / 2 = 0.25 across and 0.6 * 1 / 2 = 0.3 up.
    const _vector2 far = Bobber::project({0.5f, 0.0f, 1.0f});
    EXPECT_FLOAT_EQ(far.x, 0.25f);
    EXPECT_FLOAT_EQ(far.y, 0.3f);
    for (const _vector3& p :
         {_vector3(0.3f, 0.0f, 0.4f), _vector3(-0.2f, 0.0f, 1.4f), _vector3(0.0f, 0.0f, 2.0f)}) {
        const _vector2 s = Bobber::project(p);
        const _vector3 back = Bobber::unproject(s.x, s.y);
        EXPECT_NEAR(back.x, p.x, 1e-5f);
        EXPECT_EQ(back.y, 0.0f);
        EXPECT_NEAR(back.z, p.z, 1e-4f);
    }
}

TEST(BobberTest, PointsAtOrPastTheHorizonOrBehindTheEyeStayFinite) {
    // At the horizon, 0.6, a plain inverse would divide by zero, and above it z would turn
    // negative; a far point must come out instead.
    for (float v : {0.6f, 0.7f, 5.0f}) {
        const _vector3 p = Bobber::unproject(0.1f, v);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z)) << v;
        EXPECT_GT(p.z, 100.0f);
    }
    const _vector2 s = Bobber::project({0.1f, 0.0f, -1.0f});
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
}

TEST(BobberTest, ACastFliesOneAndAHalfSecondsAndLandsUnderTheAim) {
    for (const int rate : {60, 30, 144}) {
        SCOPED_TRACE(rate);
        // The aim at the window's centre line, 0.3 screen units up.
        Bobber bobber({0.4f, -0.15f, 0.0f});
        // The target is in device pixels: 0.3 * 1600 = 480, which belongs to z = 1 on the water.
        bobber.setTargetSreenPos({0.0f, 0.3f * kScaleDevice}, kScaleDevice);
        EXPECT_TRUE(bobber.isInFlight());
        EXPECT_FLOAT_EQ(bobber.getTargetTime(), 1.5f);
        const float frame = 1.0f / static_cast<float>(rate);
        int frames = 0;
        float highest = 0.0f;
        while (!bobber.isOnWater()) {
            bobber.update(frame);
            ++frames;
            highest = std::max(highest, bobber.getPosition().y);
            // Ends the loop if the float does not land in time: 90, 45 and 216 frames make 1.5 s
            // at these rates.
            ASSERT_LE(frames, rate * 3 / 2);
            if (!bobber.isOnWater()) {
                ASSERT_GE(bobber.getPosition().y, -1e-6f) << frames;
            }
        }
        EXPECT_EQ(frames, rate * 3 / 2);
        EXPECT_NEAR(highest, 0.5f, 1e-3f);
        EXPECT_EQ(bobber.getPosition(), _vector3(0.0f, 0.0f, 1.0f));
        EXPECT_NEAR(bobber.getScreen().y, 0.3f, 1e-6f);
        EXPECT_NEAR(bobber.getLineAttachmentPoint2(kScaleDevice).y, 0.3f * kScaleDevice, 1e-3f);
    }
}

TEST(BobberTest, IsOnWaterOnlyWhenLyingOnTheSurface) {
    Bobber bobber({0.0f, 0.0f, 1.0f});
    EXPECT_TRUE(bobber.isOnWater());
    bobber.setPosition({0.0f, 0.1f, 1.0f});
    EXPECT_FALSE(bobber.isOnWater());
    bobber.setTargetSreenPos({100.0f, 400.0f}, kScaleDevice);
    // One second of a 1.5 s flight leaves the float in the air; setPosition then ends the flight.
    bobber.update(1.0f);
    EXPECT_FALSE(bobber.isOnWater());
    bobber.setPosition({0.2f, 0.0f, 0.5f});
    EXPECT_FALSE(bobber.isInFlight());
    EXPECT_TRUE(bobber.isOnWater());
}

struct MoveCase {
    const char* name;
    _vector3 start, force, tip;
    float k;
    _vector3 end;
};

TEST(BobberTest, TheFightDragsTheFloatAtMostOneHundredthPerFrame) {
    // The ends fit (force + k * (tip - start)) * dt / 3 on x and z, limited to 0.01 on each axis.
    // "small pull" moves z by 0.06 * 0.1 / 3 = 0.002; in "line against fish" 0.3 + 0.5 * (0.4 -
    // 1.0) cancels to 0.
    const MoveCase cases[] = {
        {"small pull",
         {0.0f, 0.0f, 1.0f},
         {0.03f, 5.0f, 0.06f},
         {0.0f, 0.0f, 1.0f},
         0.0f,
         {0.001f, 0.0f, 1.002f}},
        {"line against fish",
         {0.0f, 0.0f, 1.0f},
         {0.0f, 0.0f, 0.3f},
         {0.0f, 0.5f, 0.4f},
         0.5f,
         {0.0f, 0.0f, 1.0f}},
        {"strong fish",
         {0.0f, 0.0f, 1.0f},
         {-9.0f, 0.0f, 9.0f},
         {0.0f, 0.0f, 0.0f},
         0.0f,
         {-0.01f, 0.0f, 1.01f}},
        {"never past 1.5",
         {0.0f, 0.0f, 1.495f},
         {0.0f, 0.0f, 9.0f},
         {0.0f, 0.0f, 0.0f},
         0.0f,
         {0.0f, 0.0f, 1.5f}},
        {"line reels in",
         {0.1f, 0.0f, 1.0f},
         {0.0f, 0.0f, 0.0f},
         {0.1f, 0.0f, 0.0f},
         1.0f,
         {0.1f, 0.0f, 0.99f}},
        {"at the player",
         {0.0f, 0.0f, 0.0f},
         {0.0f, 0.0f, -0.5f},
         {0.0f, 0.0f, 0.0f},
         0.0f,
         {0.0f, 0.0f, -0.01f}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bobber bobber(c.start);
        bobber.moveBobber(0.1f, c.force, c.tip, c.k);
        EXPECT_NEAR(bobber.getPosition().x, c.end.x, 1e-6f);
        EXPECT_EQ(bobber.getPosition().y, c.start.y);
        EXPECT_NEAR(bobber.getPosition().z, c.end.z, 1e-6f);
        EXPECT_EQ(bobber.getScreen(), Bobber::project(bobber.getPosition()));
    }
}

}  // namespace
