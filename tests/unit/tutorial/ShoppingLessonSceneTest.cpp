// The shopping lesson on the real fishing scene over the built resources: a player with 150 silver walks its
// steps by touching the real tackle box, lure slot, first shop row and buy button the holes sit on, and the
// lesson's presses open and buy through the real box and shop. What the lesson lent is kept after the two
// purchases it asks for and taken back, less what was spent, when the player skips before them.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/scene/Director.h"
#include "game/data/DataModel.h"
#include "game/data/DataPaths.h"
#include "game/data/FisherRecord.h"
#include "game/fishing/SceneFishing.h"
#include "game/shop/LayerShopVList.h"
#include "game/tutorial/CoordinateCollector.h"
#include "game/tutorial/LessonShopping.h"
#include "game/tutorial/TutorBase.h"
#include "game/ui/LayerBotMenu.h"
#include "game/ui/LayerBox.h"
#include "game/ui/LayerBoxMenu.h"
#include "tests/unit/scene/SceneTestEnvironment.h"

namespace {

using Key = engine::EventKeyboard::KeyCode;

constexpr int kLure = 1;  // the first lure of the shop's list

class ShoppingLessonScene : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        LayerBotMenu::NeedGoToShop = false;
        openData();
        data_->setFisherTutorState(2);
        data_->addSilver(150 - data_->getCurrentFisher()->silver);
        ASSERT_EQ(data_->getCurrentFisher()->silver, 150);
        ASSERT_NE(startScene(), nullptr);
        step(30);
        lesson_ = dynamic_cast<LessonShopping*>(scene_->getTutor()->getLesson());
        ASSERT_NE(lesson_, nullptr);
    }

    int silver() const { return data_->getCurrentFisher()->silver; }
    /// The lures of kind kLure the progress database holds.
    int lures() const {
        sqlite3* db = nullptr;
        int count = -1;
        sqlite3_stmt* query = nullptr;
        const std::string sql =
            "select coalesce(sum(COUNT), 0) from FISHER_LURE where ID_LURE = " + std::to_string(kLure);
        if (sqlite3_open_v2((writable_ + gszFileSecond).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
                SQLITE_OK &&
            sqlite3_prepare_v2(db, sql.c_str(), -1, &query, nullptr) == SQLITE_OK &&
            sqlite3_step(query) == SQLITE_ROW) {
            count = sqlite3_column_int(query, 0);
        }
        sqlite3_finalize(query);
        sqlite3_close(db);
        return count;
    }
    LayerShopVList* shop() const { return dynamic_cast<LayerShopVList*>(LayerShopList::getInstance()); }

    void press(Key code) {
        for (bool pressed : {true, false}) {
            engine::EventKeyboard event(code, pressed);
            engine::Director::getInstance()->getEventDispatcher().dispatchEvent(&event);
        }
        step(2);
    }
    /// A finger on the middle of `node`, then the frames in which the lesson moves on and the screen it
    /// pressed opens.
    void touchMiddleOf(engine::Node* node, float seconds = 0.6f) {
        ASSERT_NE(node, nullptr);
        const engine::Size size = node->getContentSize();
        touch(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
        runFor(seconds);
    }
    /// Frames until `ready`: the box's slots and the shop are built once their sheets, decoded on worker
    /// threads, are in. Fails after 10 s of real time.
    void waitFor(const std::function<bool()>& ready, const char* what) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!ready() && std::chrono::steady_clock::now() < end) {
            step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(ready()) << what << " never came";
        runFor(0.6f);
    }
    /// Walks steps 0 to 4: the box, the lure slot, the shop's first row and its open panel.
    void openTheFirstLure() {
        EXPECT_EQ(silver(), 350) << "the lesson lends 200 silver";
        EXPECT_EQ(lesson_->getGrantedSilver(), 200);
        press(Key::KEY_ENTER);
        ASSERT_EQ(lesson_->getStep(), 1);
        LayerBox* box = scene_->getLayerBox();
        touchMiddleOf(box->getClosedPicture());
        ASSERT_EQ(lesson_->getStep(), 2);
        EXPECT_TRUE(box->isOpen());
        waitFor([box] { return box->getBoxMenu() != nullptr; }, "the box's slots");
        touchMiddleOf(box->getBoxMenu()->getSlot(8));
        ASSERT_EQ(lesson_->getStep(), 3);
        waitFor([this] { return shop() != nullptr && shop()->cellAt(0) != nullptr; }, "the shop's rows");
        EXPECT_EQ(shop()->getCategory(), SHOP_LURE);
        ASSERT_NE(shop()->cellAt(0), nullptr);
        touchMiddleOf(shop()->cellAt(0)->getFrame());
        ASSERT_EQ(lesson_->getStep(), 4);
        EXPECT_EQ(shop()->getExpandedIndex(), 0) << "the lesson opened the first row";
        ASSERT_EQ(shop()->cellAt(0)->getData().id, kLure);
        price_ = shop()->cellAt(0)->getData().price;
        ASSERT_EQ(shop()->cellAt(0)->getData().firstButton, ShopCellData::BUTTON_SILVER);
        owned_ = lures();
        press(Key::KEY_ENTER);
        ASSERT_EQ(lesson_->getStep(), 5);
    }
    /// A buy step: the finger on the open row's buy button.
    void buy() { touchMiddleOf(shop()->cellAt(0)->getFirstButton(), 0.2f); }

    LessonShopping* lesson_ = nullptr;
    int price_ = 0;
    int owned_ = 0;  ///< lures of kind kLure before the purchases
};

