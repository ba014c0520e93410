// What the built-in player goes shopping for with --autoplay-upgrade, read from real game data built from
// the fixture content (every item sold for silver here): a new water before tackle, the reserve for bait,
// the hook that must still let the water's small fish bite, the bait for a water whose fish refuse the one
// in use, and an item given up after an errand that did not buy it.
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "app/AutoplayUpgrades.h"
#include "tests/unit/data/DataTestEnvironment.h"

namespace {

// The worm in use from the start costs 225 silver a pack once the game data is open: two packs are kept
// back.
constexpr int kReserve = 2 * 225;

struct Case {
    const char* name;
    int level;
    int silver;
    std::function<void(DataModel&)> setUp;  // may be empty
    std::optional<app::Upgrade> expected;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class AutoplayUpgradesTest : public DataTest, public testing::WithParamInterface<Case> {
  protected:
    void SetUp() override {
        DataTest::SetUp();
        startFresh();
        execContent(
            "update ROD set PRICE_GOLD = 0; update REEL set PRICE_GOLD = 0; update LINE set PRICE_GOLD = 0;"
            "update HOOK set PRICE_GOLD = 0; update BAIT set PRICE_GOLD = 0; update LOCATION set PRICE_GOLD "
            "= 0;");
    }
    void setPlayer(int level, int silver) {
        data_->getCurrentFisher()->idFisherLevel = level;
        data_->getCurrentFisher()->silver = silver;
    }
};

TEST_P(AutoplayUpgradesTest, ChoosesWhatAPersonWouldBuyNext) {
    const Case& c = GetParam();
    setPlayer(c.level, 1000000);
    if (c.setUp) {
        c.setUp(*data_);
    }
    setPlayer(c.level, c.silver);
    const std::optional<app::Upgrade> next = app::AutoplayUpgrades().next();
    ASSERT_EQ(next.has_value(), c.expected.has_value());
    if (next) {
        EXPECT_EQ(next->category, c.expected->category);
        EXPECT_EQ(next->id, c.expected->id);
        EXPECT_EQ(next->price, c.expected->price);
    }
}

// Moves the player to the river (owned, in use), where only bream (maggot, bread) bite at level 2.
void atTheRiver(DataModel& data) {
    ASSERT_TRUE(data.buyLocation(2, false));
    ASSERT_TRUE(data.selectLocation(2));
}

// At the river as above, with the lake not owned and sold for silver: an older water on offer.
void atTheRiverWithTheLakeForSale(DataModel& data) {
    atTheRiver(data);
    data.getDatabase().execDML("update LOCATION set PRICE_SILVER = 50 where ID_LOC = 1");
    data.getDatabase().execDML("delete from FISHER_LOCATION where ID_LOC = 1");
}

// At the river as above with the shark hook in use, which keeps the bream (at most 5 kg) off.
void atTheRiverWithTheSharkHook(DataModel& data) {
    atTheRiver(data);
    ASSERT_TRUE(data.buyHook(5, false));
    ASSERT_TRUE(data.selectHook(5));
}

// Roach, the lightest fish of the lake that takes the worm, grows to 700 g instead of 500 g.
void heavierRoach(DataModel& data) {
    data.getDatabase().execDML("update FISH set WEIGHT_MAX = 700 where ID_FISH = 1");
}

INSTANTIATE_TEST_SUITE_P(
    Rules, AutoplayUpgradesTest,
    testing::Values(
        Case{"TheNewWaterOpenAtTheLevelComesFirst", 2, 25000, nullptr, app::Upgrade{SHOP_LOCATION, 2, 12000}},
        Case{"ThenTheStrongestRodOpenAtTheLevel", 1, 25000, nullptr, app::Upgrade{SHOP_ROD, 3, 15000}},
        Case{"TheReserveForBaitIsNotSpent", 2, 12000 + kReserve - 1, nullptr,
             app::Upgrade{SHOP_REEL, 2, 7000}},
        Case{"ALineWhenRodAndReelAreOutOfReach", 1, 15000 + kReserve - 1, nullptr,
             app::Upgrade{SHOP_LINE, 2, 600}},
        Case{"NoHookThatKeepsTheLightestFishOff", 1, 500 + kReserve, nullptr, std::nullopt},
        Case{"AHookThatStillLetsThemBite", 1, 500 + kReserve, heavierRoach, app::Upgrade{SHOP_HOOK, 2, 250}},
        Case{"ABaitTheFishOfTheNewWaterTake", 2, 100, atTheRiver, app::Upgrade{SHOP_BAIT, 2, 80}},
        Case{"AHookThatLetsTheFishOfTheNewWaterBite", 2, 500, atTheRiverWithTheSharkHook,
             app::Upgrade{SHOP_HOOK, 3, 400}},
        Case{"AnOlderWaterIsNoStepUp", 2, 25000, atTheRiverWithTheLakeForSale,
             app::Upgrade{SHOP_BAIT, 2, 80}},
        Case{"NothingWithoutSilver", 2, 0, nullptr, std::nullopt}));

TEST_F(AutoplayUpgradesTest, APlayerWhoDoesNotUpgradeStillChangesABaitNothingHereTakes) {
    setPlayer(2, 1000000);
    atTheRiver(*data_);
    setPlayer(2, 25000);
    const app::AutoplayUpgrades upgrades;
    const std::optional<app::Upgrade> bait = upgrades.next(false);
    ASSERT_TRUE(bait.has_value());
    EXPECT_EQ(bait->category, SHOP_BAIT);
    EXPECT_EQ(bait->id, 2);
    // At the lake the worm in use is taken: nothing to buy, though a stronger rod is on offer.
    setPlayer(1, 25000);
    ASSERT_TRUE(data_->selectLocation(1));
    EXPECT_FALSE(upgrades.next(false).has_value());
    EXPECT_TRUE(upgrades.next(true).has_value());
}

TEST_F(AutoplayUpgradesTest, AnItemWhoseErrandFailedIsGivenUpAndTheNextOneChosen) {
    setPlayer(1, 25000);
    app::AutoplayUpgrades upgrades;
    const std::optional<app::Upgrade> rod = upgrades.next();
    ASSERT_TRUE(rod.has_value());
    upgrades.record(*rod, false);
    upgrades.record(*rod, false);
    const std::optional<app::Upgrade> line = upgrades.next();
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->category, SHOP_LINE);
    upgrades.record(*line, true);
    upgrades.record(app::Upgrade{SHOP_LOCATION, 2, 12000}, true);
    EXPECT_EQ(upgrades.getGivenUp(), std::vector<std::string>{"rod:3"});
    EXPECT_EQ(upgrades.getUpgrades(), 1);
    EXPECT_EQ(upgrades.getMoves(), 1);
}

}  // namespace
