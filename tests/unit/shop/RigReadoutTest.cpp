#include <gtest/gtest.h>

#include <string>

#include "game/data/TackleBreak.h"
#include "game/fishing/Angling.h"
#include "game/shop/RigReadout.h"
#include "tests/unit/shop/ShopTestEnvironment.h"

TEST(TackleBreak, IsTheRuleTheFightBreaksTackleBy) {
    struct Case {
        float weight;
        int limit;
    };
    const Case cases[] = {{4499.0f, 3000}, {4500.0f, 3000}, {4501.0f, 3000}, {1.0f, 0},
                          {0.0f, 0},       {150.0f, 100},   {151.0f, 100},   {90000.0f, 60000}};
    for (const Case& c : cases) {
        for (AnglingTackle link :
             {AnglingTackle::Hook, AnglingTackle::Line, AnglingTackle::Reel, AnglingTackle::Rod}) {
            AnglingSetup setup;
            setup.weight = c.weight;
            setup.hookLimit = link == AnglingTackle::Hook ? c.limit : 1000000;
            setup.lineLimit = link == AnglingTackle::Line ? c.limit : 1000000;
            setup.reelLimit = link == AnglingTackle::Reel ? c.limit : 1000000;
            setup.rodLimit = link == AnglingTackle::Rod ? c.limit : 1000000;
            const bool broken = Angling::create(setup)->isBrokenAtStart();
            EXPECT_EQ(breaksTackle(c.weight, c.limit), broken) << c.weight << " on " << c.limit;
            EXPECT_EQ(broken, c.weight > heaviestHeld(c.limit)) << c.weight << " on " << c.limit;
        }
    }
}

class RigReadoutTest : public ShopTest {};

TEST_F(RigReadoutTest, TheWeakestLinkDecidesAgainstTheLocationsHeaviestFish) {
    // The lake's roach (500 g), perch (2 kg) and pike (12 kg, 80 % of it here) against the starting rig:
    // hook 3 kg, line 2.5 kg, reel 4 kg, rod 3 kg.
    const RigLimits equipped = equippedRigLimits(*data_);
    EXPECT_EQ(weakestRigLimit(equipped), 2500);
    const std::vector<int> fish = locationMaxWeights(*data_, 1);
    EXPECT_EQ(fish, (std::vector<int>{500, 2000, 9600}));

    struct Case {
        eShopList category;
        int limit;
        int holds;
        int breakers;
    };
    const Case cases[] = {
        {SHOP_LINE, 12000, 4500, 1},                        // the hook and rod (3 kg) are now the weakest
        {SHOP_HOOK, 90000, 3750, 1},                        // a stronger hook does not help a weak line
        {SHOP_LINE, 400, 600, 2},                           // a thinner line: the perch breaks it too
        {SHOP_ROD, 60000, 3750, 1},  {SHOP_LINE, 0, 0, 3},  // no line: everything breaks the rig
    };
    for (const Case& c : cases) {
        const RigReadout readout = readRig(withRigItem(equipped, c.category, c.limit), fish);
        EXPECT_EQ(readout.holdsGrams, c.holds) << c.category << " " << c.limit;
        EXPECT_EQ(readout.breakers, c.breakers) << c.category << " " << c.limit;
        EXPECT_EQ(readout.species, 3);
    }
    EXPECT_EQ(rigWeightText(3750), "3.7 kg");
    EXPECT_EQ(rigWeightText(950), "950 g");
}

TEST_F(RigReadoutTest, AnExpandedLineRowSaysWhatTheRigWouldHold) {
    open(SHOP_LINE);
    ShopTableViewCell* row = rowOf(3);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->findPart(ShopTableViewCell::kTagReadout), nullptr);
    shop_->tableCellTouched(shop_->getTable(), row);
    row = rowOf(3);
    ASSERT_NE(row, nullptr);
    auto* readout = dynamic_cast<engine::LabelTTF*>(row->findPart(ShopTableViewCell::kTagReadout));
    ASSERT_NE(readout, nullptr);
    EXPECT_EQ(readout->getString(), "With this the rig holds 4.5 kg: 1 of 3 fish here can break it.");

    // Floats are not a link the strike breaks: no read-out.
    shop_->onButtonLeft(nullptr);
    ASSERT_EQ(shop_->getCategory(), SHOP_FLOAT);
    ASSERT_TRUE(shop_->cellDataAt(0, true).rigReadout.empty());
}
