/*
 * Checks the traffic between the game and its host for sign-in, leaderboards, achievements and
 * item gifts. Calls on GooglePlayGameServices go out to the mocked host, while the host's reports
 * come in through the slots of host::nativeCallbacks(), so installCallbacks() has to run before a
 * report is sent. Gift reports end in the player's tackle tables in db2, and the tests read the
 * rows back with SQL. The changed-list flag of the game data is cleared beforehand where a test
 * must show that the report itself set it.
 */
#include "game/services/GooglePlayGameServices.h"

#include <gtest/gtest.h>

#include "game/services/GiftRequests.h"
#include "game/shell/GameLifetime.h"
#include "tests/unit/data/DataTestEnvironment.h"

namespace {

using ::testing::InSequence;

class GooglePlayGameServicesTest : public DataTest {
  protected:
    // The base fixture goes first because it prepares data_ and host_. The sign-in state is shared
    // by the whole process, so reset() clears what an earlier test reported.
    void SetUp() override {
        DataTest::SetUp();
        GooglePlayGameServices::reset();
        GooglePlayGameServices::installCallbacks();
    }
    void TearDown() override {
        GameLifetime::resetAll();
        DataTest::TearDown();
    }
    int fisher() { return data_->getCurrentFisher()->idFisher; }
    // COUNT of the player's row for a bait, -1 when there is no row.
    int baitCount(int id) {
        const std::string where = " from db2.FISHER_BAIT where ID_FISHER = " + std::to_string(fisher()) +
                                  " and ID_BAIT = " + std::to_string(id);
        // The row is counted before its COUNT is read, because a missing row and a row with COUNT
        // 0 mean different things here: -1 against 0.
        return scalar("select count(*)" + where) == 0 ? -1 : scalar("select COUNT" + where);
    }
};

TEST_F(GooglePlayGameServicesTest, SignInStateFollowsTheHostsReport) {
    struct Case {
        bool signedIn;
        bool inProgress;
        int state;
    };
    // Progress outranks the signed-in flag: (true, true) gives state 1, and the same signedIn with
    // inProgress false gives 2. State 0 needs both flags false.
    for (const Case c :
         {Case{true, true, 1}, Case{false, true, 1}, Case{true, false, 2}, Case{false, false, 0}}) {
        host::nativeCallbacks().reportSignInState(c.signedIn, c.inProgress);
        EXPECT_EQ(GooglePlayGameServices::getSignInState(), c.state) << c.signedIn << c.inProgress;
        EXPECT_EQ(GooglePlayGameServices::isSignedIn(), c.state == 2);
        EXPECT_EQ(GooglePlayGameServices::isInProgress(), c.state == 1);
    }
}

TEST_F(GooglePlayGameServicesTest, OperationsGoToTheHost) {
    {
        // The sequence makes the mock accept these calls in this order alone, so the calls below
        // must keep the same order.
        InSequence order;
        EXPECT_CALL(*host_, gameServicesSignIn());
        EXPECT_CALL(*host_, showLeaderboard(3));
        EXPECT_CALL(*host_, updateLeaderboard(3, 4500));
        EXPECT_CALL(*host_, updateAchievement(9, 2));
        EXPECT_CALL(*host_, unlockAchievement(11));
        EXPECT_CALL(*host_, makeRequestGift(TABLE_HOOK, 5, "a hook please"));
        EXPECT_CALL(*host_, makeRequestWish(TABLE_ROD, 2, "a rod"));
        EXPECT_CALL(*host_, showInbox());
    }
    GooglePlayGameServices::gameServicesSignIn();
    EXPECT_TRUE(logged("gameServicesSignIn call jni:gameServicesSignIn"));
    GooglePlayGameServices::showLeaderboard(3);
    GooglePlayGameServices::updateLeaderboard(3, 4500);
    GooglePlayGameServices::updateAchievement(9, 2);
    GooglePlayGameServices::unlockAchievement(11);
    GooglePlayGameServices::makeRequestGift(TABLE_HOOK, 5, "a hook please");
    GooglePlayGameServices::makeRequestWish(TABLE_ROD, 2, "a rod");
    GooglePlayGameServices::showInbox();
    // The mocked host took the sign-in call but reported nothing back, so the state is still 0.
    // Asking for a sign-in does not change it; a report does.
    EXPECT_EQ(GooglePlayGameServices::getSignInState(), 0);
}

TEST_F(GooglePlayGameServicesTest, TableNumbersMapToTheTackleTables) {
    const char* const names[][2] = {{"FISHER_BAIT", "ID_BAIT"},   {"FISHER_BOAT", "ID_BOAT"},
                                    {"FISHER_FLOAT", "ID_FLOAT"}, {"FISHER_HOOK", "ID_HOOK"},
                                    {"FISHER_LINE", "ID_LINE"},   {"FISHER_LURE", "ID_LURE"},
                                    {"FISHER_REEL", "ID_REEL"},   {"FISHER_ROD", "ID_ROD"}};
    // Table numbers start at 1 and the array at 0, so table 4 is names[3]: FISHER_HOOK with
    // ID_HOOK.
    for (int table = 1; table <= 8; ++table) {
        EXPECT_EQ(GooglePlayGameServices::getTableName(table), names[table - 1][0]);
        EXPECT_EQ(GooglePlayGameServices::getFieldName(table), names[table - 1][1]);
    }
    // Numbers on both sides of the range 1 to 8 give empty names instead of reading past a table.
    for (int table : {-1, 0, 9}) {
        EXPECT_EQ(GooglePlayGameServices::getTableName(table), "");
        EXPECT_EQ(GooglePlayGameServices::getFieldName(table), "");
    }
}

TEST_F(GooglePlayGameServicesTest, ReceivedGiftCreatesTheRowThenCountsUp) {
    startFresh();
    // The test needs an item without a row, since the first gift must insert one and the second
    // must update it.
    ASSERT_EQ(baitCount(77), -1);
    data_->setChangedListItem(false);
    host::nativeCallbacks().requestGiftAccepted(TABLE_BAIT, 77);
    EXPECT_EQ(baitCount(77), 1);
    EXPECT_EQ(scalar("select STATE from db2.FISHER_BAIT where ID_BAIT = 77"), 0);
    EXPECT_TRUE(data_->isChangedListItem());
    host::nativeCallbacks().requestGiftAccepted(TABLE_BAIT, 77);
    EXPECT_EQ(baitCount(77), 2);
}

TEST_F(GooglePlayGameServicesTest, SentGiftCountsDownButNeverBelowNone) {
    startFresh();
    host::nativeCallbacks().requestGiftAccepted(TABLE_BAIT, 78);
    data_->setChangedListItem(false);
    host::nativeCallbacks().requestGiftSent(TABLE_BAIT, 78);
    // The accepted gift made COUNT 1, this send takes it to 0, and the next send leaves it at 0.
    // The row itself is kept.
    EXPECT_EQ(baitCount(78), 0);
    EXPECT_TRUE(data_->isChangedListItem());
    host::nativeCallbacks().requestGiftSent(TABLE_BAIT, 78);
    EXPECT_EQ(baitCount(78), 0);
    // An item the player never had stays absent, but the lists are still marked changed.
    data_->setChangedListItem(false);
    host::nativeCallbacks().requestGiftSent(TABLE_BAIT, 79);
    EXPECT_EQ(baitCount(79), -1);
    EXPECT_TRUE(data_->isChangedListItem());
}

TEST_F(GooglePlayGameServicesTest, GiftIsAvailableWheneverTheItemHasARow) {
    startFresh();
    auto& callbacks = host::nativeCallbacks();
    EXPECT_EQ(callbacks.requestGiftAvaible(TABLE_BAIT, 80, 1), 0);
    callbacks.requestGiftAccepted(TABLE_BAIT, 80);
    // Accepting and then sending leaves a row with COUNT 0, which tells "has a row" apart from
    // "has some left".
    callbacks.requestGiftSent(TABLE_BAIT, 80);
    ASSERT_EQ(baitCount(80), 0);
    EXPECT_EQ(callbacks.requestGiftAvaible(TABLE_BAIT, 80, 1), 1);
    EXPECT_EQ(callbacks.requestGiftAvaible(TABLE_BAIT, 80, 0), 1);
    // The row exists here too, yet a last argument of 2 gets 0, while 0 and 1 get 1.
    EXPECT_EQ(callbacks.requestGiftAvaible(TABLE_BAIT, 80, 2), 0);
}

TEST_F(GooglePlayGameServicesTest, UnknownTablesChangeNothing) {
    startFresh();
    const int rowsBefore =
        scalar("select count(*) from db2.FISHER_BAIT") + scalar("select count(*) from db2.FISHER_ROD");
    data_->setChangedListItem(false);
    // 0 and 9 lie just outside the valid table numbers. The three callbacks must return normally
    // for them and leave the flag and both row counts as they were.
    for (int table : {0, 9, -3}) {
        host::nativeCallbacks().requestGiftAccepted(table, 1);
        host::nativeCallbacks().requestGiftSent(table, 1);
        EXPECT_EQ(host::nativeCallbacks().requestGiftAvaible(table, 1, 0), 0);
    }
    EXPECT_FALSE(data_->isChangedListItem());
    EXPECT_EQ(scalar("select count(*) from db2.FISHER_BAIT") + scalar("select count(*) from db2.FISHER_ROD"),
              rowsBefore);
    // Names that are not a tackle table never reach a statement.
    GiftRequests::OnRequestGiftAccepted(*data_, "FISHER; DROP TABLE FISHER", "ID_BAIT", 1);
    // Both names are known, but ID_ROD belongs to FISHER_ROD, so the pair is refused. Table and
    // field are checked together.
    EXPECT_EQ(GiftRequests::OnRequestGiftAvaible(*data_, "FISHER_BAIT", "ID_ROD", 1, 0), 0);
    EXPECT_TRUE(logged("unknown table"));
    EXPECT_GT(scalar("select count(*) from db2.FISHER"), 0);
}

}  // namespace
