// The records, collections, level information, quest and options screens played with keys alone: the arrows
// walk their buttons along the links, Enter presses the focused one, and each screen opens, acts and
// closes without a touch.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "game/input/DPadControlManager.h"
#include "game/records/LayerVCollections.h"
#include "game/records/LayerVRecords.h"
#include "game/shell/TarvoSound.h"
#include "game/ui/DialogOptions.h"
#include "game/ui/LayerQuest.h"
#include "game/ui/LevelInfoDialog.h"
#include "tests/unit/records/ScreensTestEnvironment.h"

namespace {

using Key = engine::EventKeyboard::KeyCode;

class ScreenKeysTest : public ScreensTest {
  protected:
    /// A key pressed and let go, as the desktop sends it.
    static void key(Key code) {
        for (bool pressed : {true, false}) {
            engine::EventKeyboard event(code, pressed);
            engine::Director::getInstance()->getEventDispatcher().dispatchEvent(&event);
        }
    }
    static void press(Key code, bool pressed) {
        engine::EventKeyboard event(code, pressed);
        engine::Director::getInstance()->getEventDispatcher().dispatchEvent(&event);
    }
    static DPadControlManager& dpad() { return *DPadControlManager::getInstance(); }
    /// The collections screen, slid in, with one item of each of the first two collections found.
    LayerVCollections* showCollectionsWithTwoItems() {
        data_->addLogCollectionItem(1, 1);
        data_->addLogCollectionItem(2, 1);
        if (!LayerVCollections::showCollections()) {
            return nullptr;
        }
        run(0.6f);
        return LayerVCollections::getInstance();
    }
};

TEST_F(ScreenKeysTest, ArrowsWalkEachScreensButtonsAndEnterOnTheLastOneClosesIt) {
    struct Step {
        Key key;
        const char* focus;
    };
    struct Case {
        const char* name;
        std::function<bool(RecordingHost&)> open;
        const char* screen;
        const char* first;
        std::vector<Step> walk;
        stateFishing openState;
    };
    const Case cases[] = {
        {"records",
         [](RecordingHost&) { return LayerVRecords::showRecords(RECORDS_BEST_FISH); },
         "records",
         "achievements",
         {{Key::KEY_RIGHT_ARROW, "leaderboards"},
          {Key::KEY_D, "leaderboards"},
          {Key::KEY_LEFT_ARROW, "achievements"},
          {Key::KEY_A, "back"},
          {Key::KEY_DOWN_ARROW, "back"}},
         ST_RECORDS},
        {"collections",
         [](RecordingHost&) { return LayerVCollections::showCollections(); },
         "collections",
         "item0",
         {{Key::KEY_DOWN_ARROW, "item1"},
          {Key::KEY_S, "back"},
          {Key::KEY_UP_ARROW, "item1"},
          {Key::KEY_W, "item0"},
          {Key::KEY_UP_ARROW, "item0"},
          {Key::KEY_DPAD_DOWN, "item1"},
          {Key::KEY_DPAD_DOWN, "back"}},
         ST_COLLECTIONS},
        {"level information",
         [](RecordingHost& host) { return LevelInfoDialog::showLevelInfo(host); },
         "level_info",
         "close",
         {{Key::KEY_DOWN_ARROW, "close"}, {Key::KEY_LEFT_ARROW, "close"}},
         ST_PROBABILITY},
        // Up from the dialog's button is its cross.
        {"quest",
         [](RecordingHost& host) { return LayerQuest::showQuest(host); },
         "quest",
         "yes",
         {{Key::KEY_UP_ARROW, "close"}, {Key::KEY_DOWN_ARROW, "yes"}, {Key::KEY_W, "close"}},
         ST_QUEST},
        // Without a tutorial to play again its row is hidden, and the keys pass over it.
        {"options",
         [](RecordingHost& host) { return DialogOptions::showOptions(host); },
         "options",
         "yes",
         {{Key::KEY_UP_ARROW, "effects"},
          {Key::KEY_UP_ARROW, "music"},
          {Key::KEY_DOWN_ARROW, "effects"},
          {Key::KEY_UP_ARROW, "music"},
          {Key::KEY_UP_ARROW, "close"},
          {Key::KEY_UP_ARROW, "close"}},
         ST_OPTIONS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen_->calls.clear();
        // As if the screen's menu button had been clicked: the focus is hidden until the next key.
        dpad().touchSeen();
        ASSERT_TRUE(c.open(*screen_));
        EXPECT_EQ(screen_->state, c.openState);
        run(0.6f);
        EXPECT_EQ(dpad().getCurrentScreen(), c.screen);
        // The first key only shows where the focus is.
        key(Key::KEY_DOWN_ARROW);
        EXPECT_TRUE(dpad().isIndicatorShown());
        EXPECT_EQ(dpad().getActiveScreen(), c.screen);
        EXPECT_EQ(dpad().getActiveTag(), c.first);
        for (const Step& step : c.walk) {
            key(step.key);
            EXPECT_EQ(dpad().getActiveTag(), step.focus) << static_cast<int>(step.key);
        }
        key(Key::KEY_ENTER);
        run(1.0f);
        EXPECT_EQ(screen_->state, ST_START);
        EXPECT_EQ(screen_->calls.back(), "close ST_START");
        EXPECT_EQ(scene_->getChildrenCount(), 0u) << "the screen is gone";
        EXPECT_EQ(LayerVCollections::getInstance(), nullptr);
        EXPECT_EQ(DialogOptions::instance, nullptr);
    }
}

TEST_F(ScreenKeysTest, EnterOnARowExchangesItsCollectionAndTheFocusStaysOnTheRedrawnButton) {
    data_->getCurrentFisher()->gold = 2500;
    data_->updateFisher();
    LayerVCollections* screen = showCollectionsWithTwoItems();
    ASSERT_NE(screen, nullptr);
    key(Key::KEY_ENTER);  // shows the focus only
    EXPECT_EQ(data_->getCurrentFisher()->gold, 2500);
    key(Key::KEY_ENTER);
    EXPECT_EQ(data_->getCurrentFisher()->gold, 2600);
    EXPECT_FALSE(screen->cellAt(0)->isButtonActive());
    EXPECT_EQ(dpad().getActiveTag(), "item0");
    EXPECT_EQ(dpad().getFocused(), dpad().getElement("collections", "item0"))
        << "the focus is on the new button, not on the one the redraw retired";
    key(Key::KEY_ENTER);
    EXPECT_EQ(data_->getCurrentFisher()->gold, 2600) << "an empty collection pays nothing";
    run(0.1f);
    key(Key::KEY_DOWN_ARROW);
    EXPECT_EQ(dpad().getActiveTag(), "item1");
}

// The focus on a row's exchange button is drawn over that button: whatever marks it (a float on the scene
// or the button's own pulse) is centred on the button, covers it and stays inside the row.
TEST_F(ScreenKeysTest, TheFocusOnARowsExchangeButtonIsDrawnOverTheWholeButton) {
    // A float would have a picture to show.
    addFrame("indicator_0.png", {100, 100});
    LayerVCollections* screen = showCollectionsWithTwoItems();
    ASSERT_NE(screen, nullptr);
    // Where a node stands in window points (a mirrored float has its corners swapped).
    auto worldBox = [](const engine::Node& node) {
        const engine::Size size = node.getContentSize();
        const engine::Vec2 a = node.convertToWorldSpace(engine::Vec2(0.0f, 0.0f));
        const engine::Vec2 b = node.convertToWorldSpace(engine::Vec2(size.width, size.height));
        return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    };
    // The green button of the full collection, then the blue one of the empty collection.
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        key(Key::KEY_DOWN_ARROW);
        ASSERT_EQ(dpad().getActiveTag(), LayerVCollections::rowTag(row));
        CollectionTableViewCell* cell = screen->cellAt(row);
        ASSERT_NE(cell, nullptr);
        ASSERT_NE(cell->getButton(), nullptr);
        // Where the button and its row stand once scrolled to, before any frame changes the button.
        const engine::Rect button = worldBox(*cell->getButton());
        const engine::Rect rowBox = worldBox(*cell);
        run(1.5f);  // a pulse is at its largest
        const engine::Node* float_ = scene_->getChildByName("visual_selector");
        const engine::Rect mark = worldBox(float_ != nullptr ? *float_ : *cell->getButton());
        EXPECT_NEAR(mark.getMidX(), button.getMidX(), 1.0f);
        EXPECT_NEAR(mark.getMidY(), button.getMidY(), 1.0f);
        EXPECT_GT(mark.size.width, 1.1f * button.size.width) << "the focus shows";
        EXPECT_TRUE(mark.getMinX() <= button.getMinX() + 0.5f && mark.getMaxX() >= button.getMaxX() - 0.5f &&
                    mark.getMinY() <= button.getMinY() + 0.5f && mark.getMaxY() >= button.getMaxY() - 0.5f)
            << "the mark covers the whole button";
        EXPECT_TRUE(mark.getMinX() >= rowBox.getMinX() && mark.getMaxX() <= rowBox.getMaxX() &&
                    mark.getMinY() >= rowBox.getMinY() && mark.getMaxY() <= rowBox.getMaxY())
            << "the mark stays inside its row";
        if (float_ == nullptr) {
            EXPECT_LT(cell->getButton()->getNormalImage()->getDisplayedColor().b, 100)
                << "the button's picture glows yellow";
        }
    }
}

TEST_F(ScreenKeysTest, KeysThatMoveNoFocusBrowseTheRecordsList) {
    ASSERT_TRUE(LayerVRecords::showRecords(RECORDS_BEST_FISH));
    run(0.6f);
    auto* screen = dynamic_cast<LayerVRecords*>(scene_->getChildByTag(LayerRecords::kTag));
    ASSERT_NE(screen, nullptr);
    engine::TableView* table = screen->getTable();
    const float top = table->getContentOffset().y;
    ASSERT_LT(table->minContainerOffset().y, table->maxContainerOffset().y)
        << "the list is longer than the view";
    key(Key::KEY_DOWN_ARROW);  // shows the focus only
    EXPECT_FLOAT_EQ(table->getContentOffset().y, top);
    key(Key::KEY_DOWN_ARROW);
    const float down = table->getContentOffset().y;
    EXPECT_GT(down, top);
    EXPECT_EQ(dpad().getActiveTag(), "achievements");
    key(Key::KEY_UP_ARROW);
    key(Key::KEY_UP_ARROW);
    EXPECT_FLOAT_EQ(table->getContentOffset().y, top) << "the list stops at its top";
}

TEST_F(ScreenKeysTest, LeftOrRightHeldOnAFocusedSliderMovesItUntilLetGo) {
    TarvoSound::set_volume_music(0.5f);
    TarvoSound::save_volumes();
    ASSERT_TRUE(DialogOptions::showOptions(*screen_));
    run(0.6f);
    key(Key::KEY_UP_ARROW);
    key(Key::KEY_UP_ARROW);
    key(Key::KEY_UP_ARROW);
    ASSERT_EQ(dpad().getActiveTag(), "music");
    press(Key::KEY_RIGHT_ARROW, true);
    run(1.0f);
    press(Key::KEY_RIGHT_ARROW, false);
    EXPECT_NEAR(TarvoSound::get_volume_music(), 0.75f, 0.02f) << "a quarter of the bar a second";
    run(1.0f);
    EXPECT_NEAR(TarvoSound::get_volume_music(), 0.75f, 0.02f) << "let go, it stays";
    EXPECT_EQ(dpad().getActiveTag(), "music") << "left and right move the slider, not the focus";
    press(Key::KEY_A, true);
    run(4.0f);
    press(Key::KEY_A, false);
    EXPECT_FLOAT_EQ(TarvoSound::get_volume_music(), 0.0f);
}

}  // namespace
