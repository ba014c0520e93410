/*
 * Drives the open shop list through purchases, taps, category steps, row expansion, gifts and
 * closing, and compares the player's data with what the rows show. A typical test opens a
 * category, finds a row by item id, presses its button or calls the layer directly, then reads the
 * money and the owned count. A purchase changes the data at once, but the rows follow only on a
 * later frame, so a test runs frame() and looks the row up again before reading it. The SQL that
 * prepares prices or items runs before open(), so that the list is built from it.
 */
#include <gmock/gmock.h>

#include <string>

#include "engine/events/EventDispatcher.h"
#include "engine/gfx/LabelBMFont.h"
#include "game/data/DataModel.h"
#include "tests/unit/shop/ShopTestEnvironment.h"

using ::testing::_;

namespace {

// Gives null for a missing row, a missing tag and a child of another type alike. A test that
// expects no button therefore asserts first that the row exists, or a lost row would pass as a
// hidden button.
engine::MenuItemSprite* button(ShopTableViewCell* cell, int tag) {
    return cell == nullptr ? nullptr
                           : dynamic_cast<engine::MenuItemSprite*>(cell->getMenu()->getChildByTag(tag));
}

}  // namespace

TEST_F(ShopTest, BuyingSpendsExactlyThePriceGrantsThePackAndEquipsIt) {
    // With a gold price set the row would offer gold, since gold goes before silver. Zeroing it
    // makes the silver price of 250 the one charged.
    execContent("update HOOK set PRICE_GOLD = 0 where ID_HOOK = 2;");
    open(SHOP_HOOK);
    const int gold = fisher().gold;
    const int silver = fisher().silver;
    ShopTableViewCell* row = rowOf(2);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getData().firstButton, ShopCellData::BUTTON_SILVER);
    EXPECT_EQ(row->getData().price, 250);
    auto* pack = dynamic_cast<engine::LabelTTF*>(row->findPart(ShopTableViewCell::kTagPack));
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->getString(), "+10");

    // The press changes data only: 250 silver goes, gold stays, one pack of 10 arrives and the
    // hook is equipped, all reported as a single change.
    button(row, ShopTableViewCell::kTagFirstButton)->activate();
    EXPECT_EQ(fisher().silver, silver - 250);
    EXPECT_EQ(fisher().gold, gold);
    EXPECT_EQ(owned("FISHER_HOOK", "ID_HOOK", 2), 10);
    EXPECT_EQ(fisher().idHook, 2);
    EXPECT_EQ(changes, 1);

    // The row taken above still shows the state before the purchase. The rebuild needs a frame,
    // after which the row must be fetched anew.
    frame();
    row = rowOf(2);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->getData().selected);
    // A hook in use has nothing left to select, so the second button is gone and the check mark
    // stands in the row.
    EXPECT_EQ(row->getData().secondButton, ShopCellData::BUTTON_NONE);
    EXPECT_NE(row->findPart(ShopTableViewCell::kTagCheck), nullptr);
    auto* count = dynamic_cast<engine::LabelBMFont*>(row->findPart(ShopTableViewCell::kTagCount));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "10");
}

