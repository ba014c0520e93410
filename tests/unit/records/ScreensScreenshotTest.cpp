// The side-menu screens over the real fishing scene at two phone sizes, drawn offscreen into
// build/screenshots/ for a person to look at: options, who bites here, a running and a finished quest,
// records with caught and uncaught species, collections with a full and a partial collection; and the
// keyboard's focus indicator on a button of the collections screen, the level information, the daily bonus
// and the login.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/gfx/GLRenderer.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Director.h"
#include "game/bonus/DailyBonusDialog.h"
#include "game/bonus/DailyBonusManager.h"
#include "game/bonus/HostBonusScreen.h"
#include "game/input/DPadControlElement.h"
#include "game/input/DPadControlManager.h"
#include "game/records/CollectionTableViewCell.h"
#include "game/records/LayerVCollections.h"
#include "game/records/LayerVRecords.h"
#include "game/shell/GameClock.h"
#include "game/shell/ScreenSheets.h"
#include "game/ui/DialogOptions.h"
#include "game/ui/LayerQuest.h"
#include "game/ui/LevelInfoDialog.h"
#include "tests/unit/engine/gfx/GLTestSupport.h"
#include "tests/unit/scene/SceneTestEnvironment.h"

namespace {

class ScreensScreenshots : public SceneTest, public ::testing::WithParamInterface<std::pair<int, int>> {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        view_ = engine::test::sharedView();
        ASSERT_NE(view_, nullptr) << "no GL context: run under scripts/lib/display-env";
        const auto [w, h] = GetParam();
        size_ = std::to_string(w) + "x" + std::to_string(h);
        engine::Director* director = engine::Director::getInstance();
        director->setFrameSize(engine::Size(float(w), float(h)));
        director->setDesignSize(engine::Size(float(w), float(h)));
        director->setRenderer(std::make_unique<engine::GLRenderer>());
        ASSERT_NE(startScene(), nullptr);
        ASSERT_TRUE(runUntil(ST_START, 5.0f));
        shots_ = std::filesystem::path(BROOKVANE_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(shots_);
    }

    /// Draws the scene into `screens-<name>-<size>.png` and checks the picture's size.
    void shoot(const std::string& name) {
        const auto [w, h] = GetParam();
        shootScene(shots_ / ("screens-" + name + "-" + size_ + ".png"), w, h);
    }
    /// Back, then idle again.
    void closeToIdle() {
        back();
        EXPECT_TRUE(runUntil(ST_START, 3.0f));
        step(60);
    }

    /// A key pressed and let go.
    static void key(engine::EventKeyboard::KeyCode code) {
        for (bool pressed : {true, false}) {
            engine::EventKeyboard event(code, pressed);
            engine::Director::getInstance()->getEventDispatcher().dispatchEvent(&event);
        }
    }
    /// The focused element shows its indicator where it stands: a float kind has the float on the scene
    /// with its corner inside the element's box and the float inside the window; "std" pulses the element
    /// itself, larger and yellow, a little while after it got the focus.
    void expectFocusShown(const std::string& tag) {
        DPadControlManager* dpad = DPadControlManager::getInstance();
        ASSERT_TRUE(dpad->isIndicatorShown());
        ASSERT_EQ(dpad->getActiveTag(), tag);
        DPadControlElement* focused = dpad->getFocused();
        engine::Node* visual = focused->getVisualElement();
        ASSERT_NE(visual, nullptr);
        if (focused->getIndicatorType() == "std") {
            EXPECT_EQ(scene_->getChildByName("visual_selector"), nullptr) << tag;
            EXPECT_GT(visual->getScale(), 1.05f * focused->getStopParameters()) << tag;
            EXPECT_LT(visual->getColor().b, 250) << tag << ": tinted toward yellow";
            return;
        }
        engine::Node* selector = scene_->getChildByName("visual_selector");
        ASSERT_NE(selector, nullptr) << tag;
        const engine::Size size = visual->getContentSize();
        const engine::Vec2 low = visual->convertToWorldSpace(engine::Vec2(0.0f, 0.0f));
        const engine::Vec2 high = visual->convertToWorldSpace(engine::Vec2(size.width, size.height));
        const engine::Vec2 at = selector->getPosition();
        EXPECT_TRUE(at.x >= low.x && at.x <= high.x && at.y >= low.y && at.y <= high.y)
            << tag << ": float at " << at.x << "," << at.y << ", element " << low.x << "," << low.y << " to "
            << high.x << "," << high.y;
        const engine::Rect box = selector->getBoundingBox();
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        EXPECT_TRUE(box.getMinX() >= 0.0f && box.getMaxX() <= win.width && box.getMinY() >= 0.0f &&
                    box.getMaxY() <= win.height)
            << tag << ": the float leaves the window";
    }

