// Every tutorial step that shows a hole or a speech, over the real fishing scene at two phone sizes, drawn
// offscreen into build/screenshots/ for a person to look at. Elements the scene shows are registered from
// its own nodes; the tackle box and the right menu's lure, which the scene does not show here, are stood in
// for by orange blocks where they sit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "engine/gfx/GLRenderer.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/TableView.h"
#include "game/fishing/LayerCatching.h"
#include "game/fishing/LayerIndicators.h"
#include "game/fishing/LayerMovie.h"
#include "game/fishing/LayerTarget.h"
#include "game/input/DPadControlElement.h"
#include "game/input/DPadControlManager.h"
#include "game/shell/Helpers.h"
#include "game/shell/ScreenSheets.h"
#include "game/shop/LayerShopVList.h"
#include "game/shop/ShopTableViewCell.h"
#include "game/tutorial/CoordinateCollector.h"
#include "game/tutorial/LessonControlElementsShort.h"
#include "game/tutorial/LessonFishing.h"
#include "game/tutorial/LessonShopping.h"
#include "game/ui/DialogExitConfirm.h"
#include "game/ui/LayerBotMenu.h"
#include "game/ui/LayerBox.h"
#include "game/ui/LayerBoxMenu.h"
#include "game/ui/LayerLeftMenu.h"
#include "tests/unit/engine/gfx/GLTestSupport.h"
#include "tests/unit/scene/SceneTestEnvironment.h"

namespace {

/// A lesson shown at any step.
template <class L>
class StepLesson : public L {
  public:
    // Jumps straight to any step without playing the ones before: the old step is cleared while
    // step_ and the question flag still describe it, then both are set and start() builds the new
    // one.
    void show(int step) {
        this->clearStep();
        this->skipConfirmation_ = false;
        this->step_ = step;
        this->start();
    }
    // The flag must be up before stop() runs; the skip question is shot right after this call, and
    // the next show() takes the flag down again.
    void ask() {
        this->skipConfirmation_ = true;
        this->stop();
    }
};

class TutorialShots : public SceneTest, public ::testing::WithParamInterface<std::pair<int, int>> {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        // A skip inside the base SetUp() returns only from that function, so it has to be checked
        // here before the rest goes on.
        if (IsSkipped()) {
            return;
        }
        ASSERT_NE(engine::test::sharedView(), nullptr) << "no GL context: run under scripts/lib/display-env";
        const auto [w, h] = GetParam();
        size_ = std::to_string(w) + "x" + std::to_string(h);
        win_ = engine::Size(float(w), float(h));
        engine::Director* director = engine::Director::getInstance();
        // Frame and design size are equal, so one design unit is one pixel of the picture; both
        // are set before startScene() lays the scene out.
        director->setFrameSize(win_);
        director->setDesignSize(win_);
        director->setRenderer(std::make_unique<engine::GLRenderer>());
        ASSERT_NE(startScene(), nullptr);
        ASSERT_TRUE(runUntil(ST_TARGET, 10.0f));
        step(30);
        shots_ = std::filesystem::path(BROOKVANE_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(shots_);
    }

    // The trailing underscore is needed because register is a reserved word in C++.
    void register_(const char* name, const engine::Node* node) {
        ASSERT_NE(node, nullptr) << name;
        CoordinateCollector::getInstance()->registerNode(name, node);
    }
    /// An orange block of `size` (shares of the width) centred at `at` (shares of the window), registered.
    void standIn(const char* name, engine::Vec2 at, engine::Size size) {
        engine::RefPtr<engine::Sprite> block = createSprite("white.png");
        block->setColor(engine::Color3B(230, 120, 30));
        // Both sides are scaled by the window's width, so equal shares give a square at any
        // height: 0.13 of 720 is 93.6 each way.
        block->setScale(size.width * win_.width / block->getContentSize().width,
                        size.height * win_.width / block->getContentSize().height);
        block->setPosition(at.x * win_.width, at.y * win_.height);
        // Order 100 puts the block under the highlight's dimming at 200, so it shows bright only
        // through the hole.
        scene_->addChild(block, 100);
        standIns_.push_back(block);
        register_(name, block.get());
    }
    /// `part` of the expanded panel, registered relative to the panel's lower-left corner.
    void registerInPanel(const char* name, const engine::Node* part) {
        ASSERT_NE(part, nullptr) << name;
        CoordinateCollector* coords = CoordinateCollector::getInstance();
        const CoordinateCollector::Entry panel = coords->getEntry("ShopPageViewInfo::item0info");
        // registerNode() works out the part's centre and size; the entry is then read back and
        // replaced by one relative to the panel.
        coords->registerNode(name, part);
        const CoordinateCollector::Entry entry = coords->getEntry(name);
        // Entries hold centres, so the corner is the centre minus half the size. For example, a
        // panel at (360, 600) of 700 x 400 has its corner at (10, 400); a part at (600, 500)
        // becomes (590, 100), its size unchanged.
        coords->registerCoords(name,
                               engine::Vec2(entry.position.x - (panel.position.x - panel.size.width / 2.0f),
                                            entry.position.y - (panel.position.y - panel.size.height / 2.0f)),
                               entry.size);
    }