TEST_F(ShopTest, ATouchBuysFromAVisibleRowButNeverThroughTheHeader) {
    // Enough baits for the list to scroll well past the header.
    for (int id = 40; id < 46; ++id) {
        execContent("INSERT INTO BAIT VALUES (" + std::to_string(id) +
                    ", 'Bait', 'Bites.', 'bait_30.png', 1, 50, 1, 10, 0);");
    }
    open(SHOP_BAIT);
    // A tap is a BEGAN and an ENDED with the same touch id at the same point. It goes through the
    // event dispatcher, so the position decides what is hit, unlike activate(), which skips hit
    // testing.
    auto tap = [](engine::Vec2 at) {
        engine::EventDispatcher& events = engine::Director::getInstance()->getEventDispatcher();
        events.dispatchTouch(engine::EventTouch::EventCode::BEGAN, 1, at);
        events.dispatchTouch(engine::EventTouch::EventCode::ENDED, 1, at);
    };
    // The button's position is relative to its parent, so the parent converts it to world space.
    // The result is valid for the current scroll offset only and is asked for again after each
    // scroll.
    auto buttonAt = [this](int id) {
        engine::MenuItemSprite* buy = button(rowOf(id), ShopTableViewCell::kTagFirstButton);
        return buy->getParent()->convertToWorldSpace(buy->getPosition());
    };
    const int before = owned("FISHER_BAIT", "ID_BAIT", 2);
    tap(buttonAt(2));
    EXPECT_EQ(owned("FISHER_BAIT", "ID_BAIT", 2), before + 10);
    // Lets the refresh from the first purchase finish. While one is pending a purchase is refused,
    // and the later tap would then buy nothing for the wrong reason.
    frame();

    // Scroll row 0 up until its buy button lies under the header, then touch it there.
    engine::TableView* table = shop_->getTable();
    const float headerBottom = table->getPosition().y + table->getViewSize().height;
    // The distance that lifts the button 20 units past the upper edge of the view. With the edge
    // at 900 and the button at 850 it is 70, which puts the button at 920.
    const float under = headerBottom + 20.0f - buttonAt(1).y;
    table->setContentOffset(table->getContentOffset() + engine::Vec2(0, under));
    // The row must still exist and its button must really lie above the edge. Otherwise the tap
    // would miss for another reason and the test would prove nothing.
    ASSERT_NE(rowOf(1), nullptr);
    ASSERT_GT(buttonAt(1).y, headerBottom);
    const int hidden = owned("FISHER_BAIT", "ID_BAIT", 1);
    const int gold = fisher().gold;
    tap(buttonAt(1));
    EXPECT_EQ(owned("FISHER_BAIT", "ID_BAIT", 1), hidden);
    EXPECT_EQ(fisher().gold, gold);
}

TEST_F(ShopTest, ADoublePressBuysOnceAndTheRebuiltRowBuysAgain) {
    open(SHOP_BAIT);
    const int gold = fisher().gold;
    ShopTableViewCell* row = rowOf(2);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->getData().firstButton, ShopCellData::BUTTON_GOLD);
    const int before = owned("FISHER_BAIT", "ID_BAIT", 2);
    engine::MenuItemSprite* buy = button(row, ShopTableViewCell::kTagFirstButton);
    // The first press buys and leaves a refresh pending. The second press on the same old row, and
    // the direct call after it, fall into that gap and must not charge again.
    buy->activate();
    buy->activate();
    EXPECT_FALSE(shop_->buyItem(2, true));
    EXPECT_EQ(owned("FISHER_BAIT", "ID_BAIT", 2), before + 10);
    // One pack costs 1 gold here, so a second charge would show as gold - 2.
    EXPECT_EQ(fisher().gold, gold - 1);

    // Once the rows are rebuilt buying is open again: the count reaches before + 20 and the gold
    // spent reaches 2.
    frame();
    button(rowOf(2), ShopTableViewCell::kTagFirstButton)->activate();
    EXPECT_EQ(owned("FISHER_BAIT", "ID_BAIT", 2), before + 20);
    EXPECT_EQ(fisher().gold, gold - 2);
}

