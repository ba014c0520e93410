/*
 * Checks the dialog that lists which fish can bite and how likely each is. The height factor and
 * the bar colour are static functions tested on plain numbers, while the layout is tested on a
 * dialog built from seven made-up fish. The last two cases open it through showLevelInfo, once
 * with the fish of the test database and once with a frame picture gone.
 */
#include "game/ui/LevelInfoDialog.h"
#include "tests/unit/records/ScreensTestEnvironment.h"

namespace {

class LevelInfoDialogTest : public ScreensTest {};

TEST_F(LevelInfoDialogTest, TheDialogGrowsWithTheNumberOfFish) {
    // The factor is flat up to 3 fish, grows for 4, 5 and 6, and stays at 0.285 from there to 7.
    const std::pair<int, float> cases[] = {{0, 0.17f}, {2, 0.17f},  {3, 0.17f}, {4, 0.21f},
                                           {5, 0.25f}, {6, 0.285f}, {7, 0.285f}};
    for (const auto& [count, factor] : cases) {
        EXPECT_NEAR(LevelInfoDialog::heightFactor(count), factor, 1e-6f) << count;
    }
    std::vector<FishRecord> fish(7);
    for (int i = 0; i < 7; ++i) {
        fish[i].name = "Fish " + std::to_string(i);
        fish[i].occurrence = 0.1 * (i + 1);
    }
    engine::RefPtr<LevelInfoDialog> dialog = LevelInfoDialog::create(fish);
    ASSERT_TRUE(dialog);
    // 0.285 * 720 * 1.8 is 369.36, so both sides are cut to whole numbers and the height must be
    // at least 369.
    EXPECT_GE(static_cast<int>(dialog->getContentSize().height), static_cast<int>(0.285f * 720.0f * 1.8f));
    EXPECT_LE(dialog->getScrollView()->getContainer()->getContentSize().height,
              dialog->getScrollView()->getViewSize().height + 0.5f)
        << "every row and the note are in sight";
}

TEST_F(LevelInfoDialogTest, BarsAreColouredByTheirShareOfTheLikeliestFish) {
    // Both limits belong to the lower colour: 0.81 is green but exactly 0.8 is orange, and exactly
    // 0.35 is red.
    const std::pair<float, LevelInfoDialog::BarColor> cases[] = {
        {1.0f, LevelInfoDialog::BarColor::Green},  {0.81f, LevelInfoDialog::BarColor::Green},
        {0.8f, LevelInfoDialog::BarColor::Orange}, {0.36f, LevelInfoDialog::BarColor::Orange},
        {0.35f, LevelInfoDialog::BarColor::Red},   {0.0f, LevelInfoDialog::BarColor::Red}};
    for (const auto& [ratio, colour] : cases) {
        EXPECT_EQ(LevelInfoDialog::barColor(ratio), colour) << ratio;
    }
}

TEST_F(LevelInfoDialogTest, ShowsTheFishThatCanBiteHereLikeliestFirst) {
    // At the lake with worm and hook 16: roach 0.5, perch 0.3, pike only from level 3.
    EXPECT_TRUE(LevelInfoDialog::showLevelInfo(*screen_));
    EXPECT_EQ(screen_->state, ST_PROBABILITY);
    run(0.6f);
    auto* dialog = dynamic_cast<LevelInfoDialog*>(scene_->getChildByTag(0));
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->getFish().size(), 2u);
    EXPECT_EQ(dialog->getFish()[0].name, "Roach");
    EXPECT_EQ(dialog->getFish()[1].name, "Perch");
    EXPECT_FLOAT_EQ(dialog->getRatios()[0], 1.0f);
    // Ratios are taken against the likeliest fish and not the sum: 0.3 / 0.5 = 0.6.
    EXPECT_NEAR(dialog->getRatios()[1], 0.6f, 1e-5f);
    EXPECT_GT(dialog->getBars()->getTriangleCount(), 0u);
    back();
    EXPECT_EQ(screen_->state, ST_START);
}

TEST_F(LevelInfoDialogTest, AMissingFramePictureShowsNothingAndLeavesTheSceneIdle) {
    dropPicture("dialog_mid.png");
    screen_->state = ST_START;
    EXPECT_FALSE(LevelInfoDialog::showLevelInfo(*screen_));
    EXPECT_EQ(screen_->calls, (std::vector<std::string>{"close ST_START"}));
    EXPECT_TRUE(logged("LevelInfoDialog"));
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

}  // namespace
