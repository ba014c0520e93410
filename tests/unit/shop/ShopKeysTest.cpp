// The shop played with the arrow keys and Enter alone: every row is reached (the list scrolls the focused
// row and its focus float fully into view), a row's buttons are reached from it, Enter opens a row and
// presses a button, and buttons that cannot be pressed are passed over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/EventKeyboard.h"
#include "engine/gfx/SpriteFrame.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/Texture2D.h"
#include "engine/ui/TableView.h"
#include "game/input/DPadControlManager.h"
#include "tests/unit/shop/ShopTestEnvironment.h"

namespace {

using Key = engine::EventKeyboard::KeyCode;

class ShopKeysTest : public ShopTest {
  protected:
    void SetUp() override {
        ShopTest::SetUp();
        // The focus float's picture.
        floatTexture_ = engine::Texture2D::createWithImage(engine::Image(60, 100));
        auto frame = engine::SpriteFrame::create(floatTexture_.get(), engine::Rect(0, 0, 60, 100));
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame.get(), "indicator_0.png");
    }
    void press(Key key) {
        for (bool pressed : {true, false}) {
            engine::EventKeyboard event(key, pressed);
            engine::Director::getInstance()->getEventDispatcher().dispatchEvent(&event);
        }
        frame();
    }
    static std::string focused() { return DPadControlManager::getInstance()->getActiveTag(); }
    /// The window rectangle of `node`'s content.
    static engine::Rect worldRect(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        const engine::Vec2 low = node->convertToWorldSpace(engine::Vec2(0, 0));
        const engine::Vec2 high = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
        return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
    }
    /// The focus float on the scene, or null.
    engine::Node* focusFloat() const { return scene_->getChildByName("visual_selector"); }

    engine::RefPtr<engine::Texture2D> floatTexture_;
};

TEST(ShopOffsetShowingRow, ScrollsTheLeastThatShowsTheRowAndWhatStandsOverIt) {
    // Content 1000 high in a view 400 high: offsets from -600 (top of the list shown) to 0 (its foot).
    struct Case {
        float offset, rowTop, rowHeight, margin, expected;
    };
    const Case cases[] = {
        {-600, 100, 100, 0, -600},   // already inside: nothing moves
        {-600, 350, 100, 0, -550},   // below the view: its foot comes to the view's foot
        {-100, 200, 100, 0, -400},   // above the view: its top comes to the view's top
        {-100, 200, 100, 50, -450},  // and the float over it too
        {-600, 0, 100, 80, -600},    // the first row cannot go lower than the list's top
        {0, 900, 100, 0, 0},         // nor the last higher than the list's foot
        {-300, 400, 600, 0, -200},   // a row taller than the view shows its top
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(shopOffsetShowingRow(c.offset, c.rowTop, c.rowHeight, c.margin, 1000, 400),
                        c.expected)
            << c.offset << " " << c.rowTop << " " << c.rowHeight << " " << c.margin;
    }
    // A list shorter than its view stays at its top.
    EXPECT_FLOAT_EQ(shopOffsetShowingRow(300, 200, 100, 0, 100, 400), 300);
}

