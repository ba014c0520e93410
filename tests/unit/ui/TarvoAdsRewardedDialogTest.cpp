/*
 * Plays the rewarded dialog on the fixture's scene with taps, timed frames and direct calls, and
 * checks labels, pictures, reported events and scene children. The first test walks through both
 * rewards to removal, the second closes the dialog twice and compares the purse, and the third
 * takes a picture away before creating. Game time moves only through run(), so checks made right
 * after a tap see what the touch handlers did without another frame.
 */
#include "game/ui/TarvoAdsRewardedDialog.h"
#include "tests/unit/ui/UiTestEnvironment.h"

using engine::RefPtr;

class TarvoAdsRewardedDialogTest : public UiTest {
  protected:
    // Both events carry touch id 1 and the same point, so they make one touch that begins and ends
    // without moving.
    void tap() {
        auto& dispatcher = engine::Director::getInstance()->getEventDispatcher();
        dispatcher.dispatchTouch(engine::EventTouch::EventCode::BEGAN, 1, engine::Vec2(30, 30));
        dispatcher.dispatchTouch(engine::EventTouch::EventCode::ENDED, 1, engine::Vec2(30, 30));
    }
};

TEST_F(TarvoAdsRewardedDialogTest, ShowsTheGoldThenTheSilverThenCloses) {
    RefPtr<TarvoAdsRewardedDialog> dialog = TarvoAdsRewardedDialog::create({3, 30});
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->getRewardLabel()->getString(), "+3");
    EXPECT_EQ(dialog->getRewardPicture()->getOpacity(), 0);
    dialog->showDialodIn(scene_.get());
    EXPECT_EQ(scene_->getChildByTag(TarvoAdsRewardedDialog::kOverlayTag)->getTag(),
              TarvoAdsRewardedDialog::kOverlayTag);
    EXPECT_EQ(dialogEvents, (std::vector<std::string>{"+TarvoAdsRewardedDialog"}));

    tap();
    EXPECT_EQ(dialog->getRewardLabel()->getString(), "+3")
        << "a tap before the gold has appeared does nothing";
    run(0.6f);
    EXPECT_EQ(dialog->getRewardPicture()->getOpacity(), 255);
    EXPECT_FALSE(dialog->isSecondShown());
    run(1.0f);
    EXPECT_EQ(dialog->getRays()->getOpacity(), 255);

    tap();
    EXPECT_TRUE(dialog->isSecondShown());
    EXPECT_EQ(dialog->getRewardLabel()->getString(), "+30");
    EXPECT_TRUE(dialog->getRewardPicture()->isFrameDisplayed(
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("silver_big.png")));
    EXPECT_FALSE(dialog->isClosing());

    tap();
    EXPECT_TRUE(dialog->isClosing());
    EXPECT_EQ(dialogEvents.back(), "-TarvoAdsRewardedDialog");
    // 0.65 s is 39 frames and the next 0.1 s is 6 more, so removal must fall after frame 39 and by
    // frame 45.
    run(0.65f);
    EXPECT_EQ(dialog->getParent(), scene_.get());
    run(0.1f);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(scene_->getChildByTag(TarvoAdsRewardedDialog::kOverlayTag), nullptr);
}

TEST_F(TarvoAdsRewardedDialogTest, ClosingChangesNothingInThePurse) {
    const int gold = data_->getCurrentFisher()->gold;
    const int silver = data_->getCurrentFisher()->silver;
    RefPtr<TarvoAdsRewardedDialog> dialog = TarvoAdsRewardedDialog::create({2, 20});
    dialog->showDialodIn(scene_.get());
    run(0.7f);
    dialog->closeDialog();
    dialog->closeDialog();
    run(0.8f);
    EXPECT_EQ(data_->getCurrentFisher()->gold, gold);
    EXPECT_EQ(data_->getCurrentFisher()->silver, silver);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(TarvoAdsRewardedDialogTest, MissingPictureGivesNoDialog) {
    // SetUp() adds every picture again, so the removal does not carry over to the next test.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("gold_big.png");
    EXPECT_FALSE(TarvoAdsRewardedDialog::create({1, 10}));
}
