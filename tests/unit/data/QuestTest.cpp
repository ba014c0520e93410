/*
 * Follows a quest from its creation through the count of fish caught to its payment and the start
 * of the next, and its repair when the stored row is damaged. The profile's idQuest names the
 * quest, FISHER_QUEST holds the number still to catch, and readQuest brings both together with the
 * description from the content. A hook adds up the quest gold paid. Tests change content or damage
 * rows through the databases the game has open.
 */
#include "tests/unit/data/DataTestEnvironment.h"

namespace {

class QuestTest : public DataTest {
  protected:
    void SetUp() override {
        DataTest::SetUp();
        startFresh();
        DataModel::hooks().questGoldEarned = [this](int amount) { earned_ += amount; };
    }
    FisherRecord& fisher() { return *data_->getCurrentFisher(); }
    QuestRecord quest() {
        // Starts from a default record, so when no quest can be read the caller sees remaining as
        // 0.
        QuestRecord record;
        data_->readQuest(&record);
        return record;
    }
    // Has no filter on profile or quest, so it relies on the table holding a single row.
    int remaining() { return scalar("select COUNT_FISH from FISHER_QUEST"); }

    int earned_ = 0;
};

TEST_F(QuestTest, ANewPlayerHasNoQuestUntilTheFirstIsCreated) {
    EXPECT_FALSE(data_->isOpenQuest());
    EXPECT_EQ(scalar("select count(*) from FISHER_QUEST"), 0);
    data_->createQuest(1);
    EXPECT_TRUE(data_->isOpenQuest());
    EXPECT_EQ(queryFile(progressPath_, "select ID_QUEST from FISHER"), "1");
    QuestRecord q = quest();
    EXPECT_EQ(q.questId, 1);
    EXPECT_EQ(q.fishId, 1);
    EXPECT_EQ(q.count, 3);
    EXPECT_EQ(q.remaining, 3);
    EXPECT_EQ(q.name, "Three roach");
    EXPECT_EQ(q.goldPrice, 10);
    EXPECT_EQ(q.experience, 50);
    EXPECT_EQ(q.bonusTable, "BAIT");
    EXPECT_EQ(q.bonusIdColumn, "ID_BAIT");
    EXPECT_EQ(q.bonusPicture, "bait_2.png");
    // With all three fish still to catch, skipping costs the full gold price.
    EXPECT_EQ(q.getSkipPrice(), 10);
    EXPECT_FALSE(q.isComplete());
}

TEST_F(QuestTest, OnlyTheQuestsFishCountsAndNeverBelowZero) {
    data_->createQuest(1);
    data_->updateQuest(2);
    EXPECT_EQ(remaining(), 3);
    // Five catches against a count of three: the last two must not take it below zero.
    for (int i = 0; i < 5; ++i) {
        data_->updateQuest(1);
    }
    EXPECT_EQ(remaining(), 0);
    EXPECT_TRUE(quest().isComplete());
}

TEST_F(QuestTest, CompletingPaysExperienceGoldAndTheBonusThenStartsTheNext) {
    data_->createQuest(1);
    // No fish has been caught yet, so this call must neither pay nor move on.
    data_->completeQuest();
    EXPECT_EQ(fisher().idQuest, 1);
    EXPECT_EQ(fisher().gold, 2500);

    for (int i = 0; i < 3; ++i) {
        data_->updateQuest(1);
    }
    data_->completeQuest();
    EXPECT_EQ(fisher().levelPoint, 50);
    // The reward is 15, not simply the goldPrice of 10, and the hook must report the same amount.
    EXPECT_EQ(fisher().gold, 2515);
    EXPECT_EQ(earned_, 15);
    EXPECT_EQ(scalar("select COUNT from FISHER_BAIT where ID_BAIT = 2"), 11);
    EXPECT_EQ(fisher().idQuest, 2);
    EXPECT_EQ(scalar("select count(*) from FISHER_QUEST"), 1);
    EXPECT_EQ(remaining(), 10);
}

TEST_F(QuestTest, TheLastQuestLeadsBackToTheFirstAndUnownedBonusesGetARow) {
    data_->createQuest(3);
    data_->updateQuest(3);
    data_->updateQuest(3);
    data_->completeQuest();
    // The bonus is a rod the profile has no row for, so paying it must insert one, with count 1
    // and state 0.
    EXPECT_EQ(queryFile(progressPath_, "select COUNT || '/' || STATE from FISHER_ROD where ID_ROD = 3"),
              "1/0");
    EXPECT_EQ(fisher().idQuest, 1);
    EXPECT_EQ(remaining(), 3);
}

TEST_F(QuestTest, GoldRewardGrowsWithQuestAndLevel) {
    execContent("insert into QUEST values (7, 2, 1, 'Seventh', '', 1, 0, 1, 1);");
    data_->createQuest(7);
    // Raised in the live record only, so the reward is worked out for level 12 without earning any
    // points.
    fisher().idFisherLevel = 12;
    data_->updateQuest(2);
    data_->completeQuest();
    EXPECT_EQ(fisher().gold, 2500 + 155);
    EXPECT_EQ(fisher().idQuest, 1);
}

TEST_F(QuestTest, ACheapQuestIsCompleteWhileFishRemain) {
    QuestRecord record;
    record.count = 10;
    record.goldPrice = 5;
    record.remaining = 1;
    // One of ten fish at a price of 5 is a share of 0.5, which is given as 0, and a quest that
    // costs nothing to skip is complete. Two fish are a share of 1, so that quest is still open.
    EXPECT_EQ(record.getSkipPrice(), 0);
    EXPECT_TRUE(record.isComplete());
    record.remaining = 2;
    EXPECT_FALSE(record.isComplete());
    QuestRecord empty;
    EXPECT_TRUE(empty.isComplete());

    data_->createQuest(2);
    // Quest 2 asks for 10 fish; nine catches leave one, and completing must still move on to quest
    // 3.
    for (int i = 0; i < 9; ++i) {
        data_->updateQuest(2);
    }
    EXPECT_EQ(remaining(), 1);
    data_->completeQuest();
    EXPECT_EQ(fisher().idQuest, 3);
}

TEST_F(QuestTest, BonusTablesOutsideTheTackleKindsAreRefused) {
    execContent("insert into QUEST values (4, 1, 1, 'Odd', '', 1, 0, 1, 9);");
    data_->createQuest(4);
    EXPECT_EQ(quest().bonusPicture, "");
    data_->updateQuest(1);
    data_->completeQuest();
    // The bonus names a table that holds no tackle. No row may be added there, but the refusal
    // must not hold the player up: the next quest starts all the same.
    EXPECT_TRUE(logged("ERROR! table not found:CONFIG_SYSTEM"));
    EXPECT_EQ(scalar("select count(*) from CONFIG_SYSTEM"), 1);
    EXPECT_EQ(fisher().idQuest, 1);
}

TEST_F(QuestTest, NoRewardWithoutAQuest) {
    data_->completeQuest();
    EXPECT_EQ(fisher().gold, 2500);
    // An id that no quest has must pay nothing, just like having no quest.
    fisher().idQuest = 42;
    data_->completeQuest();
    EXPECT_EQ(fisher().gold, 2500);
    EXPECT_EQ(quest().remaining, 0);
}

TEST_F(QuestTest, ABrokenQuestRowIsReplacedAtStart) {
    struct Case {
        const char* damage;
    };
    // A count below zero, a row for another quest than the profile's, and no row at all. Each time
    // quest 2 must start over with its full 10 fish, so the catch made before the damage is lost.
    const Case cases[] = {
        {"update FISHER_QUEST set COUNT_FISH = -4;"},
        {"update FISHER_QUEST set ID_QUEST = 3;"},
        {"delete from FISHER_QUEST;"},
    };
    for (const Case& c : cases) {
        data_->createQuest(2);
        data_->updateQuest(2);
        execContent(c.damage);
        restart();
        EXPECT_EQ(fisher().idQuest, 2) << c.damage;
        EXPECT_EQ(scalar("select count(*) from FISHER_QUEST"), 1) << c.damage;
        EXPECT_EQ(remaining(), 10) << c.damage;
    }
    // A sound row must be left alone by the same start: the count stays 9 and is not set back to
    // 10.
    data_->updateQuest(2);
    restart();
    EXPECT_EQ(remaining(), 9);
}

TEST_F(QuestTest, RepairAtTheLastQuestWrapsToTheFirst) {
    data_->createQuest(3);
    execContent("delete from FISHER_QUEST;");
    execContent("delete from QUEST where ID_QUEST = 3;");
    // Called directly because a restart would copy the content asset again and bring quest 3 back.
    // With that quest gone it cannot be made anew, so the first one is used.
    data_->repairQuestAfterBug();
    EXPECT_EQ(fisher().idQuest, 1);
    EXPECT_EQ(remaining(), 3);
}

}  // namespace