TEST_F(ShoppingLessonScene, TwoPurchasesThroughTheRealShopKeepWhatWasLent) {
    openTheFirstLure();
    buy();
    ASSERT_EQ(lesson_->getStep(), 6);
    EXPECT_EQ(silver(), 350 - price_);
    const int pack = lures() - owned_;
    EXPECT_GT(pack, 0);
    buy();
    ASSERT_EQ(lesson_->getStep(), 7);
    EXPECT_EQ(lures(), owned_ + 2 * pack);
    EXPECT_EQ(silver(), 350 - 2 * price_);
    EXPECT_EQ(lesson_->getGrantedSilver(), 0);
    press(Key::KEY_ENTER);
    press(Key::KEY_ENTER);
    ASSERT_EQ(lesson_->getStep(), 9);
    // The player leaves the shop and the box; the lesson goes on on the lake.
    back();
    runFor(0.6f);
    back();
    ASSERT_TRUE(runUntil(ST_START, 2.0f) || scene_->getState() == ST_TARGET);
    step(5);
    ASSERT_EQ(lesson_->getStep(), 10);
    const engine::Vec2 lure = CoordinateCollector::getInstance()->getCoords("LayerBotMenu::lure");
    touch(lure);
    runFor(0.6f);
    ASSERT_EQ(lesson_->getStep(), 11);
    EXPECT_EQ(lures(), owned_ + 2 * pack - 1) << "the bottom menu's lure button threw one in";
    press(Key::KEY_ENTER);
    press(Key::KEY_ENTER);
    step(5);
    EXPECT_EQ(scene_->getTutor()->getLesson(), nullptr) << "the last lesson is done";
    EXPECT_EQ(silver(), 350 - 2 * price_) << "nothing is taken back after the two purchases";
    EXPECT_EQ(data_->getCurrentFisher()->tutorState, 5);
}

TEST_F(ShoppingLessonScene, ASkipAfterOnePurchaseTakesBackWhatWasLentAndNotSpent) {
    openTheFirstLure();
    buy();
    ASSERT_EQ(lesson_->getStep(), 6);
    const int bought = lures();
    EXPECT_GT(bought, owned_);
    EXPECT_EQ(lesson_->getGrantedSilver(), 100);
    press(Key::KEY_BACK);  // the skip question
    ASSERT_TRUE(lesson_->isSkipConfirmation());
    press(Key::KEY_BACK);  // skip
    step(5);
    EXPECT_EQ(scene_->getTutor()->getLesson(), nullptr);
    EXPECT_EQ(silver(), 350 - price_ - 100) << "the 100 lent for the second purchase goes back";
    EXPECT_EQ(lures(), bought) << "the lure bought stays";
    EXPECT_EQ(data_->getCurrentFisher()->tutorState, 5);
}

}  // namespace
