/*
 * Checks the dialog that reports the sounder's state and sells a recharge for gold. A test first
 * stores charge and gold, then builds the dialog on the running scene, then calls its button
 * handlers directly and reads back gold, stored charge, labels and the closing flag. The dialog
 * and the tests meet in the shared game data and the sounder from echo(), so that state has to be
 * in place before makeDialog(). Opening and closing are also followed through the GameEvents
 * dialog hook, which fills a list in the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/fishing/EchoDialog.h"
#include "tests/unit/echo-ui/EchoUiTestEnvironment.h"

namespace {

class EchoDialogTest : public EchoUiTest {
  protected:
    void SetUp() override {
        // Runs first because it creates the director and scene_, on which makeDialog() shows the
        // dialog.
        EchoUiTest::SetUp();
        // The hook captures this fixture, so it may be called only while the fixture lives.
        GameEvents::get().dialog = [this](const std::string& name, bool shown) {
            events_.push_back(name + (shown ? " shown" : " closed"));
        };
        // Uses 1 charge unit a second, so the minutes left are charge / 60.
        addSounder(1, 1.0f, 2, 3, 3, 2, 2);
        // The sounder credits its idle time when it is made: make it before the tests set its charge.
        echo();
    }
    /// The dialog, shown on the running scene.
    EchoDialog* makeDialog() {
        // The local reference ends with this function, and the raw pointer handed out then lives
        // as long as the scene keeps the dialog. A test that looks at the dialog after it has left
        // the scene needs a RefPtr of its own.
        engine::RefPtr<EchoDialog> dialog = EchoDialog::create();
        EXPECT_NE(dialog, nullptr);
        if (!dialog) {
            return nullptr;
        }
        dialog->showDialodIn(scene_.get(), 0);
        frame();
        return dialog.get();
    }
    /// Makes the empty sounder recharge since `secondsAgo`.
    void startRecharge(int secondsAgo) {
        // The negative offset puts the start in the past: 15 * 60 gives a recharge begun 900
        // seconds ago, with 45 minutes of the hour to go.
        data_->setValueForKey("start_charging", stampAt(-secondsAgo));
        setCharge(0.0f);
        echo()->charge();
        // A failed ASSERT leaves just this helper, and the calling test carries on.
        ASSERT_TRUE(echo()->isCharging());
    }
    // Uses at(), so an id that the fixture's table lacks throws instead of giving an empty text
    // that might match by accident.
    static std::string text(int id) { return texts().at(id); }

    // Dialog events in the order they arrived, as "EchoDialog shown" or "EchoDialog closed".
    std::vector<std::string> events_;
};

TEST_F(EchoDialogTest, ShowsTheStateChargeTimeAndPrice) {
    // The price follows the missing share, one gold per percent: 370 of 1000 lacks 63 %, and 45 of
    // 60 minutes still to recharge is 75 %. The minutes are whole minutes plus one: 1000 / 60 =
    // 16.7 shows 17, 370 / 60 = 6.2 shows 7, and 45 left shows 46.
    const struct {
        const char* name;
        float charge;  // stored charge, or < 0: recharging for 15 minutes
        int price;
        const char* picture;
        std::string info;
        std::string priceText;
    } cases[] = {
        {"full", 1000.0f, 0, "echo_bonus_scan.png", text(193) + "\nCharge: 100%\nTime left: 17 min",
         text(204)},
        {"37 %", 370.0f, 63, "echo_bonus_scan.png", text(193) + "\nCharge: 37%\nTime left: 7 min",
         text(202) + " 63 " + text(203)},
        {"recharging", -1.0f, 75, "echo_bonus_charge.png", text(192) + "\nCharge: 0%\nTime left: 46 min",
         text(202) + " 75 " + text(203)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.charge < 0.0f) {
            startRecharge(15 * 60);
        } else {
            setCharge(c.charge);
        }
        EchoDialog* dialog = makeDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getPrice(), c.price);
        EXPECT_TRUE(shows(dialog->getStatePicture(), c.picture));
        EXPECT_EQ(dialog->getInfoLabel()->getString(), c.info);
        EXPECT_EQ(dialog->getPriceLabel()->getString(), c.priceText);
        // A full sounder has nothing to sell, so the buy button is missing altogether and not
        // merely hidden. The cross is there in all three cases.
        EXPECT_EQ(dialog->getButtonYes() != nullptr, c.price > 0);
        EXPECT_NE(dialog->getButtonCross(), nullptr);
        // Takes the dialog off the scene so that the next case starts without it. The pointer must
        // not be used after this.
        dialog->removeFromParent();
    }
}

TEST_F(EchoDialogTest, ShowsTheAnnouncedBonus) {
    const struct {
        EchoBonus bonus;
        const char* picture;
        int text;
    } cases[] = {{ECHO_BONUS_SMALL_FISH, "echo_bonus_smalfish.png", 194},
                 {ECHO_BONUS_MANY_FISH, "echo_bonus_manyfishes.png", 196},
                 {ECHO_BONUS_BIG_FISH, "echo_bonus_bigfish.png", 195},
                 {ECHO_BONUS_TREASURE, "echo_bonus_treasure.png", 197},
                 {ECHO_BONUS_MYSTERY, "echo_bonus_question.png", 198}};
    // The text ids do not run in the order of the rows: the shoal has 196 and the big fish 195. No
    // bonus gives an empty picture name and an empty text.
    for (const auto& c : cases) {
        EXPECT_EQ(EchoDialog::getBonusTextureName(c.bonus), c.picture);
        EXPECT_EQ(EchoDialog::getBonusText(c.bonus), text(c.text));
    }
    EXPECT_EQ(EchoDialog::getBonusTextureName(ECHO_BONUS_NONE), "");
    EXPECT_EQ(EchoDialog::getBonusText(ECHO_BONUS_NONE), "");

    // A sounder of a model that announces nothing else always shows the mystery.
    execContent("UPDATE ECHO SET TYPE = 7 WHERE ID_ECHO = " + std::to_string(kTestSounder) + ";");
    echo()->generateBonus(true);
    ASSERT_EQ(echo()->getCurrentBonus(), ECHO_BONUS_MYSTERY);
    EchoDialog* dialog = makeDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(shows(dialog->getStatePicture(), "echo_bonus_question.png"));
    // rfind() with position 0 can match only at the start, so this tests the first line of the
    // label and leaves the charge and time below it open.
    EXPECT_EQ(dialog->getInfoLabel()->getString().rfind(text(198) + "\n", 0), 0u);
}

// At charge 370 the price is 63, so 100 gold becomes 37 and the stored charge goes to 1000. The
// open dialog must also refresh itself: price 0, the "fully charged" text and a hidden buy button.
TEST_F(EchoDialogTest, TheRechargeSpendsGoldFillsTheSounderAndCloses) {
    setCharge(370.0f);
    setGold(100);
    EchoDialog* dialog = makeDialog();
    ASSERT_NE(dialog, nullptr);
    // Held here so it can still be asked about after the scene has let go of it.
    engine::RefPtr<EchoDialog> held(dialog);
    ASSERT_NE(dialog->getButtonYes(), nullptr);
    EXPECT_EQ(dialog->getButtonYes()->getOpacity(), 255);

    dialog->onButtonYes(nullptr);
    EXPECT_EQ(gold(), 37);
    EXPECT_FLOAT_EQ(storedCharge(), 1000.0f);
    EXPECT_EQ(dialog->getPrice(), 0);
    EXPECT_EQ(dialog->getPriceLabel()->getString(), text(204));
    EXPECT_EQ(dialog->getInfoLabel()->getString(), text(193) + "\nCharge: 100%\nTime left: 17 min");
    EXPECT_FALSE(dialog->getButtonYes()->isVisible());
    EXPECT_TRUE(dialog->isClosing());
    EXPECT_EQ(events_, (std::vector<std::string>{"EchoDialog shown", "EchoDialog closed"}));

    // A second press while it slides out buys nothing more.
    dialog->onButtonYes(nullptr);
    EXPECT_EQ(gold(), 37);
    // Lets the slide-out finish. Closing starts at once with isClosing(), but the dialog leaves
    // its parent only later.
    run(1.0f);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

// A quarter of the hour has passed, so the price is 75 and 80 gold leaves 5. Besides filling the
// charge, the purchase has to end the recharging state, and the label then opens with "Recharged!"
// and not "Scanning.".
TEST_F(EchoDialogTest, ARechargeDuringTheHourEndsIt) {
    startRecharge(15 * 60);
    setGold(80);
    EchoDialog* dialog = makeDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->onButtonYes(nullptr);
    EXPECT_EQ(gold(), 5);
    EXPECT_FALSE(echo()->isCharging());
    EXPECT_FLOAT_EQ(storedCharge(), 1000.0f);
    EXPECT_EQ(dialog->getInfoLabel()->getString().rfind(text(206) + "\n", 0), 0u);
}

TEST_F(EchoDialogTest, WithTooLittleGoldTheButtonIsDimmedAndDoesNothing) {
    setCharge(370.0f);
    // One gold short of the price of 63, the nearest case that must be refused.
    setGold(62);
    EchoDialog* dialog = makeDialog();
    ASSERT_NE(dialog, nullptr);
    engine::Sprite* button = dialog->getButtonYes();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getOpacity(), 120);
    EXPECT_EQ(button->getColor(), (engine::Color3B{204, 204, 204}));
    // With cascading on, the button's opacity of 120 also reaches the nodes inside it.
    EXPECT_TRUE(button->isCascadeOpacityEnabled());

    // The dimmed button still has a handler, so the handler itself must refuse: no gold taken, no
    // charge added, price unchanged and the dialog left open.
    dialog->onButtonYes(nullptr);
    EXPECT_EQ(gold(), 62);
    EXPECT_FLOAT_EQ(storedCharge(), 370.0f);
    EXPECT_EQ(dialog->getPrice(), 63);
    EXPECT_FALSE(dialog->isClosing());

    // The cross closes it without buying.
    dialog->onButtonCancel(nullptr);
    EXPECT_TRUE(dialog->isClosing());
    EXPECT_EQ(gold(), 62);
    EXPECT_FLOAT_EQ(storedCharge(), 370.0f);
}

}  // namespace
