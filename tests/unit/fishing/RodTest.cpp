/*
 * Exercises the real rod model alone: its pose as a chain of segments, its motion in each phase of
 * a cast, the gestures read from the phone's acceleration and its picture on the screen. Samples
 * are stored by onAcceleration; the update calls then move pitch, yaw, strain and line slack by
 * the frame time and, in some phases, by the latest sample. The order of samples matters, since a
 * strike is judged from a run of falling values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "game/fishing/Rod.h"
#include "tests/unit/fishing/FishingDoubles.h"

namespace {

using namespace fishing_test;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kWidth = 720.0f;
constexpr float kScaleDevice = 1280.0f / 0.8f;
constexpr float kFrame = 1.0f / 60.0f;

class RodTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rod = Rod::createGameRod();
        ASSERT_NE(rod, nullptr);
    }
    // `clock` counts samples, so each one is stamped a frame later than the last.
    void hold(double x = kHeldX, double y = kHeldY) { rod->onAcceleration(x, y, kHeldZ, ++clock * kFrame); }

    std::unique_ptr<Rod> rod;
    double clock = 0.0;
};

float segmentLength(const Rod& rod, int i) {
    return _vector3::distance(rod.getLineAttachmentPointBySegment(i),
                              rod.getLineAttachmentPointBySegment(i + 1));
}

TEST_F(RodTest, StandsStraightUpFromTheHandOneUnitLongWithAThirdOfItTheHandle) {
    EXPECT_EQ(rod->getLength(), 30);
    EXPECT_EQ(rod->getHandPosition(), Rod::kHandStart);
    const _vector3 top = rod->getLineAttachmentPointBySegment(30);
    EXPECT_FLOAT_EQ(top.x, 0.2f);
    EXPECT_FLOAT_EQ(top.z, 0.0f);
    EXPECT_NEAR(top.y - Rod::kHandStart.y, 1.0f, 1e-4f);
    EXPECT_NEAR(segmentLength(*rod, 0), 0.32f, 0.005f);
    // The line leaves the rod halfway along the last segment.
    EXPECT_NEAR(rod->getLineAttachmentPoint().y, top.y - 5.0f * Rod::kSegmentScale, 1e-5f);
}

TEST_F(RodTest, RejectsAChainLongerThanItsTable) {
    // The table describes 30 segments, so 31 would read past its end and 0 leaves no rod; create
    // answers both with null.
    EXPECT_EQ(Rod::create(Rod::kHandStart, 31, Rod::kSegments, Rod::kSegmentScale), nullptr);
    EXPECT_EQ(Rod::create(Rod::kHandStart, 0, Rod::kSegments, Rod::kSegmentScale), nullptr);
    EXPECT_NE(Rod::create(Rod::kHandStart, 3, Rod::kSegments, Rod::kSegmentScale), nullptr);
}

TEST_F(RodTest, PitchLeansTheRodAwayAndNegativeYawTurnsItLeftAboutTheHand) {
    const float restReach = _vector3::distance(rod->getHandPosition(), rod->getLineAttachmentPoint());
    rod->setOrientation(kPi / 3.0f, 0.0f);
    rod->updatePose();
    const _vector3 leaning = rod->getLineAttachmentPoint();
    // Pitch is measured from upright, so the reach away from the player is the rod's length times
    // the sine.
    EXPECT_NEAR(leaning.z, restReach * std::sin(kPi / 3.0f), 1e-4f);
    EXPECT_NEAR(leaning.x, 0.2f, 1e-5f);

    rod->setOrientation(kPi / 3.0f, -0.4f);
    rod->updatePose();
    const _vector3 turned = rod->getLineAttachmentPoint();
    EXPECT_LT(turned.x, 0.2f - 0.1f);
    EXPECT_NEAR(_vector3::distance(rod->getHandPosition(), turned), restReach, 1e-4f);
    EXPECT_EQ(rod->getHandPosition(), Rod::kHandStart);
}

TEST_F(RodTest, BendKeepsEverySegmentsLengthAndBendsTheTipMost) {
    // The strain's z turns the segments about the z axis, so a positive value moves the tip to the
    // left, as the last check shows.
    rod->update(_vector3::zero, _vector3::zero, _vector3(0.0f, 0.0f, 0.5f));
    for (int i = 0; i < 30; ++i) {
        ASSERT_NEAR(segmentLength(*rod, i), Rod::kSegments[i].length * Rod::kSegmentScale, 1e-5f) << i;
    }
    // An unbent segment points straight up, at pi / 2, so the difference is the bend alone.
    const float handleTurn = std::fabs(rod->getSegmentProjection(0, 1.0f).angle() - kPi / 2.0f);
    const float tipTurn = std::fabs(rod->getSegmentProjection(29, 1.0f).angle() - kPi / 2.0f);
    EXPECT_GT(handleTurn, 0.0f);
    EXPECT_GT(tipTurn, 10.0f * handleTurn);
    EXPECT_LT(rod->getLineAttachmentPoint().x, 0.2f);
}

// Tilt and reel add up: -0.12 - 0.12 = -0.24 and 0.15 + 0.12 = 0.27. The exception is unreeling
// while tilted toward the player, where the tilt is left out, giving 0.12 and not 0. The turn
// values fit a dead zone of 0.2 and a factor of 2: (0.7 - 0.2) * 2 * 0.1 s = 0.1, while 0.15 turns
// nothing.
struct TiltCase {
    const char* name;
    double x, y;
    RodFollow follow;
    float input;
    float pitchChange, yawChange;  // over 0.1 s from pitch 0.5, yaw 0
    float bendX, bendZ;
};

TEST_F(RodTest, TiltAndTurnFollowTheStoredSample) {
    const TiltCase cases[] = {
        {"held still", 0.0, -0.55, RodFollow::TiltAndTurn, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {"tilted toward the player", 0.0, -1.0, RodFollow::TiltAndTurn, 0.0f, -0.12f, 0.0f, 0.08f, 0.0f},
        {"tilted away", 0.0, 0.0, RodFollow::TiltAndTurn, 0.0f, 0.15f, 0.0f, -0.025f, 0.0f},
        {"without tilt the rod rises", 0.0, -1.0, RodFollow::Turn, 0.0f, 0.03f, 0.0f, 0.0f, 0.0f},
        {"reeling lowers the rod", 0.0, -0.55, RodFollow::TiltAndTurn, 0.5f, -0.12f, 0.0f, 0.0f, 0.0f},
        {"reeling while tilted toward", 0.0, -1.0, RodFollow::TiltAndTurn, 0.5f, -0.24f, 0.0f, 0.08f, 0.0f},
        {"unreeling only lifts", 0.0, -1.0, RodFollow::TiltAndTurn, -0.5f, 0.12f, 0.0f, 0.08f, 0.0f},
        {"unreeling while tilted away", 0.0, 0.0, RodFollow::TiltAndTurn, -0.5f, 0.27f, 0.0f, -0.025f, 0.0f},
        {"turned right", 0.7, -0.55, RodFollow::TiltAndTurn, 0.0f, 0.0f, 0.1f, 0.0f, 0.1f},
        {"turned left", -0.5, -0.55, RodFollow::TiltAndTurn, 0.0f, 0.0f, -0.06f, 0.0f, -0.06f},
        {"barely turned", 0.15, -0.55, RodFollow::TiltAndTurn, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {"turn off", 0.7, -0.55, RodFollow::Tilt, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const TiltCase& c : cases) {
        SCOPED_TRACE(c.name);
        rod->setOrientation(0.5f, 0.0f);
        hold(c.x, c.y);
        // One sample serves all ten steps: motion goes on from the stored value until a new one
        // arrives.
        for (int i = 0; i < 10; ++i) {
            rod->updateMotion(0.01f, c.follow, c.input);
        }
        EXPECT_NEAR(rod->getPitch() - 0.5f, c.pitchChange, 1e-5f);
        EXPECT_NEAR(rod->getYaw(), c.yawChange, 1e-5f);
        EXPECT_NEAR(rod->getStrain().x, c.bendX, 1e-6f);
        EXPECT_NEAR(rod->getStrain().z, c.bendZ, 1e-6f);
    }
}

TEST_F(RodTest, PitchAndYawStayWithinTheirRange) {
    hold(-2.5, -3.0);  // clamped to -2 g on both axes
    for (int i = 0; i < 300; ++i) {
        rod->updateMotion(kFrame, RodFollow::TiltAndTurn, 0.0f);
    }
    // The yaw range is not symmetric: a sixth of a turn to the left but only a twelfth to the
    // right.
    EXPECT_FLOAT_EQ(rod->getPitch(), -kPi / 12.0f);
    EXPECT_FLOAT_EQ(rod->getYaw(), -kPi / 3.0f);
    EXPECT_DOUBLE_EQ(rod->getAccelY(), -2.0);
    hold(2.0, 2.0);
    for (int i = 0; i < 300; ++i) {
        rod->updateMotion(kFrame, RodFollow::TiltAndTurn, 0.0f);
    }
    EXPECT_FLOAT_EQ(rod->getPitch(), kPi / 3.0f);
    EXPECT_FLOAT_EQ(rod->getYaw(), kPi / 6.0f);
}

// One 60 Hz frame per sample, as the phone streams them: the target checks each sample for the flick
// (aiming), the rod takes it and runs its bite frame (the strike window). Counts how often each gesture
// starts to be seen.
struct GestureCount {
    int casts = 0;
    int strikes = 0;
};

GestureCount play(Rod& rod, const std::vector<double>& ys) {
    GestureCount count;
    bool casting = false, striking = false;
    double t = 0.0;
    auto frame = [&](double y) {
        const bool cast = Rod::isCastFlick(y);
        // Adds 1 only in the frame where the gesture begins, so one seen over several frames
        // counts once.
        count.casts += cast && !casting;
        casting = cast;
        rod.onAcceleration(kHeldX, y, kHeldZ, t += kFrame);
        const bool strike = rod.updateNibble(kFrame);
        count.strikes += strike && !striking;
        striking = strike;
    };
    // Half a second of equal samples ends any falling run left by the previous call on the same
    // rod.
    for (int i = 0; i < 30; ++i) {
        frame(kHeldY);
    }
    for (double y : ys) {
        frame(y);
    }
    for (int i = 0; i < 30; ++i) {
        frame(kHeldY);
    }
    return count;
}

TEST_F(RodTest, TheFlickCastsOnceTheJerkStrikesOnceAndTheHeldPhoneDoesNeither) {
    for (double rest : {kHeldY, -1.0, 0.0, 1.0}) {
        SCOPED_TRACE(rest);
        const GestureCount held = play(*rod, {});
        EXPECT_EQ(held.casts, 0);
        EXPECT_EQ(held.strikes, 0);
        const GestureCount flick = play(*rod, flickSamples(rest));
        EXPECT_EQ(flick.casts, 1);
        // The flick's way back falls for three samples, plus one more where the phone is then held
        // lower than `rest`. That stays short of the five a strike needs, even from rest -1.0,
        // where the value does drop below -0.8.
        EXPECT_EQ(flick.strikes, 0);
        const GestureCount jerk = play(*rod, jerkSamples(rest));
        EXPECT_EQ(jerk.casts, 0);
        EXPECT_EQ(jerk.strikes, 1);
    }
}

TEST_F(RodTest, TheStrikeComesOnTheFifthFallingSample) {
    hold();
    const std::vector<double> jerk = jerkSamples(kHeldY);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(rod->isStrike()) << i;
        // The samples fall by 0.135: -0.685, -0.82, -0.955, -1.09, -1.225. The second is already
        // low enough, so it is the count of five that holds the strike back.
        hold(kHeldX, jerk[i]);
    }
    EXPECT_TRUE(rod->updateNibble(kFrame));
    EXPECT_EQ(rod->getFallingSamples(), 5);
}

TEST_F(RodTest, AStrikeNeedsBothALowSampleAndFiveFallingOnes) {
    // Five falling samples that end above -0.8 g.
    for (double y : {0.0, -0.1, -0.2, -0.3, -0.4, -0.5, -0.7}) {
        hold(kHeldX, y);
    }
    // Seven samples make six falls, since the first has nothing before it.
    EXPECT_EQ(rod->getFallingSamples(), 6);
    EXPECT_FALSE(rod->updateNibble(kFrame));
    // A single sharp sample.
    hold();
    // The held sample before this one lies above -0.7 and so ends the run; this is a first fall,
    // however deep.
    hold(kHeldX, -1.5);
    EXPECT_FALSE(rod->updateNibble(kFrame));
    // A sample that does not fall breaks the run.
    for (double y : {-0.9, -1.0, -1.1, -1.2, -1.2, -1.3}) {
        hold(kHeldX, y);
    }
    // The repeated -1.2 sets the count back to 0 after three falls, so -1.3 is only the first of a
    // new run.
    EXPECT_FALSE(rod->updateNibble(kFrame));
}

TEST_F(RodTest, AResetAcceleratorForgetsTheFallingRun) {
    for (double y : {0.0, -0.3, -0.6, -0.9, -1.2}) {
        hold(kHeldX, y);
    }
    rod->resetAccelerator();
    EXPECT_EQ(rod->getFallingSamples(), 0);
    EXPECT_DOUBLE_EQ(rod->getAccelY(), 0.0);
    // The first sample after a reset has nothing to fall from, even at time 0.
    rod->onAcceleration(0.0, -1.5, 0.0, 0.0);
    // Both samples carry time 0, so the fall is judged by order and not by elapsed time.
    rod->onAcceleration(0.0, -1.6, 0.0, 0.0);
    EXPECT_EQ(rod->getFallingSamples(), 1);
}

struct ZeroCase {
    float yaw, dt;
    int frames;
};

TEST_F(RodTest, ReturnToRestBringsTheYawBackAtOneRadianPerSecond) {
    for (const ZeroCase& c :
         {ZeroCase{0.375f, 0.125f, 3}, ZeroCase{-0.5f, 0.25f, 2}, ZeroCase{0.0f, 0.1f, 1}}) {
        SCOPED_TRACE(c.yaw);
        rod->setOrientation(0.5f, c.yaw);
        // Starts at 1 because the call that returns true does not pass through the loop body.
        // 0.375 / 0.125 takes 3 calls; a yaw of 0 is done in the first.
        int frames = 1;
        while (!rod->updateToZero(c.dt)) {
            ++frames;
            ASSERT_LT(frames, 100);
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(rod->getYaw(), 0.0f);
        EXPECT_EQ(rod->getPitch(), 0.5f);
        EXPECT_EQ(rod->getLineSlack(), 0.5f);
    }
}

TEST_F(RodTest, TheSwingEndsInTheFrameBothGoalsAreReached) {
    rod->setOrientation(0.0f, 0.0f);
    for (int frame = 1; frame <= 4; ++frame) {
        EXPECT_FALSE(rod->updateSwing(0.1f)) << frame;
    }
    // The yaw is already at its goal here, but the swing goes on until the pitch arrives too; only
    // then does the slack become 0.5.
    EXPECT_EQ(rod->getYaw(), Rod::kSwingYaw);
    EXPECT_EQ(rod->getLineSlack(), 0.0f);
    EXPECT_TRUE(rod->updateSwing(0.1f));
    EXPECT_EQ(rod->getPitch(), Rod::kSwingPitch);
    EXPECT_EQ(rod->getLineSlack(), 0.5f);
    // The pose is redrawn: the tip leans away and to the right.
    EXPECT_GT(rod->getLineAttachmentPoint().z, 0.5f);
    EXPECT_GT(rod->getLineAttachmentPoint().x, 0.2f);
}

struct CastCase {
    _vector3 landing;
    // The angle from the hand, at x 0.2, to the landing point: (-0.3 - 0.2) / 1.0 = -0.5 and (0.6
    // - 0.2) / 1.0 = 0.4.
    float goalYaw;
    int firstDone;  // the frame in which the pitch or the yaw first reaches its goal
};

TEST_F(RodTest, TheCastTurnsTheRodTowardTheLandingPoint) {
    const CastCase cases[] = {
        {{-0.3f, 0.0f, 1.0f}, -std::atan(0.5f), 6},
        {{0.2f, 0.0f, 1.2f}, 0.0f, 6},
        {{0.6f, 0.0f, 1.0f}, std::atan(0.4f), 2},
    };
    for (const CastCase& c : cases) {
        SCOPED_TRACE(c.goalYaw);
        rod->setOrientation(Rod::kSwingPitch, Rod::kSwingYaw);
        hold();
        int firstDone = 0;
        for (int frame = 1; frame <= 120; ++frame) {
            // True means that one goal is reached, not both, so the loop keeps calling to let the
            // other one finish.
            if (rod->updateCast(kFrame, c.landing) && firstDone == 0) {
                firstDone = frame;
            }
        }
        // The pitch reaches pi/4 after about 0.1 s; the yaw keeps turning to its goal after that.
        EXPECT_EQ(firstDone, c.firstDone);
        EXPECT_NEAR(rod->getPitch(), kPi / 4.0f, 1e-6f);
        EXPECT_NEAR(rod->getYaw(), c.goalYaw, 1e-6f);
        EXPECT_LE(rod->getLineSlack(), -1.8f);
        // The slack may pass -1.8 by less than one frame's step.
        EXPECT_GT(rod->getLineSlack(), -1.8f - kFrame - 1e-5f);
    }
}

TEST_F(RodTest, WaitingRaisesTheRodAndSlackensTheLine) {
    rod->setOrientation(0.5f, 0.0f);
    hold();
    for (int i = 0; i < 10; ++i) {
        rod->updateWait(0.1f);
    }
    // The pitch rises by 0.3 in one second. A second one would give 1.1, so it stops at pi / 3,
    // about 1.047, and the slack stays at 1.
    EXPECT_NEAR(rod->getPitch(), 0.8f, 1e-5f);
    EXPECT_NEAR(rod->getLineSlack(), 1.0f, 1e-5f);
    for (int i = 0; i < 10; ++i) {
        rod->updateWait(0.1f);
    }
    EXPECT_FLOAT_EQ(rod->getPitch(), kPi / 3.0f);
    EXPECT_NEAR(rod->getLineSlack(), 1.0f, 1e-5f);
    for (int i = 0; i < 5; ++i) {
        rod->updateNibble(0.1f);
    }
    // Half a second of the bite takes up 0.5 of the slack.
    EXPECT_NEAR(rod->getLineSlack(), 0.5f, 1e-5f);
}

TEST_F(RodTest, TheFightBendsTheRodUntilReset) {
    hold();
    rod->updateAngling(kFrame, _vector3(0.3f, 0.0f, -0.2f), 0.0f);
    EXPECT_EQ(rod->getStrain(), _vector3(0.3f, 0.0f, -0.2f));
    EXPECT_EQ(rod->getLineSlack(), 0.0f);
    rod->reset();
    // The held sample bends nothing by itself, so any strain left here would come from the fight.
    rod->updateMotion(kFrame, RodFollow::TiltAndTurn, 0.0f);
    EXPECT_EQ(rod->getStrain(), _vector3::zero);
}

TEST_F(RodTest, SegmentPicturesFollowTheProjectedSegments) {
    const RodSegmentPose handle = rod->getSegmentPose(0, kWidth, kScaleDevice);
    EXPECT_TRUE(handle.visible);
    EXPECT_FLOAT_EQ(handle.rotation, 0.0f);
    EXPECT_FLOAT_EQ(handle.scaleX, 1.0f);
    EXPECT_NEAR(handle.scaleY, Rod::kSegmentScale * kScaleDevice, 1e-4f);
    // Pictures are placed from the window's left edge, so half its width is added: 360 + 320 =
    // 680.
    EXPECT_NEAR(handle.x, 0.5f * kWidth + 0.2f * kScaleDevice, 1e-3f);
    EXPECT_NEAR(handle.y, (-0.15f + 0.5f * 302 * Rod::kSegmentScale) * kScaleDevice, 1e-2f);
    EXPECT_FALSE(rod->getSegmentPose(30, kWidth, kScaleDevice).visible);

    rod->setOrientation(0.5f, -0.5f);
    rod->updatePose();
    // Turned left, the rod's pictures lean left: a counter-clockwise (negative) rotation.
    EXPECT_LT(rod->getSegmentPose(10, kWidth, kScaleDevice).rotation, 0.0f);
}

TEST_F(RodTest, TheLineLeavesTheTipBesideTheLastRing) {
    const line2 last = rod->getSegmentProjection(29, kScaleDevice);
    const _vector2 point = rod->getLineAttachmentPoint2(kWidth, kScaleDevice);
    const _vector3 tip = rod->getLineAttachmentPoint();
    // The offset across is fixed in pixels, while the one upward is a twentieth of the last
    // segment's projected length.
    EXPECT_NEAR(point.x, tip.x * kScaleDevice - 3.8f, 1e-3f);
    EXPECT_NEAR(point.y, tip.y * kScaleDevice + 0.05f * last.length(), 1e-3f);
    const line2 outside = rod->getSegmentProjection(31, 2.0f);
    EXPECT_EQ(outside.length(), 0.0f);
    EXPECT_FLOAT_EQ(outside.start.x, 0.4f);
}

TEST_F(RodTest, LineSagShrinksWithTheDistanceAndTheSlack) {
    rod->setOrientation(0.0f, 0.0f);
    rod->updateSwing(10.0f);  // straight to the swing pose: slack 0.5
    // With slack 0.5 the values fit 10 * (1 - distance / 2.5): half the sag is left at 1.25 and
    // none at 2.5.
    EXPECT_FLOAT_EQ(rod->getLineSag(0.0f), 10.0f);
    EXPECT_FLOAT_EQ(rod->getLineSag(1.25f), 5.0f);
    EXPECT_FLOAT_EQ(rod->getLineSag(2.5f), 0.0f);
}

}  // namespace