TEST_F(ShopTest, ALockedItemCannotBeBoughtOrEquippedByAnyPath) {
    // Rod 2 needs level 3; the new player has plenty of gold, which the game data alone would accept.
    open(SHOP_ROD);
    const int gold = fisher().gold;
    const int silver = fisher().silver;
    ShopTableViewCell* row = rowOf(2);
    ASSERT_NE(row, nullptr);
    // A locked row offers no buttons at all. It shows the needed level and a black,
    // half-transparent picture instead.
    EXPECT_TRUE(row->getData().locked);
    EXPECT_EQ(button(row, ShopTableViewCell::kTagFirstButton), nullptr);
    EXPECT_EQ(button(row, ShopTableViewCell::kTagSecondButton), nullptr);
    EXPECT_EQ(button(row, ShopTableViewCell::kTagGiftButton), nullptr);
    auto* lock = dynamic_cast<engine::LabelTTF*>(row->findPart(ShopTableViewCell::kTagLevelLabel));
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->getString(), "Needs level 3");
    ASSERT_NE(row->getPicture(), nullptr);
    EXPECT_EQ(row->getPicture()->getColor(), engine::Color3B::BLACK);
    EXPECT_EQ(row->getPicture()->getOpacity(), 150);

    // With no button to press, the calls behind the buttons are made directly, in both currencies
    // and for equipping, because the layer itself has to check the level.
    EXPECT_FALSE(shop_->buyItem(2, true));
    EXPECT_FALSE(shop_->buyItem(2, false));
    shop_->onCellBuy(2, true);
    EXPECT_FALSE(shop_->selectItem(2));
    EXPECT_EQ(owned("FISHER_ROD", "ID_ROD", 2), 0);
    EXPECT_EQ(fisher().idRod, 1);
    EXPECT_EQ(fisher().gold, gold);
    EXPECT_EQ(fisher().silver, silver);
    // A refusal reports no change and schedules no rebuild, so the row stays usable.
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(shop_->isRefreshPending());
}

TEST_F(ShopTest, MoneyNeverGoesBelowZeroAndARefusedPurchaseChangesNothing) {
    fisher().gold = 80;
    data_->updateFisher();
    open(SHOP_ROD);
    // Rod 3 costs exactly the 80 gold left.
    ASSERT_TRUE(shop_->buyItem(3, true));
    // A price equal to the money left is accepted and leaves zero: 80 - 80 = 0.
    EXPECT_EQ(fisher().gold, 0);
    // Runs the refresh left by the successful purchase, before the isRefreshPending() check at the
    // end looks at the refused ones.
    frame();

    open(SHOP_LINE);
    const int silver = fisher().silver;
    ShopTableViewCell* row = rowOf(2);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->getData().notEnough);
    engine::MenuItemSprite* buy = button(row, ShopTableViewCell::kTagFirstButton);
    ASSERT_NE(buy, nullptr);
    EXPECT_FALSE(buy->isEnabled());
    buy->setEnabled(true);  // even a press that reaches the dimmed button does nothing
    buy->activate();
    // Paying in silver for a gold-priced item is no way round.
    EXPECT_FALSE(shop_->buyItem(2, false));
    EXPECT_FALSE(shop_->buyItem(2, true));
    // An item not in the list, and a second location, are refused as well.
    EXPECT_FALSE(shop_->buyItem(99, false));
    EXPECT_EQ(fisher().gold, 0);
    EXPECT_EQ(fisher().silver, silver);
    EXPECT_EQ(owned("FISHER_LINE", "ID_LINE", 2), 0);
    EXPECT_FALSE(shop_->isRefreshPending());
}

TEST_F(ShopTest, BackTwiceClosesOnce) {
    open(SHOP_BOAT);
    back();
    back();
    shop_->onButtonBack(nullptr);
    // It slides out and is removed 0.4 s after the first press.
    run(0.35f);
    // After 0.35 s the slide still runs: the layer is in the scene and counts as hidden, but the
    // close has not been reported.
    EXPECT_EQ(countTag(LayerShopVList::kTag), 1);
    EXPECT_TRUE(shop_->isHidden());
    EXPECT_TRUE(closes.empty());
    // Brings the time to 0.45 s, past the removal at 0.4 s. Three presses give one entry in
    // closes, and it is false because no location was equipped.
    run(0.1f);
    EXPECT_EQ(closes, std::vector<bool>{false});
    EXPECT_EQ(countTag(LayerShopVList::kTag), 0);
    EXPECT_EQ(LayerShopList::getInstance(), nullptr);
}

