/*
 * Logs catches and collection items and checks what is kept of them. The log holds one row for
 * each species, replaced when a catch is at least as heavy, and the best-fish list joins these
 * rows with the species not yet caught. Item counts are stored separately and change by signed
 * steps. Some checks read through data_ and others query the progress file, so both the answers
 * and the stored rows are covered.
 */
#include "tests/unit/data/DataTestEnvironment.h"

namespace {

class CatchLogTest : public DataTest {
  protected:
    void SetUp() override {
        DataTest::SetUp();
        startFresh();
    }
    // Joins the columns into one text, such as "800/20/1/1" for weight, size, bait and location,
    // so one comparison covers the row.
    std::string logRow(int idFish) {
        return queryFile(progressPath_,
                         "select WEIGHT || '/' || SIZE || '/' || ID_BAIT || '/' || ID_LOC from LOGFISH "
                         "where ID_FISH = " +
                             std::to_string(idFish));
    }
};

TEST_F(CatchLogTest, OnlyTheHeaviestSpecimenIsKept) {
    EXPECT_EQ(data_->getMaxMassOfCatchedFish(), 0);
    EXPECT_EQ(data_->getMaxMassOfCatchedFish(2), 0);

    data_->addLogFish(2, 800, 20, 7);
    // The first catch is logged with the equipped bait, later ones with the bait they were caught with.
    EXPECT_EQ(logRow(2), "800/20/1/1");
    // Equal weight is enough to replace the row: size and bait change although the weight stays
    // 800. One gram less, as in the next catch, changes nothing.
    data_->addLogFish(2, 800, 21, 2);
    EXPECT_EQ(logRow(2), "800/21/2/1");
    data_->addLogFish(2, 799, 30, 3);
    EXPECT_EQ(logRow(2), "800/21/2/1");
    data_->addLogFish(1, 300, 12, 1);
    EXPECT_EQ(scalar("select count(*) from LOGFISH"), 2);
    EXPECT_EQ(data_->getMaxMassOfCatchedFish(2), 800);
    EXPECT_EQ(data_->getMaxMassOfCatchedFish(1), 300);
    EXPECT_EQ(data_->getMaxMassOfCatchedFish(), 800);
    EXPECT_FALSE(queryFile(progressPath_, "select DATE from LOGFISH where ID_FISH = 1").empty());
}

TEST_F(CatchLogTest, BestFishListsEverySpeciesNewestCatchFirst) {
    ListRecords empty = data_->getListBestFish();
    ASSERT_EQ(empty.size(), 5u);
    for (const auto& record : empty) {
        const auto& best = static_cast<const BestFishRecord&>(*record);
        EXPECT_EQ(best.idLog, 0);
        EXPECT_EQ(best.weightCatched, 0);
        EXPECT_FALSE(best.fishName.empty());
    }

    data_->addLogFish(3, 5000, 80, 1);
    data_->addLogFish(1, 200, 15, 1);
    // This heavier pike updates the entry the species already has and does not move it to the
    // front: roach, first logged after pike, still leads the list.
    data_->addLogFish(3, 6000, 90, 3);
    ListRecords list = data_->getListBestFish();
    ASSERT_EQ(list.size(), 5u);
    const auto* first = list.getAs<BestFishRecord>(0);
    const auto* second = list.getAs<BestFishRecord>(1);
    EXPECT_EQ(first->idFish, 1);
    EXPECT_EQ(first->fishName, "Roach");
    EXPECT_EQ(second->idFish, 3);
    EXPECT_EQ(second->weightCatched, 6000);
    EXPECT_EQ(second->lengthCatched, 90);
    EXPECT_EQ(second->baitName, "Bread");
    EXPECT_EQ(second->baitIcon, "bait_3.png");
    EXPECT_EQ(second->locName, "Lake");
    EXPECT_EQ(second->weightMax, 12000);
    EXPECT_GT(second->date, 2000);
    // Species without a catch fill the rest of the list, with idLog 0.
    for (std::size_t i = 2; i < list.size(); ++i) {
        EXPECT_EQ(list.getAs<BestFishRecord>(i)->idLog, 0) << i;
    }
}

TEST_F(CatchLogTest, CollectionItemCountsNeverGoBelowZero) {
    struct Step {
        int item;
        int change;
        int expected;
    };
    // Item 1 goes 1, 2, 1, 0 and stays at 0 on a further -1, keeping its row. Item 2 has no row at
    // first: -1 and 0 create none, and +3 creates it with 3.
    const Step steps[] = {{1, 1, 1},  {1, 1, 2},   {1, -1, 1}, {1, -1, 0},
                          {1, -1, 0}, {2, -1, -1}, {2, 0, -1}, {2, 3, 3}};
    for (const Step& step : steps) {
        data_->addLogCollectionItem(step.item, step.change);
        std::map<int, int> counts = data_->getCollectionItemsCounts();
        // Here -1 means that the item has no row, which differs from a row with count 0.
        const int count = counts.count(step.item) ? counts[step.item] : -1;
        EXPECT_EQ(count, step.expected) << step.item << " " << step.change;
    }
    EXPECT_EQ(scalar("select count(*) from FISHERS_COLLECTION_ITEM"), 2);
}

}  // namespace