    /// The focus float stands on `cell`, which is fully inside its list's view.
    void expectFloatOn(engine::Node* cell) {
        ASSERT_NE(cell, nullptr);
        engine::Node* marker = scene_->getChildByName("visual_selector");
        ASSERT_NE(marker, nullptr);
        const engine::Size size = cell->getContentSize();
        const engine::Vec2 low = cell->convertToWorldSpace(engine::Vec2(0, 0));
        const engine::Vec2 high = cell->convertToWorldSpace(engine::Vec2(size.width, size.height));
        const engine::Rect mark = marker->getBoundingBox();
        // The float rings the row's picture frame.
        engine::Node* frame = cell->getChildByName("ShopPageViewCell::sprBack");
        ASSERT_NE(frame, nullptr);
        // getPosition() is relative to the parent, so the parent does the conversion.
        const engine::Vec2 centre = frame->getParent()->convertToWorldSpace(frame->getPosition());
        EXPECT_NEAR(mark.getMidX(), centre.x, 1.0f);
        EXPECT_NEAR(mark.getMidY(), centre.y, 1.0f);
        EXPECT_TRUE(mark.getMidY() > low.y && mark.getMidY() < high.y);
        // A table keeps its cells in a container, so the table is two parents above the cell.
        auto* table = dynamic_cast<engine::Node*>(cell->getParent()->getParent());
        ASSERT_NE(table, nullptr);
        const engine::Size view = table->getContentSize();
        const engine::Vec2 viewLow = table->convertToWorldSpace(engine::Vec2(0, 0));
        EXPECT_GE(low.y, viewLow.y - 0.5f);
        EXPECT_LE(high.y, viewLow.y + view.height + 0.5f);
        // Checked apart from the row, as the float could stick out above a row that itself fits.
        EXPECT_LE(mark.getMaxY(), viewLow.y + view.height + 0.5f) << "the float is not under the header";
    }

    /// Lets the step fade in, draws the scene into `tutorial-<name>-<size>.png` and checks the picture.
    void shoot(const std::string& name) {
        step(120);
        const auto [w, h] = GetParam();
        // The name "fishing-0" at the small size becomes tutorial-fishing-0-720x1280.png, so the
        // two sizes do not overwrite each other.
        shootScene(shots_ / ("tutorial-" + name + "-" + size_ + ".png"), w, h);
    }

