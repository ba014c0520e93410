/*
 * Builds dialogs from frame and button pictures of known sizes and checks their layout as numbers,
 * then shows them in a bare scene and follows them by the clock. A dialog is created, given its
 * buttons, shown with showDialodIn, which also adds a shade to the scene, and closed with
 * removeSelf, a button or the back key. Closing is announced at once in dialogEvents, while the
 * dialog and its shade stay in the scene until the slide-out is over. Cases that take a picture
 * out of the shared frame cache do so before creating the dialog that needs it.
 */
#include <cmath>

#include "engine/actions/ActionInstant.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "game/ui/DialogExitConfirm.h"
#include "game/ui/DialogMessage.h"
#include "game/ui/LayerDialog.h"
#include "tests/unit/ui/UiTestEnvironment.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

// The frame width that the expected places are worked out from. The frame is 1280 high in these
// cases, unless a case sets its own size.
constexpr float kScreenW = 720.0f;

// Where the content stands relative to its resting place, in screen widths.
float contentOffset(const LayerDialog& dialog) {
    // 1 is a full screen to the right, where the content waits, 0 is in place and -1 is a full
    // screen to the left, where it goes on closing.
    return dialog.getContent()->getPositionX() / kScreenW;
}

}  // namespace

class LayerDialogTest : public UiTest {};

// The three pieces must meet without a gap. At scale 1.2 the middle starts at 72 and the top
// piece, 96 high, starts at 500 - 96 = 404, so the middle is stretched over the 332 between them.
// Its width follows 600 / 400 = 1.5 and not the frame's scale.
TEST_F(LayerDialogTest, FrameFillsTheContentHeightAndScalesWithTheWidth) {
    RefPtr<LayerDialog> dialog = LayerDialog::create(600, 500, DIALOG_TYPE_DEFAULT);
    ASSERT_TRUE(dialog);
    // Top piece 400 wide: the frame's scale is 0.8 x 600 / 400.
    EXPECT_FLOAT_EQ(dialog->getScaleFrame(), 1.2f);
    EXPECT_EQ(dialog->getTopHeight(), 96);
    // The bottom height counts the buttons' strip, so it is 0 until a button is added.
    EXPECT_EQ(dialog->getBotHeight(), 0);
    const float top = dialog->getSpriteTop()->getPositionY();
    const float mid = dialog->getSpriteMid()->getPositionY();
    const float midHeight = 40.0f * dialog->getSpriteMid()->getScaleY();
    EXPECT_FLOAT_EQ(mid, 72.0f);
    EXPECT_FLOAT_EQ(mid + midHeight, top);
    EXPECT_FLOAT_EQ(top + 96.0f, 500.0f);
    EXPECT_FLOAT_EQ(dialog->getSpriteMid()->getScaleX(), 1.5f);
}

// A missing frame piece makes create return null, so callers have to test the result before using
// it.
TEST_F(LayerDialogTest, MissingFramePictureGivesNoDialog) {
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("dialog_bot.png");
    EXPECT_FALSE(LayerDialog::create(600, 500, DIALOG_TYPE_DEFAULT));
}

// The rows stand on both sides of the steps in the rule: 240 gives 0.5, 241 and 480 give 0.6, and
// 600 gives 0.495. For the wide dialog a narrow screen lowers it further: 240 / 720 x 1.3 is about
// 0.433, below 0.495.
TEST_F(LayerDialogTest, CaptionScaleFollowsTheDialogWidth) {
    struct Case {
        int width;
        float screenWidth;
        float expected;
    };
    const Case cases[] = {{600, 720.0f, 0.495f}, {600, 240.0f, 240.0f / 720.0f * 1.3f},
                          {480, 720.0f, 0.6f},   {241, 720.0f, 0.6f},
                          {240, 720.0f, 0.5f},   {200, 240.0f, 0.5f}};
    for (const Case& c : cases) {
        // Set before create, so that the dialog is built for this screen.
        engine::Director::getInstance()->setFrameSize(engine::Size(c.screenWidth, 1280.0f));
        RefPtr<LayerDialog> dialog = LayerDialog::create(c.width, 300, DIALOG_TYPE_DEFAULT);
        ASSERT_TRUE(dialog);
        EXPECT_FLOAT_EQ(dialog->getScaleButtonLabel(), c.expected) << c.width << " on " << c.screenWidth;
        // The text's scale follows the screen but stops at 0.5: a width of 240 would give 0.333
        // and gets 0.5, while 720 gives 1.
        EXPECT_FLOAT_EQ(dialog->getScaleText(), std::max(c.screenWidth / 720.0f, 0.5f));
    }
}

