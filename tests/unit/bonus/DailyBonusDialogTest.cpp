// The bonus dialog's boxes, reward, chest and countdown, and the login dialog's form rules.
#include <gtest/gtest.h>

#include <SDL2/SDL_keycode.h>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "game/input/DPadControlManager.h"
#include "tests/unit/bonus/BonusTestEnvironment.h"

using namespace bonustest;

namespace {

using Key = engine::EventKeyboard::KeyCode;

class DailyBonusDialogTest : public BonusTest {
  protected:
    /// A key pressed and let go, as the desktop sends it.
    static void key(Key code) {
        for (bool pressed : {true, false}) {
            engine::EventKeyboard event(code, pressed);
            engine::Director::getInstance()->getEventDispatcher().dispatchEvent(&event);
        }
    }
    static DPadControlManager& dpad() { return *DPadControlManager::getInstance(); }
    void tap() {
        auto& dispatcher = engine::Director::getInstance()->getEventDispatcher();
        dispatcher.dispatchTouch(engine::EventTouch::EventCode::BEGAN, 1, engine::Vec2(30, 30));
        dispatcher.dispatchTouch(engine::EventTouch::EventCode::ENDED, 1, engine::Vec2(30, 30));
    }
    // The dialog showing a stored bonus number, granted when available, with the next one in `waitMs`.
    DailyBonusDialog* showBonus(int number, bool available, std::int64_t waitMs) {
        settings().setIntegerForKey("UD_BONUS_NUMBER", number);
        settings().setBoolForKey("UD_BONUS_ACTIVE", available);
        if (available) {
            manager()->GiveBonus(number);
        }
        EXPECT_TRUE(manager()->CreateDialogIfNotExist());
        DailyBonusDialog* dialog = manager()->getDialog();
        run(0.6f);
        dialog->BonusLoaded(static_cast<std::int64_t>(clock_->seconds * 1e9) + waitMs * 1'000'000);
        return dialog;
    }
    std::vector<std::string> boxes(DailyBonusDialog* dialog) {
        std::vector<std::string> names;
        for (int k = 1; k <= 5; ++k) {
            names.push_back(dialog->getBoxPictureName(k));
        }
        return names;
    }
};

TEST_F(DailyBonusDialogTest, FifthStepShowsGoldThenTheChestThenCloses) {
    DailyBonusDialog* dialog = showBonus(4, true, 86'400'000);
    const std::string ticked = "daily_bonus_dialog_box_checked.png";
    EXPECT_EQ(boxes(dialog), (std::vector<std::string>{ticked, ticked, ticked, ticked,
                                                       "daily_bonus_dialog_box_final_active_1.png"}));
    EXPECT_EQ(dialog->getBigPictureName(), "daily_bonus_dialog_big_box_gold.png");
    EXPECT_EQ(dialog->getAmountLabel()->getString(), "+100");
    EXPECT_TRUE(dialog->getAmountLabel()->isVisible());
    tap();
    EXPECT_EQ(dialog->getBigPictureName(), "daily_bonus_dialog_big_box_5_1.png");
    EXPECT_FALSE(dialog->getAmountLabel()->isVisible());
    EXPECT_FALSE(dialog->isClosing());
    tap();
    EXPECT_TRUE(dialog->isClosing());
    EXPECT_FALSE(screen_->inBonus);
    EXPECT_EQ(manager()->getDialog(), nullptr);
}

TEST_F(DailyBonusDialogTest, WaitingStepShowsTicksDaysAndCountdown) {
    DailyBonusDialog* dialog = showBonus(7, false, 26LL * 3600 * 1000);
    const std::string ticked = "daily_bonus_dialog_box_checked.png";
    const std::string empty = "daily_bonus_dialog_box_not_checked.png";
    EXPECT_EQ(boxes(dialog),
              (std::vector<std::string>{ticked, ticked, empty, empty, "daily_bonus_dialog_box_final_2.png"}));
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(dialog->getBoxLabel(k)->getString(), "Day " + std::to_string(5 + k));
    }
    EXPECT_FALSE(dialog->getBigPicture()->isVisible());
    ASSERT_NE(dialog->getTextLabel(), nullptr);
    EXPECT_EQ(dialog->getTextLabel()->getString(), "Next bonus in\n2:00:00");
    clock_->seconds += 1.0;
    run(1.0f);
    EXPECT_EQ(dialog->getTextLabel()->getString(), "Next bonus in\n1:59:59");
    // Before a bonus is shown taps do nothing; now one closes the dialog.
    tap();
    EXPECT_TRUE(dialog->isClosing());
}

