/*
 * Presses the buttons of the bottom and side menus in a running fishing scene and follows the
 * scene's state from there. The fixture starts the scene, waits for ST_TARGET and loads the
 * sheets, so each case begins between casts with its pictures ready. A press is expected to act
 * only in the idle states, which is why cases wait for ST_TARGET or set a state themselves before
 * pressing. Closing a screen or dialog must bring the scene back to ST_START or on to ST_TARGET,
 * or the player could not cast again.
 */
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "game/data/DataModel.h"
#include "game/fishing/DialogCatch.h"
#include "game/fishing/SceneFishing.h"
#include "game/shell/TarvoSound.h"
#include "game/shop/LayerShopVList.h"
#include "game/ui/LayerBotMenu.h"
#include "game/ui/LayerBox.h"
#include "game/ui/LayerLeftMenu.h"
#include "game/ui/LayerRightMenu.h"
#include "game/ui/TarvoAdsRewardedDialog.h"

#include <chrono>
#include <functional>
#include <thread>
#include "game/shell/ScreenSheets.h"
#include "tests/unit/scene/SceneTestEnvironment.h"

// The menus and the catch dialog in the real fishing scene over the built sheets, texts and databases.
class MenuSceneTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be checked here
        // before the scene is used.
        if (IsSkipped()) {
            return;
        }
        ASSERT_NE(startScene(), nullptr);
        ASSERT_TRUE(runUntil(ST_TARGET, 10.0f));
        ASSERT_NE(scene_->getLayerBotMenu(), nullptr);
        // The screens' sheets (reward and bonus dialogs, shop, collections) load when they first open; these
        // cases start with them in.
        bool sheetIn = false;
        ScreenSheets::get().use({ScreenSheets::kDailyBonusSheet, ScreenSheets::kShopSheet,
                                 ScreenSheets::kStoreSheet, ScreenSheets::kCollectionsSheet},
                                [&] { sheetIn = true; });
        // The limit is real time, since the loop passes a delta of 0 and game time stands still.
        // Each pass sleeps 2 ms and then turns the main loop, until the callback has set the flag
        // or 30 s are over.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!sheetIn && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            engine::Director::getInstance()->mainLoop(0.0f);
        }
        ASSERT_TRUE(sheetIn);
    }
    void TearDown() override {
        ScreenSheets::get().reset();
        SceneTest::TearDown();
    }
    /// Owns `count` of every bait in `ids` (besides what the new profile has).
    void ownBaits(std::initializer_list<int> ids) {
        // Enough gold for each purchase, saved with updateFisher before the first one.
        data_->getCurrentFisher()->gold = 100000;
        data_->updateFisher();
        for (int id : ids) {
            ASSERT_TRUE(data_->buyBait(id, true)) << id;
        }
    }
    int equippedBait() const { return data_->getCurrentFisher()->idBait; }
};

TEST_F(MenuSceneTest, BaitButtonSwitchesToTheNextOwnedBaitAndShowsIt) {
    const int first = equippedBait();
    ownBaits({2, 3});
    LayerBotMenu* menu = scene_->getLayerBotMenu();
    std::vector<int> seen{first};
    // Three presses suit three owned baits: the starting one, then 2 and 3. The first two presses
    // must each change the bait and the third must land on the starting one again.
    for (int press = 0; press < 3; ++press) {
        menu->onButtonBait(nullptr);
        seen.push_back(equippedBait());
    }
    // Every owned bait in turn, by id, wrapping round to the first.
    EXPECT_NE(seen[1], seen[0]);
    EXPECT_NE(seen[2], seen[1]);
    EXPECT_EQ(seen[3], seen[0]);
    BaitRecord bait;
    ASSERT_GT(data_->getCurrentBait(bait), 0);
    ASSERT_NE(menu->getItemPicture(0), nullptr);
    // The button's picture is compared with the frame named in the bait's own record, so a switch
    // that changed the data but not the menu would fail.
    EXPECT_TRUE(menu->getItemPicture(0)->isFrameDisplayed(
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(bait.imgFile)));
}