TEST_F(ShopKeysTest, DownReachesEveryRowAndScrollsItWithItsFloatFullyIntoView) {
    open(SHOP_BAIT);
    engine::TableView* table = shop_->getTable();
    const int count = static_cast<int>(shop_->getRecords().size());
    ASSERT_GT(count * shopCellHeight(720, SHOP_BAIT, false), table->getViewSize().height)
        << "the list must be longer than its view";
    const engine::Rect view = worldRect(table);
    const float start = table->getContentOffset().y;
    // The row and the float on it stand inside the view (the first row's float may stand over the
    // header: the list cannot scroll lower than its top).
    const auto shown = [&](int row) {
        SCOPED_TRACE(row);
        ShopTableViewCell* cell = shop_->cellAt(row);
        ASSERT_NE(cell, nullptr);
        const engine::Rect rect = worldRect(cell);
        EXPECT_GE(rect.getMinY(), view.getMinY() - 0.5f);
        EXPECT_LE(rect.getMaxY(), view.getMaxY() + 0.5f);
        engine::Node* marker = focusFloat();
        ASSERT_NE(marker, nullptr);
        const engine::Rect mark = marker->getBoundingBox();
        EXPECT_TRUE(rect.containsPoint(engine::Vec2(mark.getMidX(), mark.getMidY())))
            << "the float stands on the focused row";
        if (row > 0) {
            EXPECT_LE(mark.getMaxY(), view.getMaxY() + 0.5f);
        }
    };

    press(Key::KEY_DOWN_ARROW);  // the first key shows where the focus is
    EXPECT_EQ(focused(), "item0");
    shown(0);
    for (int row = 1; row < count; ++row) {
        press(Key::KEY_DOWN_ARROW);
        ASSERT_EQ(focused(), "item" + std::to_string(row));
        shown(row);
    }
    EXPECT_GT(table->getContentOffset().y, start) << "the list scrolled";
    press(Key::KEY_DOWN_ARROW);
    EXPECT_EQ(focused(), "back") << "below the last row: the back button";
    press(Key::KEY_UP_ARROW);
    EXPECT_EQ(focused(), "item" + std::to_string(count - 1));
    for (int row = count - 2; row >= 0; --row) {
        press(Key::KEY_UP_ARROW);
        ASSERT_EQ(focused(), "item" + std::to_string(row));
        shown(row);
    }
    EXPECT_FLOAT_EQ(table->getContentOffset().y, start);
}

struct Move {
    Key key;
    const char* focus;  ///< the focused tag after the key
    int expanded;       ///< the open row after it, -1 for none
};

TEST_F(ShopKeysTest, ArrowsWalkARowsButtonsAndEnterOpensTheRowOrPressesTheButton) {
    // The fresh profile's baits: Worm (owned and in use: buy only), Maggot (owned: use and buy), Corn,
    // Dough (buy only), then Bread and Spoon above the player's level (no buttons).
    open(SHOP_BAIT);
    ASSERT_EQ(shop_->cellAt(1)->getData().id, 2);
    press(Key::KEY_DOWN_ARROW);  // shows the focus on the first row
    ASSERT_EQ(focused(), "item0");
    const Move moves[] = {
        {Key::KEY_RIGHT_ARROW, "item0_buy", -1},
        {Key::KEY_RIGHT_ARROW, "item0_buy", -1},
        {Key::KEY_DOWN_ARROW, "item1", -1},
        {Key::KEY_RIGHT_ARROW, "item1_use", -1},
        {Key::KEY_D, "item1_buy", -1},
        {Key::KEY_LEFT_ARROW, "item1_use", -1},
        {Key::KEY_A, "item1", -1},
        {Key::KEY_LEFT_ARROW, "item1", -1},
        {Key::KEY_UP_ARROW, "item0", -1},
        {Key::KEY_UP_ARROW, "prev", -1},
        {Key::KEY_RIGHT_ARROW, "next", -1},
        {Key::KEY_RIGHT_ARROW, "next", -1},
        {Key::KEY_DOWN_ARROW, "item0", -1},
        {Key::KEY_ENTER, "item0", 0},
        {Key::KEY_RIGHT_ARROW, "item0_buy", 0},
        {Key::KEY_S, "item1", 0},
        {Key::KEY_W, "item0", 0},
        {Key::KEY_ENTER, "item0", -1},
        {Key::KEY_DOWN_ARROW, "item1", -1},
        {Key::KEY_ENTER, "item1", 1},
        {Key::KEY_DOWN_ARROW, "item2", 1},
        {Key::KEY_DOWN_ARROW, "item3", 1},
        {Key::KEY_DOWN_ARROW, "item4", 1},
        {Key::KEY_RIGHT_ARROW, "item4", 1},
        {Key::KEY_DOWN_ARROW, "item5", 1},
        {Key::KEY_DOWN_ARROW, "back", 1},
        {Key::KEY_LEFT_ARROW, "back", 1},
        {Key::KEY_UP_ARROW, "item5", 1},
    };
    for (std::size_t i = 0; i < std::size(moves); ++i) {
        SCOPED_TRACE(i);
        press(moves[i].key);
        ASSERT_EQ(focused(), moves[i].focus);
        EXPECT_EQ(shop_->getExpandedIndex(), moves[i].expanded);
        // The indicator stands on the focused row again after every rebuild of the rows.
        const std::string tag = moves[i].focus;
        if (tag.rfind("item", 0) == 0 && tag.find('_') == std::string::npos) {
            ASSERT_NE(focusFloat(), nullptr);
            const int row = std::stoi(std::string(moves[i].focus).substr(4));
            const engine::Rect mark = focusFloat()->getBoundingBox();
            EXPECT_TRUE(
                worldRect(shop_->cellAt(row)).containsPoint(engine::Vec2(mark.getMidX(), mark.getMidY())));
        }
    }

    // Enter on an arrow shows the next category and keeps the focus on the arrow.
    for (int i = 0; i < 6; ++i) {
        press(Key::KEY_UP_ARROW);
    }
    press(Key::KEY_RIGHT_ARROW);
    ASSERT_EQ(focused(), "next");
    press(Key::KEY_ENTER);
    EXPECT_EQ(shop_->getCategory(), SHOP_LURE);
    EXPECT_EQ(focused(), "next");
    press(Key::KEY_LEFT_ARROW);
    press(Key::KEY_ENTER);
    ASSERT_EQ(shop_->getCategory(), SHOP_BAIT);
    EXPECT_EQ(focused(), "prev");

    // Enter on a buy button buys, and the focus stays on the rebuilt row's button.
    const int maggots = owned("FISHER_BAIT", "ID_BAIT", 2);
    const ShopCellData maggot = shop_->cellAt(1)->getData();
    ASSERT_EQ(maggot.firstButton, ShopCellData::BUTTON_GOLD);
    const int gold = fisher().gold;
    for (Key key : {Key::KEY_DOWN_ARROW, Key::KEY_DOWN_ARROW, Key::KEY_RIGHT_ARROW, Key::KEY_RIGHT_ARROW}) {
        press(key);
    }
    ASSERT_EQ(focused(), "item1_buy");
    press(Key::KEY_ENTER);
    frame();
    EXPECT_GT(owned("FISHER_BAIT", "ID_BAIT", 2), maggots);
    EXPECT_EQ(fisher().gold, gold - maggot.price);
    EXPECT_EQ(focused(), "item1_buy");
    EXPECT_EQ(DPadControlManager::getInstance()->getFocused(),
              DPadControlManager::getInstance()->getElement("shop", "item1_buy"));
}

TEST_F(ShopKeysTest, ButtonsThePlayerCannotPayForArePassedOver) {
    fisher().gold = 0;
    fisher().silver = 50;
    data_->updateFisher(&fisher());
    open(SHOP_BAIT);
    ASSERT_NE(shop_->cellAt(1)->getFirstButton(), nullptr);
    ASSERT_FALSE(shop_->cellAt(1)->getFirstButton()->isEnabled());
    press(Key::KEY_DOWN_ARROW);
    const Move moves[] = {
        {Key::KEY_RIGHT_ARROW, "item0", -1},
        {Key::KEY_DOWN_ARROW, "item1", -1},
        {Key::KEY_RIGHT_ARROW, "item1_use", -1},
        {Key::KEY_RIGHT_ARROW, "item1_use", -1},
    };
    for (std::size_t i = 0; i < std::size(moves); ++i) {
        SCOPED_TRACE(i);
        press(moves[i].key);
        EXPECT_EQ(focused(), moves[i].focus);
    }
    // Enter on the use button equips the bait.
    press(Key::KEY_ENTER);
    frame();
    EXPECT_EQ(fisher().idBait, 2);
}

}  // namespace