// For a width of 600 the scale is 1.2, so the buttons are 240 and 216 wide. A third of the free
// 144 is 48, less than the 228 of the other limit, so g = 24. The centres are then at 300 - 120 -
// 24 = 156 and 300 + 108 + 24 = 432, and the edges at 276 and 324 are 48 apart.
TEST_F(LayerDialogTest, TwoButtonsStandSymmetricallyWithTheGapLimitedByTheFreeSpace) {
    for (const int width : {600, 300}) {
        RefPtr<LayerDialog> dialog = LayerDialog::create(width, 400, DIALOG_TYPE_DEFAULT);
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(dialog->initButtonYesNo());
        const float s = dialog->getScaleFrame();
        const float w1 = 200.0f * s;
        const float w2 = 180.0f * s;
        const float w = static_cast<float>(width);
        const float g = std::min((w - w1 - w2) / 3.0f, (w1 + w2) / 2.0f) / 2.0f;
        // getButtonYes gives the picture inside the menu item; the item, its parent, is what
        // carries the place in the dialog.
        engine::Node* yes = dialog->getButtonYes()->getParent();
        engine::Node* no = dialog->getButtonNo()->getParent();
        EXPECT_NEAR(yes->getPositionX(), w / 2 - w1 / 2 - g, 1e-3) << width;
        EXPECT_NEAR(no->getPositionX(), w / 2 + w2 / 2 + g, 1e-3) << width;
        // The inner edges are 2g apart.
        EXPECT_NEAR((no->getPositionX() - w2 / 2) - (yes->getPositionX() + w1 / 2), 2 * g, 1e-3);
        EXPECT_NEAR(yes->getPositionY(), 80.0f * 0.7f * s, 1e-3);
        // The strip is the frame's lower piece plus the button's height, 72 + 96 = 168 at scale
        // 1.2, cut to a whole number as the dialog does.
        EXPECT_EQ(dialog->getBotHeight(), static_cast<int>(60.0f * s + 80.0f * s));
        // With two buttons no item is named button_yes; that name is given to a single one, so a
        // lookup by name does not work here.
        EXPECT_EQ(dialog->getMenu()->getChildByName("button_yes"), nullptr);
    }
}

// A single button stands in the middle, 300 of 600. The silver caption sits right of the button's
// centre, at 0.6 x 200 = 120, and its places are in the picture's unscaled units.
TEST_F(LayerDialogTest, SingleButtonIsNamedAndCaptioned) {
    RefPtr<LayerDialog> dialog = LayerDialog::create(600, 400, DIALOG_TYPE_DEFAULT);
    ASSERT_TRUE(dialog->initButtonSilver(57));
    engine::Node* item = dialog->getMenu()->getChildByName("button_yes");
    ASSERT_NE(item, nullptr);
    EXPECT_FLOAT_EQ(item->getPositionX(), 300.0f);
    auto* caption = dialog->getButtonYes()->getChildByName<engine::LabelTTF>("label");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getString(), "57");
    EXPECT_FLOAT_EQ(caption->getFontSize(), 80.0f * dialog->getScaleButtonLabel());
    EXPECT_FLOAT_EQ(caption->getPositionX(), 0.6f * 200.0f);
    EXPECT_FLOAT_EQ(caption->getPositionY(), 0.45f * 80.0f);
}

TEST_F(LayerDialogTest, ALongCaptionIsDrawnSmallerToStayOnItsButton) {
    // The privacy button is 220 points wide, its caption centred: 0.9 of the width is its room.
    RefPtr<LayerDialog> dialog = LayerDialog::create(600, 400, DIALOG_TYPE_DEFAULT);
    ASSERT_TRUE(dialog->initButtonPP("Privacy policy and the terms of use"));
    auto* caption = dialog->getButtonYes()->getChildByName<engine::LabelTTF>("label");
    ASSERT_NE(caption, nullptr);
    // Makes sure the caption really is wider than its room of 0.9 x 220 = 198 before scaling. The
    // content size leaves the label's scale out, so the next check multiplies by it.
    ASSERT_GT(caption->getContentSize().width, 0.9f * 220.0f);
    EXPECT_NEAR(caption->getContentSize().width * caption->getScale(), 0.9f * 220.0f, 0.01f);

    RefPtr<LayerDialog> shortOne = LayerDialog::create(600, 400, DIALOG_TYPE_DEFAULT);
    ASSERT_TRUE(shortOne->initButtonSilver(57));
    // A caption that fits keeps scale 1; it is not enlarged to fill the button.
    EXPECT_FLOAT_EQ(shortOne->getButtonYes()->getChildByName("label")->getScale(), 1.0f);
}