TEST_F(MenuSceneTest, BaitButtonWithNoOtherBaitOpensTheShopOnBaitsAndClosingItReturnsToIdle) {
    const int bait = equippedBait();
    // Use up every other bait of the new profile.
    for (int id = 1; id <= 40; ++id) {
        // spendBait is repeated until it no longer returns a positive number. The equipped bait is
        // left out, so it is the only one the button could still choose.
        while (id != bait && data_->spendBait(id) > 0) {
        }
    }
    // The flag is static and outlives a scene, so it is cleared here to keep an earlier case from
    // deciding this one.
    LayerBotMenu::NeedGoToShop = false;
    scene_->getLayerBotMenu()->onButtonBait(nullptr);
    EXPECT_EQ(equippedBait(), bait);
    ASSERT_EQ(scene_->getState(), ST_SHOP);
    auto* shop = dynamic_cast<LayerShopVList*>(LayerShopList::getInstance());
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getCategory(), SHOP_BAIT);
    // A second press while the shop is open opens nothing more.
    scene_->getLayerBotMenu()->OpenShop(SHOP_HOOK);
    // The same pointer as before shows that the open shop was kept even though another category
    // was asked for.
    EXPECT_EQ(LayerShopList::getInstance(), shop);
    step(30);

    back();
    step(26);
    EXPECT_EQ(LayerShopList::getInstance(), nullptr);
    const std::vector<std::string> seen = states();
    // Guards the index below, which reads the entry before the last.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[seen.size() - 2], "ST_SHOP");
    EXPECT_EQ(seen.back(), "ST_START") << "the bottom menu's shop returns to the lake, not the box";
    EXPECT_FALSE(LayerBotMenu::NeedGoToShop);
    ASSERT_NE(scene_->getLayerBox(), nullptr);
    EXPECT_FALSE(scene_->getLayerBox()->isOpen());
    EXPECT_TRUE(runUntil(ST_TARGET, 10.0f));
}

TEST_F(MenuSceneTest, MenuPressesOutsideTheIdleStatesAreIgnored) {
    ownBaits({2});
    const int bait = equippedBait();
    // The state is forced without opening a screen, so it alone can be what stops the press. Both
    // the bait and the state must be unchanged afterwards.
    for (stateFishing state : {ST_WAIT, ST_ANGLING, ST_CATCH, ST_SHOP}) {
        scene_->setState(state);
        scene_->getLayerBotMenu()->onButtonBait(nullptr);
        EXPECT_EQ(equippedBait(), bait) << getStateFishingName(state);
        EXPECT_EQ(scene_->getState(), state);
    }
    // The counterpart to the loop: the same press does change the bait in ST_START, so a button
    // that never worked would not pass.
    scene_->setState(ST_START);
    scene_->getLayerBotMenu()->onButtonBait(nullptr);
    EXPECT_NE(equippedBait(), bait);
}

TEST_F(MenuSceneTest, LureButtonPlacesTheLureOnceAndTheIndicatorAppears) {
    data_->getCurrentFisher()->gold = 100000;
    data_->updateFisher();
    ASSERT_TRUE(data_->buyLure(1, true));
    // The lure has to be bought, selected and loaded into the menu before the button is pressed.
    // The count is taken after that, so placing one must lower it by exactly 1.
    ASSERT_TRUE(data_->selectLure(1));
    scene_->getLayerBotMenu()->reloadBotMenu();
    LureRecord owned;
    const int before = data_->getCurrentLure(owned);
    ASSERT_GT(before, 0);
    scene_->getLayerBotMenu()->onButtonLure(nullptr);
    LureRecordLoc placed;
    ASSERT_TRUE(data_->getActiveLure(placed));
    EXPECT_EQ(data_->getCurrentLure(owned), before - 1);
    EXPECT_TRUE(scene_->getLayers().rightMenu->isLureIndicatorActive());
    // Pressed while the first lure is still active: the count stays at before - 1 and does not
    // fall to before - 2.
    scene_->getLayerBotMenu()->onButtonLure(nullptr);
    EXPECT_EQ(data_->getCurrentLure(owned), before - 1) << "a working lure is not replaced";
}

TEST_F(MenuSceneTest, SideMenusAreShownBetweenCastsAndHiddenDuringIt) {
    LayerLeftMenu* left = scene_->getLayers().leftMenu;
    ASSERT_NE(left, nullptr);
    runFor(0.2f);
    EXPECT_FLOAT_EQ(left->getPositionX(), 0.0f);
    left->hide();
    runFor(0.2f);
    EXPECT_FLOAT_EQ(left->getPositionX(), left->getHiddenX());
    EXPECT_FALSE(left->getQuestMark()->isVisible());
}

