/*
 * Checks what the analytics code passes to a mocked host and how it turns amounts and times into
 * labels. Events go through a category white list and carry the screen logged last; stopwatches
 * count on the director's scheduler, and data model hooks add up spending. Each test therefore
 * starts with a new director and reset analytics, and time passes only when runSeconds drives the
 * main loop.
 */
#include "game/services/Analytics.h"

#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "game/services/gaAgregateCounter.h"
#include "game/services/gaCategoryWhiteList.h"
#include "game/services/gaTimers.h"
#include "game/shell/GameLifetime.h"
#include "tests/unit/data/DataTestEnvironment.h"

namespace {

using ::testing::_;

class AnalyticsTest : public DataTest {
  protected:
    // The director is replaced before gaReset, so the analytics state is reset with the new
    // director already in place.
    void SetUp() override {
        DataTest::SetUp();
        engine::Director::resetInstance();
        gaReset();
    }
    void TearDown() override {
        GameLifetime::resetAll();
        DataTest::TearDown();
    }
    // Adding 0.5 before the cast rounds to the nearest frame, so a product slightly under a whole
    // number loses no frame: 1.5 s gives 90 frames.
    void runSeconds(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f + 0.5f); ++frame) {
            engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
        }
    }
};

TEST_F(AnalyticsTest, OnlyWhiteListedCategoriesReachTheHostTaggedWithTheScreen) {
    // The mock tries the newest matching expectation first, so this one catches whatever the three
    // below do not match and fails the test on it. Each of those three must be met exactly once.
    EXPECT_CALL(*host_, reportAnalitics(_, _, _, _, _)).Times(0);
    EXPECT_CALL(*host_, reportAnalitics("DAILY_BONUS", "GOT_BONUS", "empty", "", 4));
    EXPECT_CALL(*host_, reportAnalitics("NEW_REWARDED_VIDEO", "FROM_MAIN", "empty", "IDLE", 0));
    EXPECT_CALL(*host_, reportAnalitics("FISH_LOC", "FISH_CATCH_LOC_3", "17", "CATCHING", 0));

    // No screen has been logged yet, so the screen argument is expected to be empty.
    gaLogEvent(GA_DAILY_BONUS, GA_GOT_BONUS, GA_EMPTY, 4);
    gaLogScreen(GA_IDLE);
    gaLogEvent(GA_NEW_REWARDED_VIDEO, GA_FROM_MAIN, GA_EMPTY, 0);
    // These four must be dropped. The last two show that the match is exact: lower case or a
    // trailing space is enough to miss the list.
    gaLogEvent(GA_TUTORIAL_V2, GA_START, GA_FIRST, 0);
    gaLogEvent("ITEM_BUY_3", "ROD", "5", 0);
    gaLogEvent("daily_bonus", GA_GOT_BONUS, GA_EMPTY, 0);
    gaLogEvent("FISH_LOC ", GA_FISH_CATCH_LOC_, "1", 0);
    gaLogScreen(GA_CATCHING);
    gaLogEvent(GA_FISH_LOC, std::string(GA_FISH_CATCH_LOC_) + "3", "17", 0);
    EXPECT_EQ(gaCategoryWhiteList::GetInstance()->getCategories(),
              (std::vector<std::string>{"DAILY_BONUS", "NEW_REWARDED_VIDEO", "FISH_LOC"}));
}