// fitLabel lowers the font size of the label it is given and tells whether the text now fits. The
// floor is 0.6 of the first size, 18 of 30 points. A text still too wide there is wrapped, and one
// still too tall gives false but keeps the floor size.
TEST_F(LayerDialogTest, TextsShrinkInStepsToTheirFloorAndThenWrap) {
    const std::string longLine = "The giant of European rivers hunts at night";
    auto make = [&](engine::Size box) {
        return engine::LabelTTF::create(longLine, FontManager::getInstance().getTrueTypeFont(), 30.0f, box,
                                        engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    };
    // The text's own size at 30 points, on one line and wrapped 300 points wide.
    const engine::Size line = make(engine::Size())->getContentSize();
    const float wrapped = make(engine::Size(300, 0))->getTextHeight();
    struct Case {
        const char* name;
        engine::Size labelBox;  // the label's own box (zero: none)
        engine::Size fitBox;
        bool fits;
        float smallest;  // bounds of the font size reached, as shares of the first
        float largest;
    };
    const Case cases[] = {
        {"already fits", {}, {line.width + 10, line.height + 10}, true, 1.0f, 1.0f},
        {"a little too wide", {}, {0.85f * line.width, line.height + 10}, true, 0.6f, 0.95f},
        {"far too wide wraps at the floor", {}, {0.3f * line.width, 10 * line.height}, true, 0.6f, 0.6f},
        {"boxed and far too tall", {300, 0.3f * wrapped}, {300, 0.3f * wrapped}, false, 0.6f, 0.6f},
        {"boxed and a little too tall", {300, 0.9f * wrapped}, {300, 0.9f * wrapped}, true, 0.6f, 0.95f},
    };
    for (const Case& c : cases) {
        RefPtr<engine::LabelTTF> label = make(c.labelBox);
        ASSERT_TRUE(label);
        EXPECT_EQ(fitLabel(label.get(), c.fitBox), c.fits) << c.name;
        // The size is checked against bounds because it falls in steps: for the slightly too wide
        // text anything from 18 to 28.5 points will do. Equal bounds, as at the floor, demand that
        // exact size.
        EXPECT_GE(label->getFontSize(), 30.0f * c.smallest - 1e-3f) << c.name;
        EXPECT_LE(label->getFontSize(), 30.0f * c.largest + 1e-3f) << c.name;
        if (c.fits) {
            // A label with its own box can report the box as its content size, which would hide
            // text that runs over, so the drawn text is measured instead.
            const bool boxed = c.labelBox.width > 0.0f;
            EXPECT_LE(boxed ? label->getTextWidth() : label->getContentSize().width, c.fitBox.width + 0.5f)
                << c.name;
            EXPECT_LE(boxed ? label->getTextHeight() : label->getContentSize().height, c.fitBox.height + 0.5f)
                << c.name;
        }
    }
}

// The cross is inset by 30 times the frame's scale from both edges: at 1.2 that is 36, so it
// stands at (564, 364).
TEST_F(LayerDialogTest, CrossSitsInTheUpperRightCornerAndItsAbsenceIsNoFailure) {
    RefPtr<LayerDialog> dialog = LayerDialog::create(600, 400, DIALOG_TYPE_DEFAULT);
    ASSERT_TRUE(dialog->initButtonCancel());
    ASSERT_NE(dialog->getButtonCross(), nullptr);
    const float s = dialog->getScaleFrame();
    engine::Node* cross = dialog->getButtonCross()->getParent();
    EXPECT_FLOAT_EQ(cross->getPositionX(), 600.0f - s * 30.0f);
    EXPECT_FLOAT_EQ(cross->getPositionY(), 400.0f - s * 30.0f);

    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("button_cross.png");
    RefPtr<LayerDialog> bare = LayerDialog::create(600, 400, DIALOG_TYPE_DEFAULT);
    // Success does not promise a cross: without its picture the call still returns true and
    // getButtonCross stays null, so users of the cross must check it.
    EXPECT_TRUE(bare->initButtonCancel());
    EXPECT_EQ(bare->getButtonCross(), nullptr);
}

// Unlike the cross, a paying button is required. In the pair the silver picture is present, yet
// the missing gold one makes the whole call fail.
TEST_F(LayerDialogTest, ButtonWithMissingPictureFailsAndLeavesNoPicture) {
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("button_gold.png");
    RefPtr<LayerDialog> dialog = LayerDialog::create(600, 400, DIALOG_TYPE_DEFAULT);
    EXPECT_FALSE(dialog->initButtonGold(3));
    EXPECT_EQ(dialog->getButtonYes(), nullptr);
    EXPECT_FALSE(dialog->initButtonSilverGold(40, 2));
    EXPECT_EQ(dialog->getButtonNo(), nullptr);
}

// Follows one dialog from show to removal. The RefPtr keeps the object alive after it leaves the
// scene, which is why getParent can still be asked at the end.
TEST_F(LayerDialogTest, SlidesInAfterTheDelayAndIsRemovedWithItsShadeAfterClosing) {
    RefPtr<LayerDialog> dialog = LayerDialog::create(600, 400, DIALOG_TYPE_DEFAULT);
    ASSERT_TRUE(dialog->initButtonYes("OK"));
    dialog->showDialodIn(scene_.get(), 0);
    EXPECT_EQ(dialogEvents, (std::vector<std::string>{"+LayerDialog"}));
    // The dialog is centred at once, (720 - 600) / 2 = 60 and (1280 - 400) / 2 = 440. The content
    // inside it does the sliding, so the dialog's own position tells nothing about the animation.
    EXPECT_FLOAT_EQ(dialog->getPositionX(), 60.0f);
    EXPECT_FLOAT_EQ(dialog->getPositionY(), 440.0f);
    ASSERT_NE(dialog->getShade(), nullptr);
    // The shade is a child of the scene beside the dialog, not inside it, so it has to be removed
    // separately.
    EXPECT_EQ(scene_->getChildByTag(LayerDialog::kShadeTag), dialog->getShade());

    // The three runs look at the waiting, the middle of the slide and its end.
    run(0.19f);
    EXPECT_FLOAT_EQ(contentOffset(*dialog), 1.0f) << "still waiting to slide in";
    run(0.1f);
    EXPECT_LT(contentOffset(*dialog), 1.0f);
    EXPECT_GT(contentOffset(*dialog), 0.0f);
    run(0.22f);
    EXPECT_FLOAT_EQ(contentOffset(*dialog), 0.0f) << "in place 0.5 s after it was shown";
    EXPECT_EQ(dialog->getShade()->getOpacity(), LayerDialog::kShadeAlpha);

    dialog->removeSelf();
    // The closing event comes with the call, long before the dialog leaves the scene.
    EXPECT_EQ(dialogEvents.back(), "-LayerDialog");
    run(0.31f);
    EXPECT_FLOAT_EQ(contentOffset(*dialog), -1.0f) << "slid out to the left";
    EXPECT_EQ(dialog->getShade()->getOpacity(), 0);
    // The slide-out is over, but the dialog stays a child of the scene until about 0.7 s after
    // closing.
    run(0.35f);
    EXPECT_EQ(dialog->getParent(), scene_.get()) << "still there 0.68 s after closing";
    run(0.05f);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(countTag(LayerDialog::kShadeTag), 0);
}

// The second dialog closes 0.3 s after the first, while the first is still waiting for its
// removal. Their remove keys must differ, or the later request could take the place of the earlier
// one and leave a dialog behind.
TEST_F(LayerDialogTest, TwoDialogsClosedWithinTheSameMomentAreBothRemoved) {
    RefPtr<LayerDialog> first = LayerDialog::create(600, 400, DIALOG_TYPE_DEFAULT);
    RefPtr<LayerDialog> second = LayerDialog::create(500, 300, DIALOG_TYPE_DEFAULT);
    first->showDialodIn(scene_.get(), 0);
    run(0.6f);
    second->showDialodIn(scene_.get(), 0);
    // Both shades carry the same tag, so they are counted; a lookup by tag would find just one.
    EXPECT_EQ(countTag(LayerDialog::kShadeTag), 2);
    first->removeSelf();
    run(0.3f);
    second->removeSelf();
    EXPECT_NE(first->getRemoveKey(), second->getRemoveKey());
    // Now 0.75 s have passed since the first was closed and 0.45 s since the second, so one is
    // gone and the other is still there.
    run(0.45f);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), scene_.get());
    run(0.3f);
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_EQ(countTag(LayerDialog::kShadeTag), 0);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(LayerDialogTest, SwallowsTouchesMeantForTheLayersBelow) {
    RefPtr<engine::Layer> below = engine::Layer::create();
    int touches = 0;
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&touches](engine::Touch*, engine::Event*) {
        ++touches;
        return true;
    };
    scene_->addChild(below);
    // Scene graph priority orders listeners by what lies on top, so a dialog added later above
    // this layer gets the touch first.
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                                 below.get());
    auto& dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher.dispatchTouch(engine::EventTouch::EventCode::BEGAN, 1, Vec2(10, 10));
    dispatcher.dispatchTouch(engine::EventTouch::EventCode::ENDED, 1, Vec2(10, 10));
    // Shows that the layer does get the touch without a dialog; otherwise the unchanged count
    // below would prove nothing.
    ASSERT_EQ(touches, 1);

    RefPtr<LayerDialog> dialog = LayerDialog::create(600, 400, DIALOG_TYPE_DEFAULT);
    dialog->showDialodIn(scene_.get(), 0);
    frame();
    // The same point as before, well outside the dialog, whose lower left corner is at (60, 440).
    dispatcher.dispatchTouch(engine::EventTouch::EventCode::BEGAN, 1, Vec2(10, 10));
    dispatcher.dispatchTouch(engine::EventTouch::EventCode::ENDED, 1, Vec2(10, 10));
    EXPECT_EQ(touches, 1) << "a touch far from the dialog still stops at it";
}

