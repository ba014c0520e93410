/*
 * Checks how the profile's level, purse and settings change, which hooks report it, and that the
 * changes reach the progress file. The fixture makes a fresh start and then records level events
 * in order and adds up spending. Tests compare the live record, which changes at once, with row,
 * which reads the file through a separate connection. The last tests make a write fail or remove
 * the row and follow how the data is written after all.
 */
#include "tests/unit/data/DataTestEnvironment.h"

namespace {

class ProfileTest : public DataTest {
  protected:
    void SetUp() override {
        DataTest::SetUp();
        startFresh();
        // Set after startFresh, so only what the test itself does is recorded. The hooks capture
        // this and must not be called once the fixture is gone.
        DataModelHooks& hooks = DataModel::hooks();
        hooks.levelUpStarted = [this](int oldLevel, int newLevel, const FisherRecord& f) {
            events_.push_back("started " + std::to_string(oldLevel) + "->" + std::to_string(newLevel) +
                              " time " + std::to_string(static_cast<int>(f.levelUpTime)));
        };
        hooks.levelTimerRestarted = [this] { events_.push_back("timer"); };
        hooks.levelReached = [this](int level) { events_.push_back("reached " + std::to_string(level)); };
        hooks.levelOpened = [this](int level) { events_.push_back("opened " + std::to_string(level)); };
        hooks.goldSpent = [this](int amount) { goldSpent_ += amount; };
        hooks.silverSpent = [this](int amount) { silverSpent_ += amount; };
        hooks.purseChanged = [this] { ++purseChanges_; };
    }

    // Takes any SQL expression; tests join several columns with '||' to compare one string. Only
    // the first row is returned, so it relies on there being a single profile.
    std::string row(const std::string& columns) {
        return queryFile(progressPath_, "select " + columns + " from FISHER");
    }

