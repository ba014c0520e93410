/*
 * Draws bites and fish weights from fixed seeds and checks how often each fish or collection item
 * turns up and how heavy it is. A test changes the equipped bait, hook, level or location on the
 * current fisher record, or edits the content tables, and then lets a few hundred to several
 * thousand seeds bite. The results are shares of a tally, so most frequency checks allow a margin.
 * The weight tests skip the pool and call the weight draw directly on records with round ranges.
 */
#include <cstdlib>

#include "game/shell/GameRandom.h"
#include "tests/unit/data/DataTestEnvironment.h"

namespace {

class BiteTest : public DataTest {
  protected:
    void SetUp() override {
        DataTest::SetUp();
        startFresh();
    }
    // Returns the record data_ itself works with, so a value written here applies to the next bite
    // without a save.
    FisherRecord& fisher() { return *data_->getCurrentFisher(); }
    void useBait(int id) { fisher().idBait = id; }

    // minWeight starts above the weights used here, so the first counted fish replaces it; with no
    // counted fish it stays 1 << 30.
    struct Tally {
        std::map<int, int> fish;
        std::map<int, int> itemsById;
        int items = 0;
        int none = 0;
        int minWeight = 1 << 30;
        int maxWeight = 0;
    };
    // Bites with the seeds first..first + n - 1 (one draw a second) and counts what took the bait.
    Tally bite(EchoBonus bonus, int n = 400, int onlyFish = 0, long first = 1) {
        // The seed is set again before each bite, so a bite does not depend on the ones before it.
        // onlyFish limits the weight range to one species, 0 takes every fish; the counts are kept
        // for all in either case.
        Tally tally;
        for (long seed = first; seed < first + n; ++seed) {
            GameRandom::fixSeed(seed);
            std::unique_ptr<FishRecord> fish = data_->biteFish(bonus);
            if (!fish) {
                ++tally.none;
            } else if (dynamic_cast<CollectionItemRecord*>(fish.get()) != nullptr) {
                ++tally.items;
                // An item's idFish is its item number, which overlaps the fish numbers (there is
                // an item 1 and a fish 1), so items are told apart by type and counted in a map of
                // their own.
                ++tally.itemsById[fish->idFish];
                EXPECT_EQ(fish->weight, 1);
                EXPECT_EQ(fish->size, fish->sizeMin);
            } else {
                ++tally.fish[fish->idFish];
                EXPECT_EQ(fish->idBait, fisher().idBait);
                if (onlyFish == 0 || fish->idFish == onlyFish) {
                    tally.minWeight = std::min(tally.minWeight, fish->weight);
                    tally.maxWeight = std::max(tally.maxWeight, fish->weight);
                }
            }
        }
        return tally;
    }
    void withoutCollectionItems() { execContent("delete from ITEMS_IN_LOCATIONS;"); }
};

TEST_F(BiteTest, NothingBitesWithoutCandidateFishEvenWhenItemsLieThere) {
    useBait(3);
    EXPECT_EQ(bite(ECHO_BONUS_NONE, 50).none, 50);
    useBait(1);
    fisher().idHook = 5;
    // Items join the pool only when some fish could bite. With hook 5 there is none, so even the
    // bonus that brings nothing but items comes back empty.
    EXPECT_EQ(bite(ECHO_BONUS_TREASURE, 50).none, 50);
    fisher().idLoc = 7;
    fisher().idHook = 1;
    EXPECT_EQ(bite(ECHO_BONUS_NONE, 10).none, 10);
}

TEST_F(BiteTest, TheHooksMinimumWeightKeepsSmallFishAway) {
    withoutCollectionItems();
    // Hook 2 holds nothing under 600 g. Roach, fish 1, ends at 500 g and drops out; perch, fish 2,
    // reaches 2000 g and stays.
    fisher().idHook = 2;
    Tally tally = bite(ECHO_BONUS_NONE, 200);
    EXPECT_EQ(tally.fish.count(1), 0u);
    EXPECT_EQ(tally.fish[2], 200);
}

TEST_F(BiteTest, ASingleCandidateStaysWhateverTheBonus) {
    withoutCollectionItems();
    // Bait 2 leaves roach as the one candidate. A bonus that keeps half of the list must not halve
    // a list of one down to nothing.
    useBait(2);
    for (EchoBonus bonus :
         {ECHO_BONUS_SMALL_FISH, ECHO_BONUS_BIG_FISH, ECHO_BONUS_MANY_FISH, ECHO_BONUS_MYSTERY}) {
        Tally tally = bite(bonus, 50);
        EXPECT_EQ(tally.fish[1], 50) << bonus;
    }
}

TEST_F(BiteTest, SmallFishBonusKeepsTheLighterAndBigFishTheHeavierHalf) {
    withoutCollectionItems();
    // Both species bite without a bonus, so the one that disappears below does so because of the
    // bonus.
    Tally normal = bite(ECHO_BONUS_NONE);
    EXPECT_GT(normal.fish[1], 0);
    EXPECT_GT(normal.fish[2], 0);

    Tally small = bite(ECHO_BONUS_SMALL_FISH);
    EXPECT_EQ(small.fish[1], 400);

    Tally big = bite(ECHO_BONUS_BIG_FISH);
    EXPECT_EQ(big.fish[2], 400);
    // The big-fish bonus raises the floor by 30 % of the range: 100 + 0.3 x 1900.
    EXPECT_GE(big.minWeight, 670);
}

TEST_F(BiteTest, TreasureBonusLetsOnlyCollectionItemsBite) {
    Tally treasure = bite(ECHO_BONUS_TREASURE, 100);
    EXPECT_EQ(treasure.items, 100);
    withoutCollectionItems();
    // Without items the bonus does not fall back on fish: the bites come back empty.
    EXPECT_EQ(bite(ECHO_BONUS_TREASURE, 20).none, 20);
}

TEST_F(BiteTest, RareFishGetNoEntryInThePool) {
    withoutCollectionItems();
    // An occurrence of 0.5 gives 50 entries, so 0.009 comes to 0.9 of an entry, which is dropped
    // and not rounded up to one.
    execContent("update POPULATION set OCCURRENCE = 0.009 where ID_FISH = 2;");
    Tally tally = bite(ECHO_BONUS_NONE, 300);
    EXPECT_EQ(tally.fish[1], 300);
    EXPECT_EQ(tally.fish.count(2), 0u);
}

TEST_F(BiteTest, CollectionItemsTakeTheirChanceOfThePool) {
    // 80 fish entries and two items of chance 0.1: H = 80 / 0.8 = 100, 10 entries each, so 20 % items.
    useBait(2);
    execContent("update POPULATION set OCCURRENCE = 0.8 where ID_FISH = 1;");
    Tally tally = bite(ECHO_BONUS_NONE, 1000);
    // The share of 1000 draws at a chance of 0.2 has a standard deviation of about 0.013, so a
    // margin of 0.03 is a little over two of them.
    EXPECT_NEAR(tally.items / 1000.0, 0.2, 0.03);
    EXPECT_EQ(tally.items + tally.fish[1], 1000);

    // Chances adding up to 0.99 or more scale by 100: 99 entries of items beside 80 of fish.
    execContent("update ITEMS_IN_LOCATIONS set CHANCE = 0.495 where ID_LOC = 1;");
    Tally many = bite(ECHO_BONUS_NONE, 1000);
    // 100 of 180 is 0.556 and 99 of 179 is 0.553; the margin is far wider than that difference.
    EXPECT_NEAR(many.items / 1000.0, 100.0 / 180.0, 0.04);
}

TEST_F(BiteTest, ThePoolsLastEntryIsNoLikelierThanAnyOther) {
    // Bait 2 brings fish 1 alone: 50 entries, and the two items of chance 0.01 one each after them
    // (H = int(50 / 0.98) = 51), so each item is 1 of 52 and item 2 is the pool's last entry. The draw
    // seeds the shuffle and the pick from the same second.
    useBait(2);
    execContent("update ITEMS_IN_LOCATIONS set CHANCE = 0.01 where ID_LOC = 1;");
    // 200 draws for each of the 52 pool entries, so each item should come up about 200 times. The
    // standard deviation is about 14, and a margin of 50 still catches a last entry drawn twice as
    // often.
    const int draws = 52 * 200;
    Tally tally = bite(ECHO_BONUS_NONE, draws, 0, 1767225600L);
    for (int item : {1, 2}) {
        EXPECT_NEAR(tally.itemsById[item], 200, 50) << "item " << item;
    }
    EXPECT_EQ(tally.items + tally.fish[1], draws);
}

TEST_F(BiteTest, AnEffectiveLureAttractsItsFishAndRaisesTheWeightFloor) {
    withoutCollectionItems();
    // Weights are tallied for roach alone, because perch has another range and so another floor.
    // Roach has 50 entries and perch 30, hence 30 / 80.
    Tally before = bite(ECHO_BONUS_NONE, 1000, 1);
    EXPECT_NEAR(before.fish[2] / 1000.0, 30.0 / 80.0, 0.04);
    EXPECT_LT(before.minWeight, 275);

    execContent(
        "insert into LOC_LURE (ID_LOC, ID_FISHER, ID_LURE, TIME_START, STATE) values "
        "(1, 1, 1, datetime('now', '-100 seconds'), 0);");
    LureRecordLoc lure;
    ASSERT_TRUE(data_->getActiveLure(lure));
    EXPECT_EQ(lure.idLure, 1);
    EXPECT_EQ(lure.count, 1);
    // Both times are seconds from now. Placed 100 s ago, with a wait of 60 s and 600 s of work,
    // the lure gives 60 - 100 = -40 and 660 - 100 = 560. The margin of 2 covers the clock moving
    // on between insert and read.
    EXPECT_NEAR(lure.waitStart, -40, 2);
    EXPECT_NEAR(lure.waitEnd, 560, 2);

    // Perch gets (2.0 - 1) x 30 more entries; roach's attraction below 1 adds none.
    Tally after = bite(ECHO_BONUS_NONE, 1000, 1);
    EXPECT_NEAR(after.fish[2] / 1000.0, 60.0 / 110.0, 0.04);
    // The lure's ATTRACTION 0.5 lifts roach's floor half way: 50 + 0.5 x 450.
    EXPECT_GE(after.minWeight, 275);

    std::vector<FishRecord> possible = data_->getPossibleFishes();
    ASSERT_EQ(possible.size(), 2u);
    std::map<int, double> occurrence;
    for (const FishRecord& fish : possible) {
        occurrence[fish.idFish] = fish.occurrence;
    }
    // In this list the attraction scales the occurrence both ways: perch rises from 0.3 to 0.6 and
    // roach falls from 0.5 to 0.25, although roach loses no entries in the bite pool.
    EXPECT_DOUBLE_EQ(occurrence[1], 0.25);
    EXPECT_DOUBLE_EQ(occurrence[2], 0.6);
}

TEST_F(BiteTest, ALureWorksOnlyBetweenTheEndOfItsWaitAndTheEndOfItsLife) {
    // Groundbait 1 waits 60 s and then works for 600 s.
    struct Case {
        int placedSecondsAgo;
        bool effective;
    };
    // The working time starts after the wait, so the lure ends 660 s after it was placed: 650
    // still works, 700 does not, and 10 is still waiting.
    const Case cases[] = {{10, false}, {100, true}, {650, true}, {700, false}, {5000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placedSecondsAgo);
        execContent("delete from LOC_LURE;");
        execContent(
            "insert into LOC_LURE (ID_LOC, ID_FISHER, ID_LURE, TIME_START, STATE) values (1, 1, 1, "
            "datetime('now', '-" +
            std::to_string(c.placedSecondsAgo) + " seconds'), 0);");
        LureRecordLoc lure;
        EXPECT_EQ(data_->isLureEffective(lure), c.effective);
    }
}

TEST_F(BiteTest, PlacingALureReplacesTheOldOneAndUsesOneUp) {
    LureRecordLoc lure;
    EXPECT_FALSE(data_->getActiveLure(lure));
    // A different lure already lies here, so a count of 1 after placing shows that the old row
    // went away and was not just joined by a new one.
    execContent("insert into LOC_LURE (ID_LOC, ID_FISHER, ID_LURE, STATE) values (1, 1, 2, 0);");
    data_->setActiveLure();
    EXPECT_EQ(scalar("select count(*) from LOC_LURE"), 1);
    ASSERT_TRUE(data_->getActiveLure(lure));
    EXPECT_EQ(lure.idLure, 1);
    EXPECT_NEAR(lure.waitStart, 60, 2);
    EXPECT_EQ(fisher().idLure, -1);
    EXPECT_EQ(scalar("select COUNT from FISHER_LURE where ID_LURE = 1"), 0);
    // A lure belongs to its location: the same fisher has none at location 2.
    fisher().idLoc = 2;
    EXPECT_FALSE(data_->getActiveLure(lure));
}

TEST_F(BiteTest, PossibleFishesIgnoreBonusesAndItems) {
    std::vector<FishRecord> possible = data_->getPossibleFishes();
    ASSERT_EQ(possible.size(), 2u);
    // Location 1 also holds a fish of level 3, which joins the list once the fisher reaches that
    // level.
    fisher().idFisherLevel = 3;
    possible = data_->getPossibleFishes();
    ASSERT_EQ(possible.size(), 3u);
    for (const FishRecord& fish : possible) {
        EXPECT_EQ(fish.idFisher, fisher().idFisher);
    }
}

class FishWeightTest : public BiteTest {
  protected:
    // Builds the record by hand to keep the sums easy. Sizes 10 to 110 make the size 10 plus the
    // weight's place in its range in percent: 6000 g in 1000..11000 is 50 %, so size 60.
    FishRecord species(int weightMin, int weightMax, int percent = 100) {
        FishRecord fish;
        fish.weightMin = weightMin;
        fish.weightMax = weightMax;
        fish.sizeMin = 10;
        fish.sizeMax = 110;
        fish.weightMaxPercent = percent;
        return fish;
    }
};

TEST_F(FishWeightTest, WeightWindowSlidesWithTheLevel) {
    struct Case {
        int level;
        int lower;
        int upper;
    };
    // 1000..11000 g and five levels: span = level x 10000 / 5, window [lo + span (level - 1) / 5, lo + span).
    const Case cases[] = {
        {1, 1000, 3000}, {2, 1800, 5000}, {3, 3400, 7000}, {4, 5800, 9000}, {5, 9000, 11000}};
    // For level 3 the span is 3 x 10000 / 5 = 6000, so the window runs from 1000 + 6000 x 2 / 5 =
    // 3400 up to 7000.
    for (const Case& c : cases) {
        fisher().idFisherLevel = c.level;
        int outside = 0;
        for (int seed = 1; seed <= 1000; ++seed) {
            GameRandom::fixSeed(seed);
            FishRecord fish = species(1000, 11000);
            data_->setFishWeight(fish, 0.0f, false);
            ASSERT_GE(fish.weight, 1000);
            ASSERT_LT(fish.weight, 11000);
            if (fish.weight < c.lower || fish.weight >= c.upper) {
                ++outside;
            }
            // Repeats the calculation in float, since double could cut to another whole number
            // when the result lies close to one.
            EXPECT_EQ(fish.size, static_cast<int>(10 + (fish.weight - 1000) / 10000.0f * 100));
        }
        // About one draw in 100 ignores the window and takes the full range, so some 10 of 1000
        // may fall outside; 30 leaves room for chance.
        EXPECT_LE(outside, 30) << "level " << c.level;
    }
}

TEST_F(FishWeightTest, DrawsFollowTheDocumentedOrder) {
    fisher().idFisherLevel = 2;
    for (long seed : {3L, 77L, 1709618828L}) {
        // Takes the expected number from lrand48 with the same seed, before the code under test
        // runs. That one number serves twice: its remainder by 100 decides between window and full
        // range, and it then sets the weight.
        srand48(seed);
        const long first = lrand48();
        GameRandom::fixSeed(seed);
        FishRecord fish = species(1000, 11000);
        data_->setFishWeight(fish, 0.0f, false);
        if (first % 100 != 0) {
            // Re-seeded from the same second, the weight draw repeats the first number.
            EXPECT_EQ(fish.weight, 1800 + first % (5000 - 1800)) << seed;
        } else {
            EXPECT_EQ(fish.weight, 1000 + first % 10000) << seed;
        }
    }
}

TEST_F(FishWeightTest, FloorsAndCeilings) {
    fisher().idFisherLevel = 5;
    GameRandom::fixSeed(11);
    FishRecord heavy = species(1000, 11000);
    // Checks against the floor of 4000 and not the window's 9600, because the one draw in 100 that
    // ignores the window still respects the floor.
    data_->setFishWeight(heavy, 0.0f, true);
    // Heavy: lo = 1000 + 0.3 x 10000 = 4000; at the top level the window is [4000 + 5600, 11000).
    EXPECT_GE(heavy.weight, 4000);

    // A weightMaxPercent of 50 cuts the maximum from 11000 to 5500 first; the attraction floor is
    // then taken from the reduced range.
    FishRecord attracted = species(1000, 11000, 50);
    fisher().idFisherLevel = 1;
    data_->setFishWeight(attracted, 0.5f, false);
    // hi = 5500; lo = 1000 + 0.5 x 4500 = 3250.
    EXPECT_GE(attracted.weight, 3250);
    EXPECT_LT(attracted.weight, 5500);

    // With equal minimum and maximum there is no range to draw from or to divide by, so weight and
    // size must stay at their minimum.
    FishRecord item = species(1, 1);
    data_->setFishWeight(item, 0.0f, false);
    EXPECT_EQ(item.weight, 1);
    EXPECT_EQ(item.size, 10);

    // With the level table empty there is no level count to divide the range by; the weight must
    // still fall inside the species' own range.
    execContent("delete from FISHER_LEVEL;");
    FishRecord noLevels = species(1000, 2000);
    data_->setFishWeight(noLevels, 0.0f, false);
    EXPECT_GE(noLevels.weight, 1000);
    EXPECT_LT(noLevels.weight, 2000);
}

}  // namespace