TEST_F(ShopTest, EquippingALocationIsReportedAtTheClose) {
    // The second update has no where clause, so it opens every location to level 1. The first
    // leaves location 2 with its silver price only.
    execContent("update LOCATION set PRICE_GOLD = 0 where ID_LOC = 2; update LOCATION set FISHER_LEVEL = 1;");
    open(SHOP_LOCATION);
    ShopTableViewCell* row = rowOf(2);
    ASSERT_NE(row, nullptr);
    button(row, ShopTableViewCell::kTagFirstButton)->activate();
    EXPECT_EQ(fisher().idLoc, 2);
    // The fresh player's 25000 silver less the price of 12000 leaves 13000.
    EXPECT_EQ(fisher().silver, 25000 - 12000);
    EXPECT_FALSE(shop_->buyItem(2, false));  // a location is bought once
    run(0.1f);
    shop_->onButtonBack(nullptr);
    // Half a second outlasts the 0.4 s slide, so the close has been reported by then. Its flag is
    // true because a location was equipped.
    run(0.5f);
    EXPECT_EQ(closes, std::vector<bool>{true});
}

TEST_F(ShopTest, ArrowsStepThroughTheRingAndRetitle) {
    open(SHOP_ECHO);
    EXPECT_EQ(shop_->getTitleLabel()->getString(), "Echo sounders");
    shop_->onButtonRight(nullptr);
    EXPECT_EQ(shop_->getCategory(), SHOP_LOCATION);
    EXPECT_EQ(shop_->getTitleLabel()->getString(), "Locations");
    EXPECT_EQ(shop_->getRecords().size(), 2u);
    // Two steps left from the locations pass the echo sounders and end at the books.
    shop_->onButtonLeft(nullptr);
    shop_->onButtonLeft(nullptr);
    EXPECT_EQ(shop_->getCategory(), SHOP_BOOK);
    EXPECT_EQ(shop_->getTitleLabel()->getString(), "Books");
}

TEST_F(ShopTest, ExpandingAndCollapsingKeepTheTouchedRowInPlace) {
    // A description of 1000 bytes falls into the font step with factor 26, which gives the size of
    // 26.0 expected below.
    execContent("update BAIT set INFO = '" + std::string(1000, 'a') + "' where ID_BAIT = 2;");
    open(SHOP_BAIT);
    engine::TableView* table = shop_->getTable();
    const float view = table->getViewSize().height;
    // A list shorter than its view could not scroll, and the row could not be held in place.
    ASSERT_GT(shop_->getRecords().size() * shopCellHeight(720, SHOP_BAIT, false), view);
    // Top edge of row `i` in the view's coordinates.
    auto topOf = [&](int i) {
        // The offset plus the row's foot gives its lower edge in the view, and the height of its
        // present state gives the top. An offset of -600, a foot at 700 and a height of 180 make
        // 280.
        return table->getContentOffset().y + table->offsetFromIndex(i).y +
               shopCellHeight(720, SHOP_BAIT, i == shop_->getExpandedIndex());
    };
    table->setContentOffset(engine::Vec2(0, table->minContainerOffset().y + 100));
    const float before = topOf(1);
    // The row grows from 180 to 504. Its foot keeps its place in the container, so the offset has
    // to drop by 324 for the top edge to stay where it was touched.
    shop_->tableCellTouched(table, shop_->cellAt(1));
    EXPECT_EQ(shop_->getExpandedIndex(), 1);
    EXPECT_FLOAT_EQ(topOf(1), before);
    ASSERT_EQ(shop_->cellAt(1)->getData().id, 2);
    auto* description =
        dynamic_cast<engine::LabelTTF*>(shop_->cellAt(1)->findPart(ShopTableViewCell::kTagDescription));
    ASSERT_NE(description, nullptr);
    EXPECT_FLOAT_EQ(description->getFontSize(), 26.0f);

    // Another row takes the expansion; the one above it collapses and the touched row still stays put.
    table->setContentOffset(engine::Vec2(0, 0));
    const float fourth = topOf(4);
    shop_->tableCellTouched(table, shop_->cellAt(4));
    EXPECT_EQ(shop_->getExpandedIndex(), 4);
    EXPECT_FLOAT_EQ(topOf(4), fourth);
    ASSERT_NE(shop_->cellAt(4), nullptr);
    EXPECT_NE(shop_->cellAt(4)->findPart(ShopTableViewCell::kTagDescription), nullptr);

    // Touching it again collapses it; at the very bottom the offset stays in range, leaving no gap.
    shop_->tableCellTouched(table, shop_->cellAt(4));
    EXPECT_EQ(shop_->getExpandedIndex(), -1);
    EXPECT_FLOAT_EQ(table->getContentOffset().y, 0.0f);
    // The lowest offset must match the collapsed content, so the container's height has to shrink
    // together with the row.
    EXPECT_FLOAT_EQ(table->minContainerOffset().y, view - table->getContainer()->getContentSize().height);
}