TEST_F(AnalyticsTest, LabelsAndBuckets) {
    // The lower bound belongs to the bucket and the upper one to the next: 499 is in "0-500", 500
    // in "500-1000". Zero has a label of its own.
    const std::pair<int, const char*> coins[] = {{0, "0"},
                                                 {1, "0-500"},
                                                 {499, "0-500"},
                                                 {500, "500-1000"},
                                                 {1234, "1000-1500"},
                                                 {25000, "25000-25500"},
                                                 {-1234, "-1000--500"}};
    for (const auto& [n, label] : coins) {
        EXPECT_EQ(gaGetCoinsCountBy500(n), label) << n;
    }
    // Limits belong to the longer label, so 10 s is no longer "less than 10". From 60 s on the
    // label carries a minute count, which moves up before the minute is full: 109 s gives 1 and
    // 110 s gives 2.
    const std::pair<float, const char*> durations[] = {
        {0.0f, "GA_LABEL_LESS_10_SEC"},  {9.99f, "GA_LABEL_LESS_10_SEC"}, {10.0f, "GA_LABEL_LESS_30_SEC"},
        {29.9f, "GA_LABEL_LESS_30_SEC"}, {30.0f, "GA_LABEL_LESS_1_MIN"},  {59.9f, "GA_LABEL_LESS_1_MIN"},
        {60.0f, "GA_LABEL_MINUTES_1"},   {109.0f, "GA_LABEL_MINUTES_1"},  {110.0f, "GA_LABEL_MINUTES_2"},
        {3600.0f, "GA_LABEL_MINUTES_60"}};
    for (const auto& [seconds, label] : durations) {
        EXPECT_EQ(getMinutes(seconds), label) << seconds;
    }
    const char* const categories[] = {"LOCATION", "BOAT", "ROD",  "REEL", "FLOAT", "LINE",
                                      "HOOK",     "BAIT", "LURE", "BOOK", "ECHO"};
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(gaGetCathegoryName(i), categories[i]);
    }
    // An index just past either end gets the fallback name.
    EXPECT_EQ(gaGetCathegoryName(11), "UNKNOWN_CATHEGORY");
    EXPECT_EQ(gaGetCathegoryName(-1), "UNKNOWN_CATHEGORY");
    EXPECT_EQ(gaGetStateStage(3, 12), "STATE_3_STAGE_12");
}

TEST_F(AnalyticsTest, StopwatchesCountWholeSecondsWhileScheduled) {
    engine::Scheduler& scheduler = engine::Director::getInstance()->getScheduler();
    const size_t timersBefore = scheduler.getTimerCount();
    gaTimers::gaStartTimer("LEVELUP");
    runSeconds(1.5f);
    gaTimers::gaStartTimer("tutorial");
    EXPECT_EQ(scheduler.getTimerCount(), timersBefore + 1);
    runSeconds(2.0f);
    EXPECT_FLOAT_EQ(gaTimers::getInstance()->peekTimer("LEVELUP"), 3.0f);
    EXPECT_FLOAT_EQ(gaTimers::getTimerAndStop("tutorial"), 2.0f);
    EXPECT_TRUE(gaTimers::getInstance()->isRunning());
    EXPECT_EQ(gaTimers::getTimerMinutesAndStop("LEVELUP"), "GA_LABEL_LESS_10_SEC");
    EXPECT_FALSE(gaTimers::getInstance()->isRunning());
    EXPECT_EQ(scheduler.getTimerCount(), timersBefore);

    // A name that was never started reads as 0 seconds, which falls under the shortest label.
    EXPECT_FLOAT_EQ(gaTimers::getTimerAndStop("never"), 0.0f);
    EXPECT_EQ(gaTimers::getTimerMinutesAndStop("never"), "GA_LABEL_LESS_10_SEC");

    // Starting again after all were stopped must schedule the update anew.
    gaTimers::gaStartTimer("LEVELUP");
    EXPECT_TRUE(gaTimers::getInstance()->isRunning());
    runSeconds(75.0f);
    EXPECT_EQ(gaTimers::getTimerMinutesAndStop("LEVELUP"), "GA_LABEL_MINUTES_1");
}

// Destroying the instance with a stopwatch running must also take its update off the scheduler, or
// later frames would call into a deleted object. The name then reads 0, as if never started.
TEST_F(AnalyticsTest, DestroyingTheStopwatchesStopsTheirUpdate) {
    engine::Scheduler& scheduler = engine::Director::getInstance()->getScheduler();
    const size_t timersBefore = scheduler.getTimerCount();
    gaTimers::gaStartTimer("LEVELUP");
    gaTimers::destroyInstance();
    EXPECT_EQ(scheduler.getTimerCount(), timersBefore);
    runSeconds(2.0f);
    EXPECT_FLOAT_EQ(gaTimers::getTimerAndStop("LEVELUP"), 0.0f);
}

TEST_F(AnalyticsTest, DataModelHooksFeedTheAggregateCounter) {
    startFresh();
    // The hooks must be in place before the amounts change, since the counter learns of spending
    // through them.
    gaInstallDataModelHooks();
    data_->addGold(100);
    data_->addGold(-30);
    data_->addSilver(-250);
    gaAgregateCounter* counter = gaAgregateCounter::getInstance();
    // Only negative changes count, and as positive totals: the 100 gold gained does not offset the
    // 30 spent.
    EXPECT_EQ(counter->goldSpent, 30);
    EXPECT_EQ(counter->silverSpent, 250);
    // The totals are reported in categories the white list keeps from the host.
    EXPECT_CALL(*host_, reportAnalitics(_, _, _, _, _)).Times(0);
    counter->report();
}

}  // namespace
