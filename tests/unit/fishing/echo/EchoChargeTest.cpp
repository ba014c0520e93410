/*
 * Follows the sounder's charge through the stored values echo_charge, echo_capacity and
 * start_charging, under a clock the tests set. The first echo() call after destroyInstance reads
 * those values, repairs them and credits idle time, so a test must store its values before that
 * call. Later sweeps take consumption times seconds off the stored charge and renew the stamp.
 * When the charge reaches zero the stamp stays put instead and marks the start of a one-hour
 * recharge. The stamp therefore means last use while there is charge, and the moment of running
 * out while there is none.
 */
#include "tests/unit/fishing/echo/EchoTestEnvironment.h"

namespace {

using EchoChargeTest = EchoTest;

TEST_F(EchoChargeTest, FirstStartFillsTheSounderAndStampsTheTime) {
    addSounder(1, 1.0f, 3, 2, 2, 2, 2);
    EXPECT_FLOAT_EQ(echo()->getChargePart(), 1.0f);
    EXPECT_EQ(stored("echo_charge"), "1000");
    EXPECT_EQ(stored("echo_capacity"), "1000");
    EXPECT_EQ(stored("start_charging"), stampAt(0));
    EXPECT_FALSE(echo()->isCharging());
    // A new sounder starts as if a cast were in progress, which holds its phase still until the
    // flag is cleared.
    EXPECT_TRUE(echo()->castInProgress);
    EXPECT_TRUE(echo()->consumeCharge);
    EXPECT_EQ(echo()->getPhaseCounter(), 3);
}

// Idle time gives back 500 units an hour, up to the capacity: 1800 s add 250 to 500, and 72 s add
// 10 to 0.5. This is slower than the recharge of an empty sounder, which goes from nothing to full
// in one hour.
TEST_F(EchoChargeTest, StartingAgainCreditsTheTimeTheSounderWasIdle) {
    struct Case {
        const char* charge;
        std::string stamp;
        float expected;
    };
    const Case cases[] = {
        {"500", stampAt(-7200), 1000.0f},
        {"500", stampAt(-3 * 86400), 1000.0f},
        {"500", stampAt(-1800), 750.0f},
        {"500", stampAt(0), 500.0f},
        {"900", stampAt(-3600), 1000.0f},
        {"0.5", stampAt(-72), 10.5f},
        // A stamp ahead of the clock (the clock went back) gives nothing and takes nothing.
        {"500", stampAt(3600), 500.0f},
        // Never ran: nothing stored, or a stamp too short to read.
        {"500", "", 1000.0f},
        {"500", "8:7:6:5", 1000.0f},
        // A full stamp whose fields are not numbers reads as zeros: long ago.
        {"500", "a:b:c:d:e:f:g:h:i", 1000.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.charge) + " since \"" + c.stamp + "\"");
        // The stored values are read when the sounder is made, so the old one must go before they
        // are changed.
        Echo::destroyInstance();
        data_->setValueForKey("echo_charge", c.charge);
        data_->setValueForKey("start_charging", c.stamp);
        EXPECT_NEAR(echo()->getChargePart() * 1000.0f, c.expected, 0.01f);
        // The stamp moves to now once the idle time is credited; otherwise the next start would
        // credit the same time again.
        EXPECT_EQ(stored("start_charging"), stampAt(0));
        EXPECT_FALSE(echo()->isCharging());
    }
    EXPECT_TRUE(logged("start_charging \"8:7:6:5\" has 4 of 9 fields"));
}

