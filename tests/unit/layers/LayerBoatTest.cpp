/*
 * Checks the size, rocking and replacement of the boat picture. Each test creates a LayerBoat
 * directly; the first adds it to the scene and steps the clock, the second changes the fisher's
 * boat and calls reloadBoat.
 */
#include <gtest/gtest.h>

#include "game/fishing/LayerBoat.h"
#include "tests/unit/layers/LayersTestSupport.h"

namespace {

class LayerBoatTest : public LayersTest {};

TEST_F(LayerBoatTest, BoatSpansTheWindowAndRocksFromATenthLowUpToItsPlaceAndBack) {
    ownAndEquipBoat(2);
    auto boat = LayerBoat::create(2);
    ASSERT_NE(boat, nullptr);
    scene_->addChild(boat);
    // boat_big_2.png is 1440 x 600: scaled to 720 wide it is 300 high.
    EXPECT_FLOAT_EQ(boat->getSideHeight(), 300.0f);
    EXPECT_EQ(boat->getBoatPicture()->getTag(), LayerBoat::kBoatPictureTag);
    EXPECT_EQ(boat->getBoatPicture()->getPosition(), engine::Vec2(360.0f, 148.0f));
    struct Case {
        int steps;  // of 1/8 s
        float y;
    };
    int done = 0;
    // The heights follow -30 + 30 * |sin(pi * t / 5)|, where 30 is a tenth of the boat's height:
    // at step 10, t is 1.25 s and the sine 0.7071, which gives -8.7868. Step 60 lies in the second
    // swing and shows that the motion repeats.
    for (const Case c : {Case{0, -30.0f}, Case{10, -8.7868f}, Case{20, 0.0f}, Case{30, -8.7868f},
                         Case{40, -30.0f}, Case{60, 0.0f}}) {
        step(0.125f, c.steps - done);
        done = c.steps;
        EXPECT_NEAR(boat->getPositionY(), c.y, 1e-3) << "after " << c.steps * 0.125f << " s";
    }
}

TEST_F(LayerBoatTest, ReloadShowsANewBoatAndFailsWithoutOne) {
    auto boat = LayerBoat::create(1);
    ASSERT_NE(boat, nullptr);
    EXPECT_NEAR(boat->getSideHeight(), 400.0f * 720.0f / 1080.0f, 1e-3);
    engine::Sprite* first = boat->getBoatPicture();
    EXPECT_TRUE(boat->reloadBoat());
    // The unchanged picture pointer shows that nothing was rebuilt.
    EXPECT_EQ(boat->getBoatPicture(), first);

    ownAndEquipBoat(2);
    EXPECT_TRUE(boat->reloadBoat());
    EXPECT_EQ(boat->getBoatId(), 2);
    EXPECT_FLOAT_EQ(boat->getSideHeight(), 300.0f);
    // One child means the old picture was removed, not covered by the new one.
    EXPECT_EQ(boat->getChildrenCount(), 1u);

    data_->getCurrentFisher()->idBoat = 9;
    // A failed reload leaves no stale picture behind and stops the rocking.
    EXPECT_FALSE(boat->reloadBoat());
    EXPECT_EQ(boat->getChildByTag(LayerBoat::kBoatPictureTag), nullptr);
    EXPECT_FALSE(boat->isUpdateScheduled());
    EXPECT_EQ(LayerBoat::create(9), nullptr);
}

}  // namespace
