/*
 * Checks how a fish id becomes a pattern of float movement, held as two lists of timed steps, one
 * for depth and one for tilt. SetFishId builds both lists from the id and the game's random
 * numbers, addTime moves along them, and getY and getW give depth from 0 to 1 and tilt in degrees
 * for that moment. The object under test is a singleton, so it is reset around each test, and the
 * random numbers are seeded to make the steps repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/fishing/BiteBehaviour.h"
#include "game/shell/GameRandom.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class BiteBehaviourTest : public ::testing::Test {
  protected:
    void SetUp() override {
        BiteBehaviour::ResetInstance();
        GameRandom::seed(1234);
    }
    void TearDown() override { BiteBehaviour::ResetInstance(); }

    // Fetched anew on each call, so that tests need not hold a reference across ResetInstance.
    BiteBehaviour& bite() { return BiteBehaviour::GetInstance(); }
};

enum class Family { ShortDouble, ShortSingle, LongDouble, LongSingle, PullLeft, PullRight };

// The bite families as the game's design lists them; every id not listed bites long and single.
Family familyOf(int id) {
    const std::vector<int> shortDouble = {2, 7, 13, 17, 22, 27, 31, 35, 39, 43};
    const std::vector<int> shortSingle = {3, 10, 14, 18, 24, 28, 32, 36, 38, 42, 52, 53, 54};
    const std::vector<int> longDouble = {4, 6, 12, 16, 20, 26, 30, 34, 40, 45, 46};
    const std::vector<int> pullLeft = {8, 21, 47};
    const std::vector<int> pullRight = {9, 23};
    const auto in = [id](const std::vector<int>& ids) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    if (in(shortDouble))
        return Family::ShortDouble;
    if (in(shortSingle))
        return Family::ShortSingle;
    if (in(longDouble))
        return Family::LongDouble;
    if (in(pullLeft))
        return Family::PullLeft;
    if (in(pullRight))
        return Family::PullRight;
    return Family::LongSingle;
}

TEST_F(BiteBehaviourTest, EveryFishKeepsTheFloatWithinRangeAndDipsItFully) {
    for (int id = 1; id <= 56; ++id) {
        SCOPED_TRACE(id);
        bite().SetFishId(id);
        ASSERT_TRUE(bite().isActive());
        float deepest = 0.0f, widest = 0.0f;
        // One minute is long enough for each family to dip: in the slowest case, a pulling fish
        // with the longest waits, the first dip is over by 2 + 2 + 4 + 5 + 11 + 0.7 = 24.7 s.
        for (int frame = 0; frame < 60 * 60; ++frame) {
            bite().addTime(kFrame);
            const float y = bite().getY();
            const float w = bite().getW();
            ASSERT_TRUE(y >= 0.0f && y <= 1.0f) << y << " at frame " << frame;
            ASSERT_TRUE(w >= -70.0f && w <= 70.0f) << w << " at frame " << frame;
            deepest = std::max(deepest, y);
            widest = std::max(widest, std::fabs(w));
        }
        EXPECT_GE(deepest, 0.99f);
        EXPECT_GT(widest, 0.0f);
    }
}

TEST_F(BiteBehaviourTest, EachFishGetsItsFamilysSteps) {
    for (int id = 1; id <= 56; ++id) {
        SCOPED_TRACE(id);
        bite().SetFishId(id);
        const auto& ys = bite().getStepsY();
        const auto& ws = bite().getStepsW();
        const Family family = familyOf(id);
        const bool pulls = family == Family::PullLeft || family == Family::PullRight;
        const bool doubleDip = family == Family::ShortDouble || family == Family::LongDouble;
        const bool shortRests = family == Family::ShortDouble || family == Family::ShortSingle;

        ASSERT_GE(ys.size(), 3u);
        EXPECT_EQ(ys[0], BiteBehaviour::Step(2.0, BiteBehaviour::kSettle));
        EXPECT_EQ(ws[0], BiteBehaviour::Step(2.0, BiteBehaviour::kDip));
        EXPECT_EQ(ys[1], BiteBehaviour::Step(2.0, BiteBehaviour::kRest));
        EXPECT_EQ(ys.back(), BiteBehaviour::Step(100.0, BiteBehaviour::kRest));
        EXPECT_EQ(ws.back(), BiteBehaviour::Step(100.0, BiteBehaviour::kRest));

        std::size_t first = 2;
        // Pulling fish get two extra depth steps before the rounds. The 5 s of rising back match 3
        // s of turning plus 2 s of righting in the tilt list.
        if (pulls) {
            EXPECT_GE(ys[2].first, 2.0);
            EXPECT_LE(ys[2].first, 4.0);
            EXPECT_EQ(ys[3], BiteBehaviour::Step(5.0, BiteBehaviour::kRiseBack));
            const int turn =
                family == Family::PullLeft ? BiteBehaviour::kPullLeft : BiteBehaviour::kPullRight;
            EXPECT_EQ(ws[3], BiteBehaviour::Step(3.0, turn));
            EXPECT_EQ(ws[4], BiteBehaviour::Step(2.0, BiteBehaviour::kRight));
            first = 4;
        }
        const std::size_t perRound = doubleDip ? 4 : 2;
        // The length is the lead-in, eight rounds and the closing rest: 2 + 16 + 1 = 19 for a
        // short single, 2 + 32 + 1 = 35 for a long double, 4 + 16 + 1 = 21 for a pulling fish.
        // This has to be an ASSERT, because the loop below indexes the list without checks.
        ASSERT_EQ(ys.size(), first + 8 * perRound + 1);
        const double base = shortRests ? 2.0 : 3.0;
        const double spread = shortRests ? 4.0 : 8.0;
        for (int round = 0; round < 8; ++round) {
            const std::size_t i = first + round * perRound;
            EXPECT_EQ(ys[i].second, BiteBehaviour::kRest);
            // A rest is the base plus whole seconds plus hundredths, so a short one lasts at most
            // 2 + 3 + 0.99 = 5.99 s and a long one 3 + 7 + 0.99 = 10.99 s.
            EXPECT_GE(ys[i].first, base);
            EXPECT_LT(ys[i].first, base + spread);
            EXPECT_EQ(ys[i + 1], BiteBehaviour::Step(0.7, BiteBehaviour::kDip));
            if (doubleDip) {
                EXPECT_EQ(ys[i + 2], BiteBehaviour::Step(0.1, BiteBehaviour::kRest));
                EXPECT_EQ(ys[i + 3], BiteBehaviour::Step(0.7, BiteBehaviour::kDip));
            }
        }
        // Both lists take the same time, so the tilt stays in step with the dips.
        double timeY = 0.0, timeW = 0.0;
        for (const auto& s : ys)
            timeY += s.first;
        for (const auto& s : ws)
            timeW += s.first;
        EXPECT_DOUBLE_EQ(timeY, timeW);
    }
}

TEST_F(BiteBehaviourTest, RestTimesAreDrawnInOrderFromTheGameRandomNumbers) {
    GameRandom::seed(77);
    // The numbers are read in advance and the seed is set again, so that the fish draws the same
    // ones. A rest takes two: 6 and 45, for example, would give 2 + 6 % 4 + 0.45 = 4.45 s.
    const long r1 = GameRandom::next(), r2 = GameRandom::next();
    GameRandom::seed(77);
    bite().SetFishId(3);
    EXPECT_DOUBLE_EQ(bite().getStepsY()[2].first, 2.0 + r1 % 4 + 0.01 * (r2 % 100));

    GameRandom::seed(77);
    // A pulling fish first spends one number on its wait of 2, 3 or 4 s, so its first rest uses
    // the second and third.
    const long pull = GameRandom::next(), r3 = GameRandom::next(), r4 = GameRandom::next();
    GameRandom::seed(77);
    bite().SetFishId(8);
    EXPECT_DOUBLE_EQ(bite().getStepsY()[2].first, 2.0 + pull % 3);
    EXPECT_DOUBLE_EQ(bite().getStepsY()[4].first, 3.0 + r3 % 8 + 0.01 * (r4 % 100));
}

// Tilt in degrees, one value per 60 Hz frame, over the first 20 s of a fish's pattern.
std::vector<float> tiltOf(BiteBehaviour& bite, int id) {
    bite.SetFishId(id);
    std::vector<float> w;
    for (int frame = 0; frame < 20 * 60; ++frame) {
        bite.addTime(kFrame);
        bite.getY();
        w.push_back(bite.getW());
    }
    return w;
}

TEST_F(BiteBehaviourTest, PullingFishTurnTheFloatAt210DegreesPerSecondUpTo70) {
    for (const auto& [id, side] :
         {std::pair{8, -1.0f}, std::pair{9, 1.0f}, std::pair{21, -1.0f}, std::pair{23, 1.0f}}) {
        SCOPED_TRACE(id);
        const std::vector<float> w = tiltOf(bite(), id);
        int heldFrames = 0, turningFrames = 0;
        for (std::size_t i = 1; i < w.size(); ++i) {
            if (side * w[i] >= 69.99f) {
                ++heldFrames;
            }
            // Picks frames in the middle of the swing: above the gentle rocking of up to 15
            // degrees, short of the stop at 70, and still moving outward, which leaves out the way
            // back.
            if (side * w[i] > 20.0f && side * w[i] < 60.0f && side * w[i - 1] > 16.0f &&
                side * w[i] > side * w[i - 1]) {
                ++turningFrames;
                // At 60 Hz 210 degrees a second is 3.5 a frame, so the 40 degrees from 20 to 60
                // take 11 or 12 frames.
                EXPECT_NEAR(side * (w[i] - w[i - 1]), 210.0 * kFrame, 0.01);
            }
        }
        EXPECT_GE(turningFrames, 10);
        // Held at the side for the rest of the 3 s turning step, then righted.
        EXPECT_GE(heldFrames, 150);
        EXPECT_LE(heldFrames, 181);
        EXPECT_LT(std::fabs(w.back()), 16.0f);
    }
    // Other fish only rock the float gently.
    for (int id : {1, 2, 3, 4}) {
        // These four ids stand for the four families that do not pull, one each.
        const std::vector<float> w = tiltOf(bite(), id);
        EXPECT_LE(*std::max_element(w.begin(), w.end()), 15.0f + 1e-3f) << id;
        EXPECT_GE(*std::min_element(w.begin(), w.end()), -15.0f - 1e-3f) << id;
    }
}

TEST_F(BiteBehaviourTest, FishIdZeroLeavesTheFloatStill) {
    EXPECT_FALSE(bite().isActive());
    EXPECT_EQ(bite().getY(), 0.0f);
    bite().SetFishId(5);
    for (int frame = 0; frame < 30; ++frame) {
        bite().addTime(kFrame);
    }
    // After half a second the pattern is still in its first step of 2 s, and the float has already
    // moved.
    EXPECT_GT(bite().getY(), 0.0f);
    bite().SetFishId(0);
    EXPECT_FALSE(bite().isActive());
    bite().addTime(1.0);
    EXPECT_EQ(bite().getY(), 0.0f);
    EXPECT_EQ(bite().getW(), 0.0f);
}

TEST_F(BiteBehaviourTest, ResetInstanceStartsAfresh) {
    bite().SetFishId(5);
    BiteBehaviour::ResetInstance();
    EXPECT_FALSE(bite().isActive());
    EXPECT_EQ(bite().getFishId(), 0);
    EXPECT_TRUE(bite().getStepsY().empty());
}

}  // namespace