TEST_F(MenuSceneTest, CatchDialogWithRealPicturesLeadsBackToTheStart) {
    FishRecord fish;
    fish.idFish = 1;
    fish.name = "Perch";
    fish.imgFile = "fish_1.png";
    fish.weightMin = 100;
    // The caught weight of 600 lies midway between 100 and 1100.
    fish.weightMax = 1100;
    fish.priceSilver = 10;
    fish.weight = 600;
    fish.size = 30;
    const DialogCatch::Reward reward = DialogCatch::catchReward(fish, false);
    scene_->setState(ST_CATCH);
    engine::RefPtr<DialogCatch> dialog = DialogCatch::create(
        1, fish.imgFile, reward.pictureScale, reward.experience, reward.silver, fish.name,
        DialogCatch::makeCatchText(fish, reward.silver), "", reward.stars, false, fish.weight, 0, 0);
    ASSERT_TRUE(dialog);
    dialog->showDialod(0);
    // Time for the dialog to come in before Back is pressed. The later 0.8 s lets it leave, after
    // which it must have no parent.
    runFor(1.0f);
    back();
    EXPECT_TRUE(dialog->isPressed());
    runFor(0.8f);
    EXPECT_EQ(dialog->getParent(), nullptr);
    const auto dialogs = events("dialog");
    // Only the last two entries matter, as earlier dialogs may have been logged too: one for
    // showing, one for removal.
    ASSERT_GE(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[dialogs.size() - 2].value, "+DialogCatch");
    EXPECT_EQ(dialogs.back().value, "-DialogCatch");
}

TEST_F(MenuSceneTest, RewardDialogHoldsTheSceneUntilItIsClosed) {
    engine::RefPtr<TarvoAdsRewardedDialog> dialog = TarvoAdsRewardedDialog::create({3, 30});
    ASSERT_TRUE(dialog);
    dialog->showDialod();
    EXPECT_EQ(scene_->getState(), ST_BONUS) << "no cast can start under the reward";
    runFor(1.0f);
    // The first touch does not close the dialog and the state stays ST_BONUS. Only the second one
    // releases the scene to ST_START.
    dialog->onTouchEnded(nullptr, nullptr);
    EXPECT_EQ(scene_->getState(), ST_BONUS);
    dialog->onTouchEnded(nullptr, nullptr);
    EXPECT_EQ(scene_->getState(), ST_START);
    EXPECT_TRUE(runUntil(ST_TARGET, 5.0f));
}

TEST_F(MenuSceneTest, EverySideMenuButtonOpensItsScreenBetweenCastsAndOnlyOnce) {
    struct Case {
        const char* button;
        std::function<void(SceneFishing&)> press;
        stateFishing screen;
    };
    const Case cases[] = {
        {"quest", [](SceneFishing& s) { s.getLayers().leftMenu->onButtonQuest(nullptr); }, ST_QUEST},
        {"records", [](SceneFishing& s) { s.getLayers().leftMenu->onButtonRecords(nullptr); }, ST_RECORDS},
        {"collections", [](SceneFishing& s) { s.getLayers().leftMenu->onButtonCollections(nullptr); },
         ST_COLLECTIONS},
        {"options", [](SceneFishing& s) { s.getLayers().leftMenu->onButtonOptions(nullptr); }, ST_OPTIONS},
        {"level information", [](SceneFishing& s) { s.getLayers().rightMenu->onButtonInfo(nullptr); },
         ST_PROBABILITY},
        {"bonus (the sign-in first)",
         [](SceneFishing& s) { s.getLayers().rightMenu->onButtonBonus(nullptr); }, ST_BONUS},
    };
    for (const Case& c : cases) {
        // Presses are ignored outside the idle states, so each case waits for the lake to be ready
        // first.
        ASSERT_TRUE(runUntil(ST_TARGET, 10.0f)) << c.button;
        // The baseline for the counts below: the first press must raise it, the second must leave
        // the raised count alone.
        const std::size_t children = scene_->getChildrenCount();
        c.press(*scene_);
        step(2);
        EXPECT_EQ(scene_->getState(), c.screen) << c.button;
        const std::size_t shown = scene_->getChildrenCount();
        EXPECT_GT(shown, children) << c.button << " shows nothing";
        // A second press while the screen is open opens nothing more.
        c.press(*scene_);
        step(2);
        EXPECT_EQ(scene_->getChildrenCount(), shown) << c.button;
        // Back closes it and the lake is offered again.
        back();
        EXPECT_TRUE(runUntil(ST_TARGET, 5.0f)) << c.button << " does not close with Back";
        // Screens are taken off the scene a moment after they close.
        step(60);
    }
}