    engine::GLView* view_ = nullptr;
    std::string size_;
    // The collections screen as the player gets it: the game opens it once the items' sheet is in.
    void showCollections() {
        ASSERT_TRUE(ScreenSheets::get().loadNow(ScreenSheets::kCollectionsSheet));
        ASSERT_TRUE(LayerVCollections::showCollections());
        CollectionTableViewCell* first = LayerVCollections::getInstance()->cellAt(0);
        ASSERT_NE(first, nullptr);
        for (const auto& picture : first->getItemPictures()) {
            EXPECT_NE(picture, nullptr) << "an item of the first collection has no picture";
        }
    }

    std::filesystem::path shots_;
};

}  // namespace

TEST_P(ScreensScreenshots, SideMenuScreens) {
    OptionsSetup options;
    options.tutorialAgain = [this](bool again) { scene_->setStartTutorialAgain(again); };
    ASSERT_TRUE(DialogOptions::showOptions(*scene_, options));
    step(40);
    shoot("options");
    closeToIdle();

    ASSERT_TRUE(LevelInfoDialog::showLevelInfo(*scene_));
    step(40);
    shoot("level-info");
    closeToIdle();

    ASSERT_TRUE(LayerQuest::showQuest(*scene_));
    data_->getDatabase().execDML("update db2.FISHER_QUEST set COUNT_FISH = 1;");
    closeToIdle();
    ASSERT_TRUE(LayerQuest::showQuest(*scene_));
    step(40);
    shoot("quest-running");
    closeToIdle();
    data_->getDatabase().execDML("update db2.FISHER_QUEST set COUNT_FISH = 0;");
    ASSERT_TRUE(LayerQuest::showQuest(*scene_));
    step(40);
    shoot("quest-finished");
    closeToIdle();

    // Three species caught, the rest never: a light catch in grams, a heavy one in kilograms.
    data_->addLogFish(1, 180, 12, 1);
    data_->addLogFish(2, 420, 31, 1);
    data_->addLogFish(3, 1350, 42, 1);
    ASSERT_TRUE(LayerRecords::showRecords(RECORDS_BEST_FISH));
    step(40);
    shoot("records");
    // Further down: the species never caught, dark.
    auto* records = dynamic_cast<LayerVRecords*>(LayerRecords::getInstance());
    ASSERT_NE(records, nullptr);
    engine::TableView* table = records->getTable();
    const float row = records->tableCellSizeForIndex(table, 0).height;
    table->setContentOffset(engine::Vec2(0.0f, table->minContainerOffset().y + 2.5f * row));
    step(2);
    shoot("records-uncaught");
    LayerRecords::closeRecords();
    step(10);

    // The first collection complete, the second with two items, one of them three times.
    const ListCollections collections = data_->getListCollections();
    ASSERT_GE(collections.size(), 2u);
    for (const auto& collection : collections) {
        if (collection->idCollection == 1) {
            for (const CollectionItemRecord& item : collection->items) {
                data_->addLogCollectionItem(item.idFish, 1);
            }
        } else if (collection->idCollection == 2) {
            data_->addLogCollectionItem(collection->items[0].idFish, 3);
            data_->addLogCollectionItem(collection->items[1].idFish, 1);
        }
    }
    showCollections();
    step(40);
    shoot("collections");
    LayerVCollections::closeCollections();
    step(10);

    // The two messages of other screens whose texts must fit at these sizes.
    for (const auto& [state, name] : {std::pair{ST_ABOUT, "about"}, std::pair{ST_ECHO_DIALOG, "echo"}}) {
        scene_->setState(state);
        step(40);
        shoot(name);
        back();
        step(60);
    }
}