    std::vector<std::string> events_;
    int goldSpent_ = 0;
    int silverSpent_ = 0;
    int purseChanges_ = 0;
};

TEST_F(ProfileTest, LevelRisesOnlyWhenPointsExceedTheLevel) {
    FisherRecord& f = *data_->getCurrentFisher();
    data_->addLevelUpTime(42.0f);
    // Exactly 100 points do not yet raise level 1; the next point does, and 101 - 100 = 1 is
    // carried into level 2.
    data_->addExperience(100);
    EXPECT_EQ(f.idFisherLevel, 1);
    EXPECT_EQ(f.levelPoint, 100);
    EXPECT_TRUE(events_.empty());

    data_->addExperience(1);
    EXPECT_EQ(f.idFisherLevel, 2);
    EXPECT_EQ(f.levelPoint, 1);
    EXPECT_FLOAT_EQ(f.levelUpTime, 0.0f);
    // The started event still carries the 42 spent in the old level, while the record checked
    // above is already back at 0.
    EXPECT_EQ(events_, (std::vector<std::string>{"started 1->2 time 42", "timer", "reached 2", "opened 2"}));
    EXPECT_EQ(row("ID_FISHER_LEVEL || '/' || LEVEL_POINT || '/' || LEVEL_UP_TIME"), "2/1/0.0");
}

TEST_F(ProfileTest, ARewardSpanningThreeLevelsClimbsThroughEachOnce) {
    FisherRecord& f = *data_->getCurrentFisher();
    data_->addLevelUpTime(42.0f);
    // Levels 1, 2 and 3 take 100 + 250 + 500 = 850 points; 50 are left in level 4.
    data_->addExperience(900);
    EXPECT_EQ(f.idFisherLevel, 4);
    EXPECT_EQ(f.levelPoint, 50);
    EXPECT_EQ(events_, (std::vector<std::string>{"started 1->2 time 42", "timer", "reached 2", "opened 2",
                                                 "started 2->3 time 0", "timer", "reached 3", "opened 3",
                                                 "started 3->4 time 0", "timer", "reached 4", "opened 4"}));
    EXPECT_EQ(row("ID_FISHER_LEVEL || '/' || LEVEL_POINT"), "4/50");
    // Three levels gained add up three amounts; equal ends mean no level was gained and give 0.
    EXPECT_EQ(levelUpGold(1, 4), 20 + 30 + 40);
    EXPECT_EQ(levelUpGold(4, 4), 0);

    // The last level keeps whatever is beyond it.
    events_.clear();
    data_->addExperience(100000);
    EXPECT_EQ(f.idFisherLevel, 5);
    // Level 4 holds 50 points and takes 1000, so 100050 - 1000 = 99050 stay in level 5. One climb
    // makes four events.
    EXPECT_EQ(f.levelPoint, 100000 + 50 - 1000);
    EXPECT_EQ(events_.size(), 4u);
}

TEST_F(ProfileTest, SpendingCountsOnlyNegativeAmounts) {
    FisherRecord& f = *data_->getCurrentFisher();
    data_->addGold(-30);
    EXPECT_EQ(f.gold, 2470);
    EXPECT_EQ(goldSpent_, 30);
    data_->addGold(30);
    EXPECT_EQ(f.gold, 2500);
    EXPECT_EQ(goldSpent_, 30);
    data_->addSilver(-1000);
    data_->addSilver(1);
    EXPECT_EQ(silverSpent_, 1000);
    // Earning also changes the purse: two gold and two silver calls make four changes, though only
    // the negative amounts were counted as spent.
    EXPECT_EQ(purseChanges_, 4);
    EXPECT_EQ(row("GOLD || '/' || SILVER"), "2500/24001");
}

TEST_F(ProfileTest, LevelByTotalScore) {
    // Limits are inclusive and add up: 100 is the end of level 1, 100 + 250 = 350 the end of level
    // 2. A negative total gives level 1 and a huge one the last level.
    const std::pair<int, int> cases[] = {{-5, 1},  {0, 1},   {100, 1},  {101, 2},
                                         {350, 2}, {351, 3}, {3850, 5}, {99999, 5}};
    for (const auto& [total, level] : cases) {
        EXPECT_EQ(data_->getFisherLevelByFullScore(total), level) << total;
    }
    EXPECT_EQ(data_->getFisherLevelExperience(2), 250);
    EXPECT_EQ(data_->getMaxFisherLevel(101), 2);
    // Past the highest value this lookup answers 0, where the lookup by full score stays at the
    // last level.
    EXPECT_EQ(data_->getMaxFisherLevel(2001), 0);
}

TEST_F(ProfileTest, SettingsOfTheProfileAreWritten) {
    data_->addLevelUpTime(12.5f);
    data_->addLevelUpTime(12.5f);
    data_->setFisherTutorState(3);
    data_->updateVibration(1);
    EXPECT_EQ(row("LEVEL_UP_TIME || '/' || TUTOR_STATE || '/' || VIBRATION_ON"), "25.0/3/1");
    restart();
    EXPECT_FLOAT_EQ(data_->getCurrentFisher()->levelUpTime, 25.0f);
    EXPECT_EQ(data_->getCurrentFisher()->loaded, 1);
}

TEST_F(ProfileTest, UnknownProfileIdLeavesTheProfile) {
    const int id = data_->getCurrentFisher()->idFisher;
    // The id of the profile still loaded comes back, so a caller must compare it with the id asked
    // for to learn whether that one was found.
    EXPECT_EQ(data_->getFisher(99), id);
    EXPECT_EQ(data_->getCurrentFisher()->gold, 2500);
}

TEST_F(ProfileTest, FailedWriteIsKeptAndMadeByTheNextWrite) {
    // The trigger makes SQLite itself reject the update, so the game's real write path fails while
    // reads and other tables go on working.
    execContent(
        "create trigger db2.NO_WRITES before update on FISHER begin select raise(abort, 'disk full'); end;");
    data_->addGold(10);
    EXPECT_TRUE(data_->isProfileWritePending());
    // The live record keeps the new amount, 2510, although the file still holds 2500; the pending
    // flag marks that difference.
    EXPECT_EQ(data_->getCurrentFisher()->gold, 2510);
    EXPECT_EQ(row("GOLD"), "2500");
    EXPECT_TRUE(logged("disk full"));
    EXPECT_TRUE(logged("could not be written"));

    execContent("drop trigger db2.NO_WRITES;");
    // One write carries the whole purse, so the 10 gold held back earlier reaches the file
    // together with the 5 silver.
    data_->addSilver(5);
    EXPECT_FALSE(data_->isProfileWritePending());
    EXPECT_EQ(row("GOLD || '/' || SILVER"), "2510/25005");
}

TEST_F(ProfileTest, PendingWriteIsMadeWhenTheGameCloses) {
    // Only a row with 2600 gold, which is 2500 + 100, is rejected. The trigger is dropped before
    // the restart, so the write made on closing can succeed.
    execContent(
        "create trigger db2.ONE_FAILURE before update on FISHER when new.GOLD = 2600 begin "
        "select raise(abort, 'busy'); end;");
    data_->addGold(100);
    ASSERT_TRUE(data_->isProfileWritePending());
    execContent("drop trigger db2.ONE_FAILURE;");
    restart();
    EXPECT_EQ(data_->getCurrentFisher()->gold, 2600);
}

TEST_F(ProfileTest, AProfileRowThatHasGoneIsWrittenAgain) {
    // An update that matches no row is not an error in SQLite, so the write must notice this and
    // put back the whole row, tackle included, not just the gold.
    execContent("delete from FISHER;");
    data_->addGold(1);
    EXPECT_EQ(row("GOLD || '/' || SILVER || '/' || ID_ROD"), "2501/25000/1");
    EXPECT_FALSE(data_->isProfileWritePending());
}

}  // namespace
