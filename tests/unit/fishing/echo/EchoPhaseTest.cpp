/*
 * Drives the sounder's cycle one sweep at a time: a start wait, then show phases with a bonus
 * alternating with wait phases without one. Each onPhaseChanged call may use charge, count the
 * phase down and, at its end, draw the length of the next. The tests cover what holds this back: a
 * cast freezes the phase but not the consumption, a cleared consumeCharge stops both, and a reset
 * by the user skips one whole sweep. They also fix the order of the random draws and the helpers
 * for random numbers, number parsing and the time stamp.
 */
#include "tests/unit/fishing/echo/EchoTestEnvironment.h"

#include "game/shell/GameRandom.h"

namespace {

using EchoPhaseTest = EchoTest;

TEST_F(EchoPhaseTest, PhasesRunStartWaitThenShowThenWaitAgain) {
    // Start wait 2 sweeps, wait phases 3, show phases 2.
    addSounder(1, 1.0f, 2, 3, 3, 2, 2);
    // A new sounder has castInProgress set and would not change phase, so the tests that count
    // sweeps call this first.
    betweenCasts();
    struct Step {
        bool showing;
        int counter;
    };
    // The counter holds the sweeps left in the present phase. The sweep that would bring it to
    // zero enters the next phase and loads its full length, so zero is not seen here. The start
    // wait of 2 is used once; later waits take 3.
    const Step steps[] = {{false, 1}, {true, 2}, {true, 1}, {false, 3}, {false, 2},
                          {false, 1}, {true, 2}, {true, 1}, {false, 3}};
    EchoBonus shown = ECHO_BONUS_NONE;
    int sweep = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("sweep " + std::to_string(++sweep));
        const bool wasShowing = echo()->isShowing();
        echo()->onPhaseChanged(4.0f);
        EXPECT_EQ(echo()->isShowing(), step.showing);
        EXPECT_EQ(echo()->getPhaseCounter(), step.counter);
        if (!step.showing) {
            EXPECT_EQ(echo()->getCurrentBonus(), ECHO_BONUS_NONE);
        } else if (!wasShowing) {
            shown = echo()->getCurrentBonus();
            EXPECT_NE(shown, ECHO_BONUS_NONE);
        } else {
            // One bonus for the whole show phase.
            EXPECT_EQ(echo()->getCurrentBonus(), shown);
        }
    }
    // Wait and show phases cost the same: nine sweeps of 4 units leave 964.
    EXPECT_FLOAT_EQ(storedCharge(), 1000.0f - 9 * 4.0f);
}

TEST_F(EchoPhaseTest, ACastFreezesThePhaseAndTheBonusButStillUsesCharge) {
    addSounder(1, 1.0f, 1, 3, 3, 2, 2);
    betweenCasts();
    echo()->onPhaseChanged(4.0f);
    ASSERT_TRUE(echo()->isShowing());
    const EchoBonus bonus = echo()->getCurrentBonus();
    const EchoBonus real = echo()->getRealCurrentBonus();
    // Set in the middle of a show phase, with 2 sweeps left, so that any counting during the cast
    // would end the phase well within 20 sweeps.
    echo()->castInProgress = true;
    for (int sweep = 0; sweep < 20; ++sweep) {
        echo()->onPhaseChanged(4.0f);
    }
    EXPECT_TRUE(echo()->isShowing());
    EXPECT_EQ(echo()->getPhaseCounter(), 2);
    EXPECT_EQ(echo()->getCurrentBonus(), bonus);
    EXPECT_EQ(echo()->getRealCurrentBonus(), real);
    // One sweep before the cast and 20 during it use 84 units.
    EXPECT_FLOAT_EQ(storedCharge(), 1000.0f - 21 * 4.0f);
}

TEST_F(EchoPhaseTest, WithoutConsumeChargeASweepDoesNothing) {
    addSounder(1, 1.0f, 2, 3, 3, 2, 2);
    betweenCasts();
    echo()->consumeCharge = false;
    setClock(60);
    echo()->onPhaseChanged(4.0f);
    EXPECT_FLOAT_EQ(storedCharge(), 1000.0f);
    // The stamp stays too, although the clock has moved on by a minute: such a sweep does not
    // count as use.
    EXPECT_EQ(stored("start_charging"), stampAt(0));
    EXPECT_EQ(echo()->getPhaseCounter(), 2);
}

TEST_F(EchoPhaseTest, AResetByTheUserSkipsTheNextSweepEntirelyAndRestartsTheWait) {
    struct Case {
        bool byUser;
        float chargeAfterNextSweep;
        int counterAfterNextSweep;
    };
    // Two sweeps before the reset leave 992. After a reset by the user the third is skipped, so
    // charge and counter stay at 992 and 2; after the other kind it counts, giving 988 and 1.
    const Case cases[] = {{true, 992.0f, 2}, {false, 988.0f, 1}};
    addSounder(1, 1.0f, 2, 3, 3, 2, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.byUser ? "by the user" : "after a catch");
        Echo::destroyInstance();
        data_->setValueForKey("echo_charge", "1000");
        betweenCasts();
        echo()->onPhaseChanged(4.0f);
        echo()->onPhaseChanged(4.0f);
        ASSERT_TRUE(echo()->isShowing());
        echo()->reset(c.byUser);
        EXPECT_FALSE(echo()->isShowing());
        EXPECT_EQ(echo()->getCurrentBonus(), ECHO_BONUS_NONE);
        // A reset goes back to the start wait of 2, not to an ordinary wait of 3.
        EXPECT_EQ(echo()->getPhaseCounter(), 2);
        EXPECT_EQ(echo()->isSkippingTick(), c.byUser);
        echo()->onPhaseChanged(4.0f);
        EXPECT_FLOAT_EQ(storedCharge(), c.chargeAfterNextSweep);
        EXPECT_EQ(echo()->getPhaseCounter(), c.counterAfterNextSweep);
        // The skip is used up by a single sweep, so the one after it counts again.
        EXPECT_FALSE(echo()->isSkippingTick());
    }
}

TEST_F(EchoPhaseTest, EquippingASounderResetsItAsTheUserWould) {
    data_->selectEcho(1);
    betweenCasts();
    // Sounder 1 waits 3 sweeps before its first bonus.
    for (int sweep = 0; sweep < 3; ++sweep) {
        echo()->onPhaseChanged(4.0f);
    }
    ASSERT_TRUE(echo()->isShowing());
    ASSERT_NE(echo()->getCurrentBonus(), ECHO_BONUS_NONE);
    const float charge = storedCharge();

    // Changing sounders resets the phase but not the charge, which carries over to the new one.
    EXPECT_TRUE(data_->selectEcho(2));
    EXPECT_FALSE(echo()->isShowing());
    EXPECT_EQ(echo()->getCurrentBonus(), ECHO_BONUS_NONE);
    // Sounder 2 waits 2 sweeps; the first sweep after equipping is skipped.
    EXPECT_EQ(echo()->getPhaseCounter(), 2);
    EXPECT_TRUE(echo()->isSkippingTick());
    echo()->onPhaseChanged(4.0f);
    EXPECT_FLOAT_EQ(storedCharge(), charge);
    echo()->onPhaseChanged(4.0f);
    // Sounder 2 uses 0.8 units a second.
    EXPECT_FLOAT_EQ(storedCharge(), charge - 3.2f);
    EXPECT_EQ(echo()->getPhaseCounter(), 1);
}

TEST_F(EchoPhaseTest, EquippingBeforeTheSounderExistsStillResetsIt) {
    Echo::installHooks();
    data_->selectEcho(2);
    // This flag proves the reset. The counter below would be 2 anyway, since that is the start
    // wait of sounder 2.
    EXPECT_TRUE(echo()->isSkippingTick());
    EXPECT_EQ(echo()->getPhaseCounter(), 2);
}

TEST_F(EchoPhaseTest, WithoutASounderNothingRunsAndNoBonusShows) {
    betweenCasts();
    EXPECT_EQ(echo()->getPhaseCounter(), Echo::kDefaultStartPhase);
    setClock(60);
    for (int sweep = 0; sweep < 10; ++sweep) {
        echo()->onPhaseChanged(4.0f);
    }
    EXPECT_FLOAT_EQ(storedCharge(), 1000.0f);
    EXPECT_EQ(stored("start_charging"), stampAt(0));
    EXPECT_EQ(echo()->getPhaseCounter(), Echo::kDefaultStartPhase);
    // Even a direct call yields no bonus while nothing is equipped.
    echo()->generateBonus(true);
    EXPECT_EQ(echo()->getCurrentBonus(), ECHO_BONUS_NONE);
    EXPECT_EQ(echo()->getChargeChangeTime(), 0);

    // A bonus announced by a sounder no longer equipped does not act on the cast.
    data_->selectEcho(1);
    // Four sweeps for a start wait of 3: equipping sounder 1 while the sounder exists makes the
    // first one a skipped sweep.
    for (int sweep = 0; sweep < 4; ++sweep) {
        echo()->onPhaseChanged(4.0f);
    }
    ASSERT_NE(echo()->getCurrentBonus(), ECHO_BONUS_NONE);
    // Set directly and not through selectEcho, so no reset clears the bonus. The getters
    // themselves must check that a sounder is equipped.
    data_->getCurrentFisher()->idEcho = 0;
    EXPECT_EQ(echo()->getCurrentBonus(), ECHO_BONUS_NONE);
    EXPECT_EQ(echo()->getRealCurrentBonus(), ECHO_BONUS_NONE);
}