TEST_P(ScreensScreenshots, FocusFloatOnAButtonOfEachScreen) {
    using Key = engine::EventKeyboard::KeyCode;
    // A full first collection; the focus goes down to the second row's exchange button.
    for (const auto& collection : data_->getListCollections()) {
        if (collection->idCollection == 1) {
            for (const CollectionItemRecord& item : collection->items) {
                data_->addLogCollectionItem(item.idFish, 1);
            }
        }
    }
    showCollections();
    step(40);
    key(Key::KEY_DOWN_ARROW);
    key(Key::KEY_DOWN_ARROW);
    // The focused exchange button pulses: shot at its largest.
    step(90);
    expectFocusShown("item1");
    shoot("focus-collections");
    // Down the rows below the view: each is scrolled in before its button pulses.
    const int rows = static_cast<int>(data_->getListCollections().size());
    for (int row = 2; row < rows; ++row) {
        key(Key::KEY_DOWN_ARROW);
        step(90);
        expectFocusShown(LayerVCollections::rowTag(row));
    }
    shoot("focus-collections-last");
    key(Key::KEY_DOWN_ARROW);
    step(20);
    expectFocusShown("back");
    shoot("focus-collections-back");
    key(Key::KEY_ENTER);
    ASSERT_TRUE(runUntil(ST_START, 3.0f));
    step(10);

    ASSERT_TRUE(LevelInfoDialog::showLevelInfo(*scene_));
    step(110);
    expectFocusShown("close");
    shoot("focus-level-info");
    key(Key::KEY_ENTER);
    ASSERT_TRUE(runUntil(ST_START, 3.0f));
    step(60);

    // The fifth day's bonus, just credited.
    DailyBonusManager* bonus = DailyBonusManager::getInstance();
    bonus->setScreen(&HostBonusScreen::get());
    engine::SettingsStore::getInstance()->setIntegerForKey("UD_BONUS_NUMBER", 4);
    engine::SettingsStore::getInstance()->setBoolForKey("UD_BONUS_ACTIVE", true);
    bool ready = false;
    ScreenSheets::get().use({ScreenSheets::kDailyBonusSheet}, [&ready] { ready = true; });
    // The sheet is decoded on a worker: wait for it in real time, not in a number of frames.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!ready && std::chrono::steady_clock::now() < until) {
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(ready) << "the daily bonus sheet did not load";
    bonus->GiveBonus(4);
    ASSERT_TRUE(bonus->CreateDialogIfNotExist());
    step(110);
    expectFocusShown("close");
    shoot("focus-daily-bonus-loading");
    bonus->getDialog()->BonusLoaded(static_cast<std::int64_t>(GameClock::get().monotonicSeconds() * 1e9) +
                                    86'400'000'000'000LL);
    step(60);
    expectFocusShown("take");
    shoot("focus-daily-bonus");
    key(Key::KEY_ENTER);
    step(60);
    shoot("focus-daily-bonus-chest");
    key(Key::KEY_ENTER);
    step(60);
    EXPECT_EQ(bonus->getDialog(), nullptr);
    step(60);

    // Signing in: the focus starts on the e-mail box.
    bonus->ShowBonus();
    step(40);
    expectFocusShown("email");
    shoot("focus-login");
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, ScreensScreenshots,
                         ::testing::Values(std::pair{720, 1280}, std::pair{1080, 1920}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });
