/*
 * Checks that GameRandom draws the same numbers as the C library's srand48 and lrand48, and how a
 * clock seed and a fixed seed interact. Seed and clock are shared by the process, so the fixture
 * releases both after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/shell/GameClock.h"
#include "game/shell/GameRandom.h"
#include "tests/unit/data/DataTestEnvironment.h"

namespace {

class GameRandomTest : public ::testing::Test {
  protected:
    void TearDown() override {
        GameRandom::fixSeed(std::nullopt);
        GameClock::set(nullptr);
    }
};

TEST_F(GameRandomTest, SequenceMatchesTheCLibraryForEverySeed) {
    // srand48 uses only the low 32 bits of its seed, so 0x1234567890 must act like 0x34567890; the
    // negative seed checks the sign bit.
    for (long seed : {0L, 1L, 42L, 1709618828L, -7L, 0x7FFFFFFFL, 0x1234567890L}) {
        srand48(seed);
        GameRandom::seed(seed);
        for (int i = 0; i < 1000; ++i) {
            ASSERT_EQ(GameRandom::next(), lrand48()) << "seed " << seed << " draw " << i;
        }
    }
}

TEST_F(GameRandomTest, NumbersAreNonNegative31Bit) {
    GameRandom::seed(99);
    for (int i = 0; i < 10000; ++i) {
        const long r = GameRandom::next();
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 1L << 31);
    }
}

TEST_F(GameRandomTest, SeedFromClockUsesTheClockInWholeSeconds) {
    GameClock::set(std::make_unique<FixedClock>(1700000000));
    GameRandom::seedFromClock();
    srand48(1700000000);
    EXPECT_EQ(GameRandom::next(), lrand48());
}

TEST_F(GameRandomTest, FixedSeedWinsOverTheClockUntilReleased) {
    GameClock::set(std::make_unique<FixedClock>(1700000000));
    GameRandom::fixSeed(5);
    // While a seed is fixed this must start the sequence from 5 and ignore the clock's 1700000000.
    GameRandom::seedFromClock();
    srand48(5);
    EXPECT_EQ(GameRandom::next(), lrand48());

    GameRandom::fixSeed(std::nullopt);
    GameRandom::seedFromClock();
    srand48(1700000000);
    EXPECT_EQ(GameRandom::next(), lrand48());
}

}  // namespace