TEST_F(LayerDialogTest, PressingTheYesButtonClosesTheDialogOnce) {
    RefPtr<DialogMessage> dialog =
        DialogMessage::create("Title", "Text", "", ST_START, DialogMessage::Button::Close);
    ASSERT_TRUE(dialog);
    dialog->showDialodIn(scene_.get(), 0);
    // The slide-in must be over, as the button's place is measured once and then used for both
    // presses.
    run(0.6f);
    engine::Node* yes = dialog->getMenu()->getChildByName("button_yes");
    ASSERT_NE(yes, nullptr);
    // The position is given in the parent's coordinates, so it is the parent that converts it to
    // the screen.
    const Vec2 where = yes->getParent()->convertToWorldSpace(yes->getPosition());
    auto& dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // No time passes between the presses, so the second lands on the same button of a dialog that
    // is already closing. It must not announce the closing again.
    for (int press = 0; press < 2; ++press) {
        dispatcher.dispatchTouch(engine::EventTouch::EventCode::BEGAN, 1, where);
        dispatcher.dispatchTouch(engine::EventTouch::EventCode::ENDED, 1, where);
    }
    EXPECT_TRUE(dialog->isClosing());
    EXPECT_EQ(dialogEvents, (std::vector<std::string>{"+DialogMessage", "-DialogMessage"}));
    run(0.75f);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

// The dialog shown last is the top one and takes the back key. It keeps the key while it slides
// out, so quick presses do not close a stack of dialogs at once; the next one answers after the
// upper has been removed.
TEST_F(LayerDialogTest, BackClosesOnlyTheTopDialog) {
    RefPtr<DialogMessage> lower =
        DialogMessage::create("Lower", "Text", "", ST_START, DialogMessage::Button::Close);
    RefPtr<DialogMessage> upper =
        DialogMessage::create("Upper", "Text", "", ST_START, DialogMessage::Button::Close);
    lower->showDialodIn(scene_.get(), 0);
    upper->showDialodIn(scene_.get(), 0);
    frame();
    back();
    EXPECT_TRUE(upper->isClosing());
    EXPECT_FALSE(lower->isClosing());
    back();
    EXPECT_FALSE(lower->isClosing()) << "the closing dialog still holds the keys during its slide-out";
    run(0.75f);
    back();
    EXPECT_TRUE(lower->isClosing());
}

TEST_F(LayerDialogTest, MessageLaysOutTitleTextAndButtons) {
    RefPtr<DialogMessage> dialog = DialogMessage::create("Attention", "Bait is missing", "warning", ST_START,
                                                         DialogMessage::Button::Close);
    ASSERT_TRUE(dialog);
    // Both sides are shares of the screen's width: 0.85 x 720 = 612 wide and 0.8 x 720 = 576 high.
    EXPECT_FLOAT_EQ(dialog->getContentSize().width, 0.85f * kScreenW);
    EXPECT_FLOAT_EQ(dialog->getContentSize().height, 0.8f * kScreenW);
    EXPECT_EQ(dialog->getTitleLabel()->getString(), "Attention");
    EXPECT_FLOAT_EQ(dialog->getTitleLabel()->getFontSize(), 60.0f);
    EXPECT_EQ(dialog->getTextLabel()->getString(), "Bait is missing");
    EXPECT_EQ(dialog->getTextLabel()->getTextColor(), engine::Color4B(0, 0, 0, 255));
    auto* caption = dialog->getButtonYes()->getChildByName<engine::LabelTTF>("label");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getString(), "OK");
    EXPECT_NE(dialog->getButtonCross(), nullptr);

    RefPtr<DialogMessage> about =
        DialogMessage::create("About", "Text", "about", ST_START, DialogMessage::Button::PrivacyPolicy);
    ASSERT_TRUE(about);
    auto* pp = about->getButtonYes()->getChildByName<engine::LabelTTF>("label");
    ASSERT_NE(pp, nullptr);
    EXPECT_EQ(pp->getString(), "Privacy policy");
    // This caption is centred, at 110 of 220, unlike the silver button's, which stands at 0.6.
    EXPECT_FLOAT_EQ(pp->getPositionX(), 0.5f * 220.0f);
    // The expectation has to be set before the handler is called. The handler asks the host to
    // open the policy and leaves the dialog open.
    EXPECT_CALL(*host_, openPrivacyPolicy()).Times(1);
    about->onButtonPP(nullptr);
    EXPECT_FALSE(about->isClosing());
}