TEST_F(ShopTest, AChangedItemListIsReloadedOnTheNextScroll) {
    open(SHOP_BAIT);
    ASSERT_NE(rowOf(3), nullptr);
    EXPECT_EQ(rowOf(3)->getData().count, 0);
    // A gift arrives while the shop is open.
    GooglePlayGameServices::native_RequestGiftAccepted(TABLE_BAIT, 3);
    // The gift is already in the data, but the visible row keeps its old count until the list
    // scrolls.
    EXPECT_EQ(rowOf(3)->getData().count, 0);
    // A move of one unit is enough to count as a scroll. The following frame rebuilds the rows and
    // clears the changed flag.
    shop_->getTable()->setContentOffset(shop_->getTable()->getContentOffset() + engine::Vec2(0, 1));
    frame();
    ASSERT_NE(rowOf(3), nullptr);
    EXPECT_EQ(rowOf(3)->getData().count, 1);
    EXPECT_FALSE(data_->isChangedListItem());
}

TEST_F(ShopTest, GiftAndWishSignInFirstAndSendOnlyWhenSignedIn) {
    open(SHOP_ROD);
    ShopTableViewCell* owned = rowOf(1);
    ASSERT_NE(owned, nullptr);
    // The button hangs under the picture, which has room for it only in an expanded row.
    ASSERT_NE(rowOf(3), nullptr);
    EXPECT_EQ(button(rowOf(3), ShopTableViewCell::kTagGiftButton), nullptr);
    shop_->tableCellTouched(shop_->getTable(), owned);
    EXPECT_EQ(button(rowOf(1), ShopTableViewCell::kTagGiftButton), nullptr);  // the only rod, in use
    shop_->tableCellTouched(shop_->getTable(), rowOf(3));
    ShopTableViewCell* wished = rowOf(3);
    ASSERT_NE(button(wished, ShopTableViewCell::kTagGiftButton), nullptr);

    // Signed out, the press only starts the sign-in. The wish is not kept for later, so it takes a
    // second press once the sign-in is reported.
    EXPECT_CALL(*host_, gameServicesSignIn()).Times(1);
    EXPECT_CALL(*host_, makeRequestWish(_, _, _)).Times(0);
    button(wished, ShopTableViewCell::kTagGiftButton)->activate();
    ::testing::Mock::VerifyAndClearExpectations(host_);

    GooglePlayGameServices::native_ReportSignInState(true, false);
    EXPECT_CALL(*host_, makeRequestWish(TABLE_ROD, 3, "Spinning rod")).Times(1);
    button(wished, ShopTableViewCell::kTagGiftButton)->activate();
    ::testing::Mock::VerifyAndClearExpectations(host_);

    shop_->onButtonLeft(nullptr);
    shop_->onButtonLeft(nullptr);
    ASSERT_EQ(shop_->getCategory(), SHOP_LOCATION);  // locations cannot be given
    EXPECT_CALL(*host_, makeRequestGift(_, _, _)).Times(0);
    // The player is signed in by now, so only the category can be what stops this request.
    shop_->giftItem(1, "Lake");
}