    engine::Size win_;
    std::string size_;
    std::filesystem::path shots_;
    std::vector<engine::RefPtr<engine::Sprite>> standIns_;
};

TEST_P(TutorialShots, FishingLesson) {
    const SceneLayers& layers = scene_->getLayers();
    register_("LayerTarget::target", layers.target->getRing());
    StepLesson<LessonFishing> lesson;
    // One lesson object is carried through the whole test and jumps from step to step; 3 is passed
    // over, and 6 further down is shown but not shot.
    for (int step : {0, 1, 2, 4}) {
        lesson.show(step);
        shoot("fishing-" + std::to_string(step));
    }
    lesson.ask();
    shoot("skip-question");
    // Without the movie button both names stay unregistered and the test goes on without them.
    if (layers.movie != nullptr && layers.movie->getButton() != nullptr) {
        register_("LayerMovie::cast", layers.movie->getButton());
        register_("LayerMovie::hook", layers.movie->getButton());
    }
    lesson.show(5);
    shoot("fishing-5");
    lesson.show(6);  // the float is in the water: no more skipping
    for (int step : {7, 8, 9}) {
        lesson.show(step);
        shoot("fishing-" + std::to_string(step));
    }
    // The fight's controls, shown as in a fight.
    layers.catching->setVisible(true);
    // The reel and both scales are registered before their steps start, because a name without an
    // entry gives no hole.
    register_("LayerCatching::Reel", layers.catching->getReel());
    register_("LayerCatching::ReelScale", layers.catching->getTensionScale());
    register_("LayerCatching::DistanceScale", layers.catching->getDistanceScale());
    for (int step : {10, 11, 12, 13, 14}) {
        lesson.show(step);
        shoot("fishing-" + std::to_string(step));
    }
    layers.catching->setVisible(false);
}

TEST_P(TutorialShots, ControlsLesson) {
    const SceneLayers& layers = scene_->getLayers();
    register_("LayerLeftMenu::quest", layers.leftMenu->getButton(0));
    register_("LayerLeftMenu::info", layers.leftMenu->getButton(4));
    register_("LayerIndicators::level", layers.indicators->getPanel());
    register_("LayerBotMenu::bg", layers.botMenu->getPanel());
    StepLesson<LessonControlElementsShort> lesson;
    for (int step : {0, 1, 2, 3}) {
        lesson.show(step);
        shoot("controls-" + std::to_string(step));
    }
}

TEST_P(TutorialShots, ShoppingLesson) {
    const SceneLayers& layers = scene_->getLayers();
    // The real tackle box and its slots, which register their places as they come on screen.
    StepLesson<LessonShopping> lesson;
    lesson.show(0);
    shoot("shopping-0");
    lesson.show(1);
    shoot("shopping-1");
    // The shop's sheets are loaded on the spot, so their pictures are there before the box and the
    // shop are opened.
    for (const std::string& plist : ScreenSheets::shopSheets()) {
        ASSERT_TRUE(ScreenSheets::get().loadNow(plist));
    }
    LayerBox* box = scene_->getLayerBox();
    box->openBox();
    // The box gets time after openBox() before its menu is asked for, and again after closeBox()
    // before the shop opens.
    step(60);
    ASSERT_NE(box->getBoxMenu(), nullptr);
    lesson.show(2);
    shoot("shopping-2");
    box->closeBox();
    step(60);

    ShopSetup setup;
    setup.category = SHOP_LURE;
    setup.topInset = layers.indicators->getHeightIndicator();
    LayerShopVList* shop = LayerShopVList::showShop(scene_, setup);
    ASSERT_NE(shop, nullptr);
    step(60);
    ShopTableViewCell* first = shop->cellAt(0);
    ASSERT_NE(first, nullptr);
    register_("LayerShopHList::item0", first->getFrame());
    lesson.show(3);
    shoot("shopping-3");
    // Calls the table's touch handler directly, with no touch sent; the row then opens into the
    // panel that steps 4 to 8 are shown over.
    shop->tableCellTouched(shop->getTable(), first);
    step(30);
    // The cell is asked for again because opening the row may replace it; the pointer from before
    // is not relied on.
    first = shop->cellAt(0);
    // Comes before the two parts, which registerInPanel() places relative to this entry.
    register_("ShopPageViewInfo::item0info", first->getFrame());
    registerInPanel("ShopPageViewInfo::item0info::buy", first->getFirstButton());
    registerInPanel("ShopPageViewInfo::item0info::icon", first->getPicture());
    for (int step : {4, 5, 6, 7, 8}) {
        lesson.show(step);
        shoot("shopping-" + std::to_string(step));
    }
    LayerShopVList::closeShop();
    step(90);
    lesson.show(9);
    shoot("shopping-9");
    register_("LayerBotMenu::lure", layers.botMenu->getButton(3));
    lesson.show(10);
    shoot("shopping-10");
    standIn("LayerRightMenu::lure", engine::Vec2(0.92f, 0.62f), engine::Size(0.13f, 0.13f));
    lesson.show(11);
    shoot("shopping-11");
    lesson.show(12);
    shoot("shopping-12");
}

TEST_P(TutorialShots, FocusIndicators) {
    // The focus as a keyboard player sees it, on the screens' own buttons registered as the screens will.
    using Key = engine::EventKeyboard::KeyCode;
    DPadControlManager* dpad = DPadControlManager::getInstance();
    const SceneLayers& layers = scene_->getLayers();
    // Constructing the element is what enters it under its screen and tag; activateControl() right
    // after already relies on it.
    DPadControlElement records("main", "records", "bobber_indicator_RT_small", nullptr,
                               layers.leftMenu->getButton(1));
    dpad->activateControl("main", "records");
    dpad->applyKey(Key::KEY_DOWN_ARROW, nullptr);
    shoot("focus-menu");

    engine::RefPtr<DialogExitConfirm> dialog = DialogExitConfirm::create();
    ASSERT_TRUE(dialog);
    scene_->showDialod(dialog.get(), 32167);
    step(60);
    DPadControlElement yes("exit", "yes", "bobber_indicator_buttons", nullptr,
                           dialog->getButtonYes()->getParent());
    DPadControlElement no("exit", "no", "bobber_indicator_buttons", nullptr,
                          dialog->getButtonNo()->getParent());
    // The order of the list is the order of the keys: Right from "yes" leads to "no".
    dpad->linkRow("exit", {"yes", "no"});
    dpad->activateControl("exit", "yes");
    dpad->applyKey(Key::KEY_RIGHT_ARROW, nullptr);
    ASSERT_EQ(dpad->getActiveTag(), "no");
    shoot("focus-dialog");
    dialog->removeFromParent();
    step(10);

    ShopSetup setup;
    setup.category = SHOP_BAIT;
    setup.topInset = layers.indicators->getHeightIndicator();
    LayerShopVList* shop = LayerShopVList::showShop(scene_, setup);
    ASSERT_NE(shop, nullptr);
    step(60);
    // The shop registers its rows itself and focuses the first; S goes down a row.
    ASSERT_EQ(dpad->getActiveTag(), "item0");
    dpad->applyKey(Key::KEY_S, nullptr);
    ASSERT_EQ(dpad->getActiveTag(), "item1");
    expectFloatOn(shop->cellAt(1));
    shoot("focus-shop");
    // Down until the list has to scroll: the row comes fully into view with the float on it.
    engine::TableView* table = shop->getTable();
    // The offset before any scrolling; it stays exactly equal until the list moves, so the loop
    // below can compare floats with ==.
    const float start = table->getContentOffset().y;
    int row = 1;
    // Stops at the first scroll or at the last row: with 5 records, row gets no further than 4.
    while (table->getContentOffset().y == start && row + 1 < static_cast<int>(shop->getRecords().size())) {
        dpad->applyKey(Key::KEY_DOWN_ARROW, nullptr);
        ++row;
        ASSERT_EQ(dpad->getActiveTag(), "item" + std::to_string(row));
    }
    // Tells the two ends of the loop apart: running out of rows without a scroll fails here.
    ASSERT_NE(table->getContentOffset().y, start) << "the list is long enough to scroll";
    expectFloatOn(shop->cellAt(row));
    shoot("focus-shop-scrolled");
    // Right reaches a row's buy button, which pulses (up to the nearest row that has one).
    while (!dpad->applyKey(Key::KEY_RIGHT_ARROW, nullptr) && row > 0) {
        // applyKey() returns false when the key leads nowhere, so a row without a buy button sends
        // the focus up one; the assert keeps a refused Up from being repeated.
        ASSERT_TRUE(dpad->applyKey(Key::KEY_UP_ARROW, nullptr));
        --row;
    }
    ASSERT_EQ(dpad->getActiveTag(), "item" + std::to_string(row) + "_buy");
    shoot("focus-shop-button");
    LayerShopVList::closeShop();
    step(10);
    // The manager is one shared instance, so the three screens used here are emptied for whatever
    // test runs next.
    dpad->clearScreen("shop");
    dpad->clearScreen("exit");
    dpad->clearScreen("main");
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, TutorialShots,
                         ::testing::Values(std::pair{720, 1280}, std::pair{1080, 1920}),
                         [](const auto& info) {
                             // Names the cases "720x1280" and "1080x1920"; a test name may hold
                             // only letters, digits and underscores, hence the x.
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