TEST_F(EchoPhaseTest, EnteringAShowPhaseDrawsItsLengthBeforeTheBonus) {
    // Show phases of 1 to 9 sweeps.
    addSounder(2, 1.0f, 1, 3, 3, 1, 9);
    betweenCasts();
    const long seed = 7;
    // Works out the expected results by making the same draws by hand: the length first, then the
    // bonus.
    GameRandom::seed(seed);
    const int length = getRandomBetween(1, 9);
    echo()->generateBonus(true);
    const EchoBonus bonus = echo()->getCurrentBonus();
    const EchoBonus real = echo()->getRealCurrentBonus();
    // The other order gives another result for this seed, so the check below can tell them apart.
    GameRandom::seed(seed);
    echo()->generateBonus(true);
    ASSERT_NE(getRandomBetween(1, 9), length);

    // Clears the bonus generated above and returns to the start wait of 1, so the next sweep
    // enters the show phase. It must be reset(false), since a reset by the user would skip that
    // sweep.
    echo()->reset(false);
    // Seeded again after the reset, so that the first draw of the sweep is the first number of the
    // seed.
    GameRandom::seed(seed);
    echo()->onPhaseChanged(4.0f);
    EXPECT_TRUE(echo()->isShowing());
    EXPECT_EQ(echo()->getPhaseCounter(), length);
    EXPECT_EQ(echo()->getCurrentBonus(), bonus);
    EXPECT_EQ(echo()->getRealCurrentBonus(), real);
}

// With every length 0, each sweep still switches to the other phase. The counter must not slip
// below zero and leave the sounder stuck in one phase.
TEST_F(EchoPhaseTest, APhaseOfNoSweepsDoesNotStopTheCycle) {
    addSounder(1, 1.0f, 0, 0, 0, 0, 0);
    betweenCasts();
    bool showing = false;
    for (int sweep = 0; sweep < 4; ++sweep) {
        echo()->onPhaseChanged(4.0f);
        EXPECT_NE(echo()->isShowing(), showing) << "sweep " << sweep;
        showing = echo()->isShowing();
    }
}

TEST_F(EchoPhaseTest, RandomBetweenCoversBothEndsWithOneDraw) {
    struct Case {
        int a;
        int b;
    };
    const Case cases[] = {{2, 3}, {4, 8}, {5, 5}, {0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + ".." + std::to_string(c.b));
        GameRandom::seed(99);
        bool seenLow = false;
        bool seenHigh = false;
        for (int i = 0; i < 200; ++i) {
            const int value = getRandomBetween(c.a, c.b);
            ASSERT_GE(value, c.a);
            ASSERT_LE(value, c.b);
            seenLow = seenLow || value == c.a;
            seenHigh = seenHigh || value == c.b;
        }
        // For 5..5 both flags stand for the same value; for the widest range, 4..8, each end has
        // 200 chances to appear.
        EXPECT_TRUE(seenLow && seenHigh);
        GameRandom::seed(99);
        const long first = GameRandom::next();
        GameRandom::seed(99);
        // The value is the low end plus the draw modulo the size of the range, so 4..8 adds a
        // remainder of 0 to 4.
        EXPECT_EQ(getRandomBetween(c.a, c.b), c.a + first % (c.b - c.a + 1));
    }
    GameRandom::seed(99);
    const long first = GameRandom::next();
    GameRandom::seed(99);
    // A reversed range returns its first argument and leaves the generator untouched, as the next
    // check shows.
    EXPECT_EQ(getRandomBetween(6, 4), 6);
    EXPECT_EQ(GameRandom::next(), first);
}

TEST_F(EchoPhaseTest, FromStringReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        int value;
    };
    // Parsing skips leading blanks and stops at the first character that is not a digit. Without a
    // number the result is 0, and a value too large for int ends at the maximum, 2147483647.
    const Case cases[] = {{"42", 42}, {"-7", -7}, {" 13", 13}, {"12abc", 12},
                          {"abc", 0}, {"", 0},    {"+5", 5},   {"99999999999", 2147483647}};
    for (const Case& c : cases) {
        EXPECT_EQ(fromString(c.text), c.value) << c.text;
    }
}

TEST_F(EchoPhaseTest, TheStampHoldsTheNineCalendarFieldsInOrder) {
    // 2024-03-05 06:07:08 UTC, a Tuesday, day 64 of the year.
    EXPECT_EQ(stampAt(0), "8:7:6:5:2:124:2:64:0");
    echo();
    EXPECT_EQ(stored("start_charging"), "8:7:6:5:2:124:2:64:0");
    // A tenth field is ignored; only a stamp with fewer than nine is refused.
    data_->setValueForKey("start_charging", "8:7:6:5:2:124:2:64:0:extra");
    const std::tm time = getStartChargingTime();
    EXPECT_EQ(time.tm_sec, 8);
    EXPECT_EQ(time.tm_min, 7);
    EXPECT_EQ(time.tm_hour, 6);
    EXPECT_EQ(time.tm_mday, 5);
    EXPECT_EQ(time.tm_mon, 2);
    EXPECT_EQ(time.tm_year, 124);
    EXPECT_EQ(time.tm_wday, 2);
    EXPECT_EQ(time.tm_yday, 64);
    EXPECT_EQ(time.tm_isdst, 0);
}

}  // namespace