// messageBox finds the scene by itself; without a fishing scene it returns null and announces
// nothing, so callers cannot count on getting a dialog.
TEST_F(LayerDialogTest, MessageBoxWithoutTheFishingSceneShowsNothing) {
    EXPECT_EQ(DialogMessage::messageBox("Title", "Text", "", ST_START, DialogMessage::Button::Close),
              nullptr);
    EXPECT_TRUE(dialogEvents.empty());
}

TEST_F(LayerDialogTest, ExitConfirmationAsksWithYesAndNo) {
    RefPtr<DialogExitConfirm> dialog = DialogExitConfirm::create();
    ASSERT_TRUE(dialog);
    EXPECT_FLOAT_EQ(dialog->getContentSize().width, 0.8f * kScreenW);
    // Here the height is a share of the screen's height, 0.3 x 1280 = 384, and not of its width as
    // in the message dialog.
    EXPECT_FLOAT_EQ(dialog->getContentSize().height, 0.3f * 1280.0f);
    EXPECT_EQ(dialog->getTitleLabel()->getString(), "Attention");
    EXPECT_EQ(dialog->getTextLabel()->getString(), "Do you really want to leave the game?");
    ASSERT_NE(dialog->getButtonYes(), nullptr);
    ASSERT_NE(dialog->getButtonNo(), nullptr);
    // These captions are reached by index and cast without a check, so the count is asserted
    // first; another child placed before the label would break the cast.
    ASSERT_EQ(dialog->getButtonYes()->getChildrenCount(), 1u);
    EXPECT_EQ(static_cast<engine::LabelTTF*>(dialog->getButtonYes()->getChildren()[0].get())->getString(),
              "Yes");
    EXPECT_EQ(static_cast<engine::LabelTTF*>(dialog->getButtonNo()->getChildren()[0].get())->getString(),
              "No");

    // Shown under its own tag, by which the scene can tell that the question is already up.
    dialog->showDialodIn(scene_.get(), LayerDialog::kExitConfirmTag);
    EXPECT_EQ(scene_->getChildByTag(LayerDialog::kExitConfirmTag), dialog.get());
    frame();
    // Back closes the question itself, with one opening and one closing event.
    back();
    EXPECT_TRUE(dialog->isClosing());
    EXPECT_EQ(dialogEvents, (std::vector<std::string>{"+DialogExitConfirm", "-DialogExitConfirm"}));
}
