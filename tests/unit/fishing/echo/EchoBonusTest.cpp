/*
 * Pins down how a sounder model turns random draws into a bonus. Each case seeds the generator,
 * generates a bonus and compares two results: the announced bonus, which may be a mystery, and the
 * real one behind it. Because the draws of a seed are fixed, a changed threshold, test order or
 * number of draws shows up as another bonus. The chance function is also tested on its own,
 * including whether it consumes a draw.
 */
#include "tests/unit/fishing/echo/EchoTestEnvironment.h"

#include "game/shell/GameRandom.h"

namespace {

using EchoBonusTest = EchoTest;

// The first draws of each seed (as fractions of 2^31) decide the case:
//   seed 1: 0.042 0.454 0.835 0.336 ...   seed 2: 0.912 0.159 0.573 ...   seed 3: 0.783 0.864 ...
//   seed 4: 0.654 0.568 0.050 0.733 0.530 0.650 ...   seed 5: 0.52499 ...   seed 6: 0.396 0.977 ...
//   seed 7: 0.266 0.682 0.265 0.129 0.495 ...   seed 11: 0.750 0.500 0.219 0.991 ...
//   seed 22: 0.328 0.251 0.342 0.112 0.317 0.537 0.591 ...   seed 76: 0.352 0.299 0.218 0.250 0.679 ...
TEST_F(EchoBonusTest, TheBonusFollowsTheChancesOfTheSounderModel) {
    struct Case {
        int type;
        long seed;
        bool mysteryAllowed;
        EchoBonus announced;
        EchoBonus real;
    };
    // Model 1 with seed 4 shows the two rounds: 0.654, 0.568 and 0.050 pass none of the
    // thresholds, so a mystery is announced. The next three draws, 0.733, 0.530 and 0.650, then
    // choose many fish as the real bonus. With no mystery allowed, that second result is announced
    // as well.
    const Case cases[] = {
        // Model 1: big fish above 0.75, else small fish above 0.6, else many fish above 0.22, else mystery.
        {1, 2, true, ECHO_BONUS_BIG_FISH, ECHO_BONUS_BIG_FISH},
        {1, 6, true, ECHO_BONUS_SMALL_FISH, ECHO_BONUS_SMALL_FISH},
        {1, 1, true, ECHO_BONUS_MANY_FISH, ECHO_BONUS_MANY_FISH},
        {1, 4, true, ECHO_BONUS_MYSTERY, ECHO_BONUS_MANY_FISH},
        {1, 11, true, ECHO_BONUS_MYSTERY, ECHO_BONUS_BIG_FISH},
        {1, 76, true, ECHO_BONUS_MYSTERY, ECHO_BONUS_SMALL_FISH},
        {1, 4, false, ECHO_BONUS_MANY_FISH, ECHO_BONUS_MANY_FISH},
        // Model 2 first tests treasure (within 0.025 of one half), then big fish above 0.79.
        {2, 5, true, ECHO_BONUS_TREASURE, ECHO_BONUS_TREASURE},
        {2, 3, true, ECHO_BONUS_BIG_FISH, ECHO_BONUS_BIG_FISH},
        {2, 1, true, ECHO_BONUS_SMALL_FISH, ECHO_BONUS_SMALL_FISH},
        {2, 2, true, ECHO_BONUS_MANY_FISH, ECHO_BONUS_MANY_FISH},
        {2, 7, true, ECHO_BONUS_MYSTERY, ECHO_BONUS_TREASURE},
        {2, 22, true, ECHO_BONUS_MYSTERY, ECHO_BONUS_MANY_FISH},
        // Any other model: always the mystery with many fish behind it.
        {3, 1, true, ECHO_BONUS_MYSTERY, ECHO_BONUS_MANY_FISH},
        {0, 2, true, ECHO_BONUS_MYSTERY, ECHO_BONUS_MANY_FISH},
        {3, 1, false, ECHO_BONUS_MANY_FISH, ECHO_BONUS_MANY_FISH},
    };
    // Made first: making the sounder seeds the random numbers from the clock.
    echo();
    for (const Case& c : cases) {
        SCOPED_TRACE("model " + std::to_string(c.type) + " seed " + std::to_string(c.seed) +
                     (c.mysteryAllowed ? "" : " no mystery"));
        execContent("update ECHO set TYPE = " + std::to_string(c.type) + " where ID_ECHO = 1;");
        data_->selectEcho(1);
        // Seeding comes right before the call, so nothing else can use up a draw and shift the
        // case to other numbers.
        GameRandom::seed(c.seed);
        echo()->generateBonus(c.mysteryAllowed);
        EXPECT_EQ(echo()->getCurrentBonus(), c.announced);
        EXPECT_EQ(echo()->getRealCurrentBonus(), c.real);
    }
}

TEST_F(EchoBonusTest, ModelOneNeverFindsTreasureAndOtherModelsDrawNothing) {
    data_->selectEcho(1);
    echo();
    for (long seed = 1; seed <= 500; ++seed) {
        GameRandom::seed(seed);
        echo()->generateBonus(true);
        ASSERT_NE(echo()->getRealCurrentBonus(), ECHO_BONUS_TREASURE) << seed;
        ASSERT_NE(echo()->getRealCurrentBonus(), ECHO_BONUS_MYSTERY) << seed;
    }
    execContent("update ECHO set TYPE = 7 where ID_ECHO = 1;");
    // Under model 1 the first draw of seed 3, 0.783, would give big fish, so the mystery below
    // also shows that the changed TYPE is in use.
    GameRandom::seed(3);
    const long first = GameRandom::next();
    GameRandom::seed(3);
    echo()->generateBonus(true);
    EXPECT_EQ(echo()->getCurrentBonus(), ECHO_BONUS_MYSTERY);
    EXPECT_EQ(echo()->getHiddenBonus(), ECHO_BONUS_MANY_FISH);
    // The generator still yields its first number, so generateBonus took none.
    EXPECT_EQ(GameRandom::next(), first);
}

// A plain test succeeds when the draw is above 1 - p, a centred one when it lies within p / 2 of
// one half. A chance of 0 or less, or of 1, is decided without a draw.
TEST_F(EchoBonusTest, ChanceTestsUseOneDrawAndStrictBounds) {
    struct Case {
        long seed;
        float p;
        bool centred;
        bool result;
        bool draws;
    };
    const Case cases[] = {
        {2, 0.1f, false, true, true},    // 0.912 > 0.9
        {2, 0.08f, false, false, true},  // 0.912 < 0.92
        {5, 0.05f, true, true, true},    // 0.52499 inside (0.475, 0.525)
        {5, 0.04f, true, false, true},   // outside (0.48, 0.52)
        {1, 0.1f, true, false, true},    // 0.042 far from the middle
        {2, 0.0f, false, false, false}, {2, -0.5f, true, false, false}, {2, 1.0f, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed) + " p " + std::to_string(c.p));
        GameRandom::seed(c.seed);
        const long first = GameRandom::next();
        const long second = GameRandom::next();
        GameRandom::seed(c.seed);
        EXPECT_EQ(randomTestFunc(c.p, c.centred), c.result);
        // The next number reveals the generator's position: the second of the seed if the test
        // drew once, the first if it did not draw.
        EXPECT_EQ(GameRandom::next(), c.draws ? second : first);
    }
}

}  // namespace