// Text that is not wholly a finite number counts as a full charge, even with leading digits as in
// "12x". A readable number is clamped instead: 2500 becomes full, and -5 becomes empty, which
// starts the recharge.
TEST_F(EchoChargeTest, DamagedChargeIsRepairedAndOutOfRangeChargeIsClamped) {
    struct Case {
        const char* text;
        float part;
        bool charging;
    };
    const Case cases[] = {
        {"", 1.0f, false},     {"abc", 1.0f, false},  {"12x", 1.0f, false}, {"nan", 1.0f, false},
        {"2500", 1.0f, false}, {"250", 0.25f, false}, {"-5", 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Echo::destroyInstance();
        data_->setValueForKey("echo_charge", c.text);
        data_->setValueForKey("start_charging", stampAt(0));
        EXPECT_FLOAT_EQ(echo()->getChargePart(), c.part);
        EXPECT_EQ(echo()->isCharging(), c.charging);
    }
    EXPECT_TRUE(logged("unreadable echo_charge \"abc\""));
}

TEST_F(EchoChargeTest, SweepsUseConsumptionTimesSecondsAndStampTheTime) {
    addSounder(1, 1.0f, 3, 2, 2, 2, 2);
    // Makes the sounder while the clock is still at 0, so that the stamp checked below can only
    // have come from the sweep at 10.
    echo();
    setClock(10);
    echo()->onPhaseChanged(4.0f);
    EXPECT_FLOAT_EQ(storedCharge(), 996.0f);
    EXPECT_EQ(stored("start_charging"), stampAt(10));
    echo()->onPhaseChanged(4.0f);
    EXPECT_FLOAT_EQ(storedCharge(), 992.0f);
    // 992 units at 1 per second: 16 whole minutes of running.
    EXPECT_EQ(echo()->getChargeChangeTime(), 16);
}

TEST_F(EchoChargeTest, TheSweepThatEmptiesTheSounderStartsTheHourAndDropsTheBonus) {
    struct Case {
        const char* left;
        bool empties;
        float after;
    };
    // A sweep uses 1 unit a second for 4 s. A charge of exactly 4 ends at zero and counts as
    // empty, while 4.01 leaves 0.01 and the show phase goes on.
    const Case cases[] = {{"4", true, 0.0f}, {"4.01", false, 0.01f}};
    addSounder(1, 1.0f, 1, 5, 5, 5, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        Echo::destroyInstance();
        data_->setValueForKey("echo_charge", "1000");
        betweenCasts();
        echo()->onPhaseChanged(4.0f);
        ASSERT_TRUE(echo()->isShowing());
        ASSERT_NE(echo()->getCurrentBonus(), ECHO_BONUS_NONE);
        // Written behind the running sounder: the sweep works from the stored charge, not from a
        // copy in memory.
        data_->setValueForKey("echo_charge", c.left);
        echo()->onPhaseChanged(4.0f);
        EXPECT_NEAR(storedCharge(), c.after, 1e-4f);
        EXPECT_EQ(echo()->isCharging(), c.empties);
        EXPECT_EQ(echo()->getCurrentBonus() == ECHO_BONUS_NONE, c.empties);
        EXPECT_EQ(echo()->isShowing(), !c.empties);
        // The show phase began at 5, so an ordinary sweep leaves 4. Running empty ends the phase
        // with the counter at 5, not at the start wait of 1.
        EXPECT_EQ(echo()->getPhaseCounter(), c.empties ? 5 : 4);
    }
}

TEST_F(EchoChargeTest, AnEmptySounderRechargesAnHourAfterItRanOut) {
    addSounder(1, 1.0f, 3, 2, 2, 2, 2);
    betweenCasts();
    // Less than the 4 units a sweep costs, so the charge must stop at zero and not go negative.
    data_->setValueForKey("echo_charge", "3");
    echo()->onPhaseChanged(4.0f);
    ASSERT_TRUE(echo()->isCharging());
    EXPECT_FLOAT_EQ(echo()->getChargingPart(), 0.0f);
    // The minutes left read 59 and not 60 at the very start, 30 halfway through and 0 during the
    // last second.
    EXPECT_EQ(echo()->getChargeChangeTime(), 59);
    const int counter = echo()->getPhaseCounter();

    // Sweeps of an empty sounder neither count nor move the moment the charge ran out.
    for (std::time_t t = 4; t <= 1800; t += 4) {
        setClock(t);
        echo()->onPhaseChanged(4.0f);
    }
    EXPECT_TRUE(echo()->isCharging());
    EXPECT_EQ(stored("start_charging"), stampAt(0));
    EXPECT_FLOAT_EQ(echo()->getChargingPart(), 0.5f);
    EXPECT_EQ(echo()->getChargeChangeTime(), 30);
    EXPECT_EQ(echo()->getPhaseCounter(), counter);
    EXPECT_FLOAT_EQ(echo()->getChargePart(), 0.0f);

    setClock(3599);
    echo()->onPhaseChanged(4.0f);
    EXPECT_TRUE(echo()->isCharging());
    EXPECT_EQ(echo()->getChargeChangeTime(), 0);

    setClock(3600);
    // The sweep that finds the hour over only refills the sounder. Consumption and counting resume
    // with the next one, hence 1000, then 996, and a counter just one lower.
    echo()->onPhaseChanged(4.0f);
    EXPECT_FALSE(echo()->isCharging());
    EXPECT_FLOAT_EQ(storedCharge(), 1000.0f);
    echo()->onPhaseChanged(4.0f);
    EXPECT_FLOAT_EQ(storedCharge(), 996.0f);
    EXPECT_EQ(echo()->getPhaseCounter(), counter - 1);
}

TEST_F(EchoChargeTest, TheRechargeGoesOnAcrossARestart) {
    data_->selectEcho(1);
    betweenCasts();
    data_->setValueForKey("echo_charge", "1");
    echo()->onPhaseChanged(4.0f);
    ASSERT_TRUE(echo()->isCharging());

    setClock(1800);
    Echo::destroyInstance();
    restart();
    EXPECT_TRUE(echo()->isCharging());
    EXPECT_FLOAT_EQ(echo()->getChargingPart(), 0.5f);
    EXPECT_FLOAT_EQ(echo()->getChargePart(), 0.0f);

    // The hour ran out while no sounder existed, so the new one starts full and is stamped with
    // the present time, not with the end of the hour.
    setClock(3700);
    Echo::destroyInstance();
    restart();
    EXPECT_FALSE(echo()->isCharging());
    EXPECT_FLOAT_EQ(echo()->getChargePart(), 1.0f);
    EXPECT_EQ(stored("start_charging"), stampAt(3700));
}

TEST_F(EchoChargeTest, ANewRunReadsWhatTheLastOneStored) {
    data_->selectEcho(1);
    betweenCasts();
    for (int sweep = 0; sweep < 10; ++sweep) {
        echo()->onPhaseChanged(4.0f);
    }
    // Sounder 1 uses 0.5 units a second.
    EXPECT_FLOAT_EQ(storedCharge(), 980.0f);

    // 72 s idle give back 10 units.
    setClock(72);
    Echo::destroyInstance();
    restart();
    EXPECT_FLOAT_EQ(echo()->getChargePart(), 0.99f);
    EXPECT_EQ(stored("start_charging"), stampAt(72));

    // A stored capacity of 0 is unusable and is replaced by 1000. The half hour idle then adds 250
    // to 400, which gives 0.65.
    data_->setValueForKey("echo_capacity", "0");
    data_->setValueForKey("echo_charge", "400");
    setClock(72 + 1800);
    Echo::destroyInstance();
    restart();
    EXPECT_FLOAT_EQ(echo()->getChargePart(), 0.65f);
    EXPECT_EQ(stored("echo_capacity"), "1000");
    // Phases are not stored: ten sweeps of the earlier run are forgotten and the start wait of 3
    // begins again.
    EXPECT_EQ(echo()->getPhaseCounter(), 3);
}

TEST_F(EchoChargeTest, APaidRechargeEndsTheHourAtOnce) {
    data_->selectEcho(1);
    betweenCasts();
    data_->setValueForKey("echo_charge", "0");
    // With nothing stored, charge() starts the hour by itself; no sweep is needed.
    echo()->charge();
    ASSERT_TRUE(echo()->isCharging());
    setClock(900);
    EXPECT_FLOAT_EQ(echo()->getChargingPart(), 0.25f);
    echo()->chargeFull();
    EXPECT_FALSE(echo()->isCharging());
    EXPECT_FLOAT_EQ(echo()->getChargingPart(), 1.0f);
    EXPECT_EQ(stored("echo_charge"), "1000");
    // 1000 units at 0.5 per second.
    EXPECT_EQ(echo()->getChargeChangeTime(), 33);
}

TEST_F(EchoChargeTest, AClockThatWentBackRestartsTheHourFromNow) {
    data_->selectEcho(1);
    data_->setValueForKey("echo_charge", "0");
    // Taken as it stands, a stamp five hours ahead would stretch the recharge to six hours, so it
    // is replaced by the present time.
    data_->setValueForKey("start_charging", stampAt(5 * 3600));
    ASSERT_TRUE(echo()->isCharging());
    EXPECT_EQ(stored("start_charging"), stampAt(0));
    EXPECT_EQ(echo()->getChargeChangeTime(), 59);
    setClock(3600);
    echo()->charge();
    EXPECT_FALSE(echo()->isCharging());
}

TEST_F(EchoChargeTest, AnEmptyStampWhileEmptyCountsAsAnHourLongAgo) {
    data_->selectEcho(1);
    // The second stamp has eight fields, one short of the nine required, and is treated like an
    // empty one. No start can be read from either, so the recharge counts as finished and does not
    // begin anew.
    for (const char* stamp : {"", "1:2:3:4:5:6:7:8"}) {
        SCOPED_TRACE(stamp);
        Echo::destroyInstance();
        data_->setValueForKey("echo_charge", "0");
        data_->setValueForKey("start_charging", stamp);
        EXPECT_FALSE(echo()->isCharging());
        EXPECT_FLOAT_EQ(echo()->getChargePart(), 1.0f);
    }
}

TEST_F(EchoChargeTest, MinutesLeftNeedASounderThatUsesCharge) {
    EXPECT_EQ(echo()->getChargeChangeTime(), 0);
    // Zero consumption would mean dividing by zero to get the minutes left, so the answer is 0, as
    // it is with no sounder equipped.
    addSounder(1, 0.0f, 3, 2, 2, 2, 2);
    EXPECT_EQ(echo()->getChargeChangeTime(), 0);
    data_->selectEcho(2);
    // 1000 units at 0.8 per second.
    EXPECT_EQ(echo()->getChargeChangeTime(), 20);
}

}  // namespace