TEST_F(DailyBonusDialogTest, CountdownAtZeroAsksForTheNextBonus) {
    manager()->SetTokenInStore("tok");
    server.queueBonus(200, "{\"serial_number\":8,\"available\":true,\"waiting\":1000}");
    showBonus(7, false, 2000);
    clock_->seconds += 2.5;
    ASSERT_TRUE(pumpRequests(1));
    EXPECT_EQ(manager()->GetBonusNumber(), 8);
    EXPECT_FALSE(scene_->isScheduled(DailyBonusDialog::kCountdownKey)) << "the old countdown stopped at zero";
}

TEST_F(DailyBonusDialogTest, BoxPictureRules) {
    struct Case {
        int k, n;
        bool available;
        const char* picture;
    };
    const Case cases[] = {
        {1, 0, false, "daily_bonus_dialog_box_not_checked.png"},
        {5, 0, false, "daily_bonus_dialog_box_final_1.png"},
        {3, 3, true, "daily_bonus_dialog_box_active2.png"},
        {2, 3, true, "daily_bonus_dialog_box_checked.png"},
        {4, 3, true, "daily_bonus_dialog_box_not_checked.png"},
        {5, 20, true, "daily_bonus_dialog_box_final_active_4.png"},
        {5, 20, false, "daily_bonus_dialog_box_final_4.png"},
        {4, 20, false, "daily_bonus_dialog_box_checked.png"},
        {5, 16, true, "daily_bonus_dialog_box_final_4.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DailyBonusDialog::GetBonusIconName(c.k, c.n, c.available), c.picture) << c.k << " " << c.n;
    }
    EXPECT_EQ(DailyBonusDialog::formatTimeLeft(26 * 3600 + 61), "2:01:01");
    EXPECT_EQ(DailyBonusDialog::formatTimeLeft(-5), "0:00:00");
}

TEST_F(DailyBonusDialogTest, LoginFormRules) {
    manager()->ShowBonus();
    run(0.6f);
    // Held, so that the dialog that comes back after the refusal cannot be mistaken for this one: the scene
    // removes this one 0.7 s of frames after it closes, and a slow answer takes longer than that, after
    // which the new dialog may take the freed memory and the same address.
    engine::RefPtr<DialogServerLogin> first(loginDialog());
    DialogServerLogin* dialog = first.get();
    ASSERT_NE(dialog, nullptr);
    const engine::Color3B red(220, 30, 30);
    dialog->onButtonYes(nullptr);
    EXPECT_EQ(dialog->getEmailBox()->getLabel()->getColor(), red);
    EXPECT_FALSE(dialog->isClosing());

    dialog->getEmailBox()->setText("Angler.Bob@Example.COM");
    EXPECT_EQ(dialog->getEmail(), "angler.bob@example.com");
    dialog->onButtonYes(nullptr);
    EXPECT_EQ(dialog->getPasswordBox()->getLabel()->getColor(), red) << "the empty password's placeholder";
    dialog->getPasswordBox()->setText("Sec ret&1");
    EXPECT_NE(dialog->getPasswordBox()->getLabel()->getString(), "Sec ret&1") << "the password is masked";

    dialog->getEmailBox()->setText("not an address");
    dialog->onButtonYes(nullptr);
    EXPECT_EQ(dialog->getEmailBox()->getLabel()->getColor(), red);
    EXPECT_FALSE(dialog->isClosing());

    // Without a protected store the remember box is off, stays off and says why.
    EXPECT_FALSE(dialog->getRemember());
    ASSERT_NE(dialog->getNoKeyringLabel(), nullptr);
    dialog->onCheckBox(nullptr);
    EXPECT_FALSE(dialog->getRemember());

    dialog->getEmailBox()->setText("Angler.Bob@Example.COM");
    server.queueSignIn(401, "{}");
    dialog->onButtonYes(nullptr);
    EXPECT_TRUE(dialog->isClosing());
    ASSERT_TRUE(pumpRequests(1));
    EXPECT_EQ(server.requests()[0].body, "email=angler.bob%40example.com&psw=Sec%20ret%261");
    // Rejected without remembered credentials: the login dialog comes back.
    EXPECT_NE(loginDialog(), nullptr);
    EXPECT_NE(loginDialog(), dialog);
}

TEST_F(DailyBonusDialogTest, KeysCloseTheLoadingDialogAndTakeTheChestThenClose) {
    struct Case {
        const char* name;
        bool loaded;
        std::vector<Key> keys;
        bool chestShown;
    };
    // Before the answer only the cross acts; once a fifth-step bonus is shown the cross is hidden and Enter
    // on the reward shows the chest first, then closes.
    const Case cases[] = {
        {"loading", false, {Key::KEY_ENTER}, false},
        {"fifth step", true, {Key::KEY_UP_ARROW, Key::KEY_ENTER, Key::KEY_ENTER}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings().setIntegerForKey("UD_BONUS_NUMBER", 4);
        settings().setBoolForKey("UD_BONUS_ACTIVE", true);
        manager()->GiveBonus(4);
        ASSERT_TRUE(manager()->CreateDialogIfNotExist());
        engine::RefPtr<DailyBonusDialog> dialog(manager()->getDialog());
        run(0.6f);
        EXPECT_EQ(dpad().getCurrentScreen(), "daily_bonus");
        key(Key::KEY_DOWN_ARROW);  // shows the focus only
        EXPECT_EQ(dpad().getActiveTag(), "close");
        key(Key::KEY_DOWN_ARROW);
        EXPECT_EQ(dpad().getActiveTag(), "close") << "nothing to take while loading";
        if (c.loaded) {
            dialog->BonusLoaded(static_cast<std::int64_t>(clock_->seconds * 1e9) + 86'400'000'000'000LL);
            EXPECT_EQ(dpad().getActiveTag(), "take");
        }
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            EXPECT_FALSE(dialog->isClosing()) << i;
            key(c.keys[i]);
            if (c.loaded && i + 1 < c.keys.size()) {
                EXPECT_EQ(dpad().getActiveTag(), "take") << "the hidden cross is passed over";
            }
        }
        EXPECT_EQ(dialog->getBigPictureName() == "daily_bonus_dialog_big_box_5_1.png", c.chestShown);
        EXPECT_TRUE(dialog->isClosing());
        EXPECT_EQ(manager()->getDialog(), nullptr);
        run(1.0f);
    }
}

TEST_F(DailyBonusDialogTest, TheLoginFormIsFilledAndSentWithKeysAlone) {
    manager()->ShowBonus();
    run(0.6f);
    DialogServerLogin* dialog = loginDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dpad().getCurrentScreen(), "login");
    key(Key::KEY_DOWN_ARROW);  // shows the focus only
    EXPECT_EQ(dpad().getActiveTag(), "email");
    key(Key::KEY_UP_ARROW);
    EXPECT_EQ(dpad().getActiveTag(), "close");
    key(Key::KEY_DOWN_ARROW);
    key(Key::KEY_ENTER);
    ASSERT_TRUE(dialog->getEmailBox()->isEditing()) << "Enter on a box starts typing";
    // W, A, S and D are letters while a box is typed into, not moves.
    for (Key letter : {Key::KEY_W, Key::KEY_A, Key::KEY_S, Key::KEY_D}) {
        key(letter);
    }
    EXPECT_EQ(dpad().getActiveTag(), "email");
    engine::EditBox::insertTextInFocused("Wasd@Example.com");
    EXPECT_EQ(dialog->getEmail(), "wasd@example.com");
    // Enter in the e-mail box goes on to typing the password, Enter there to the confirm button.
    EXPECT_TRUE(engine::EditBox::handleKeyInFocused(SDLK_RETURN));
    EXPECT_EQ(dpad().getActiveTag(), "password");
    ASSERT_TRUE(dialog->getPasswordBox()->isEditing());
    engine::EditBox::insertTextInFocused("s3cret");
    EXPECT_TRUE(engine::EditBox::handleKeyInFocused(SDLK_RETURN));
    EXPECT_EQ(dpad().getActiveTag(), "yes");
    EXPECT_EQ(engine::EditBox::getFocused(), nullptr);
    // Without a keyring the remember box cannot be ticked, and the keys pass over it.
    key(Key::KEY_UP_ARROW);
    EXPECT_EQ(dpad().getActiveTag(), "password");
    key(Key::KEY_ENTER);
    ASSERT_TRUE(dialog->getPasswordBox()->isEditing());
    // The down arrow leaves a box being typed into.
    key(Key::KEY_DOWN_ARROW);
    EXPECT_FALSE(dialog->getPasswordBox()->isEditing());
    EXPECT_EQ(dpad().getActiveTag(), "yes");
    key(Key::KEY_DOWN_ARROW);
    EXPECT_EQ(dpad().getActiveTag(), "privacy");
    key(Key::KEY_UP_ARROW);

    server.queueSignIn(401, "{}");
    key(Key::KEY_ENTER);
    EXPECT_TRUE(dialog->isClosing());
    ASSERT_TRUE(pumpRequests(1));
    EXPECT_EQ(server.requests()[0].body, "email=wasd%40example.com&psw=s3cret");
}

}  // namespace
