// The tackle box in the real fishing scene over the built sheets, texts and databases: its touch area, the
// slot grid's places, links and pictures, its opening and closing, and the shop it leads to.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "game/data/DataModel.h"
#include "game/fishing/LayerBackground.h"
#include "game/input/DPadControlManager.h"
#include "game/shell/ScreenSheets.h"
#include "game/shop/LayerShopVList.h"
#include "game/tutorial/CoordinateCollector.h"
#include "game/ui/LayerBotMenu.h"
#include "game/ui/LayerBox.h"
#include "game/ui/LayerRightMenu.h"
#include "tests/unit/scene/SceneTestEnvironment.h"

namespace {

// Puts a case in a running fishing scene that waits in ST_TARGET, with the box closed and the
// shop's sheets in memory. The helpers drive the box by touches at shares of the closed lid's
// size, so the cases hold whatever the frame size is.
class LayerBoxTest : public SceneTest {
  protected:
    // The order matters: the flag is cleared before the scene is made, the scene must reach
    // ST_TARGET before a case may open the box, and box_ is taken from the live scene. A failed
    // ASSERT here makes gtest pass over the case's body, so no case runs with box_ null.
    void SetUp() override {
        SceneTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        // The flag is static and outlives a scene, so a value left by an earlier case would
        // otherwise be seen by this one.
        LayerBotMenu::NeedGoToShop = false;
        ASSERT_NE(startScene(), nullptr);
        ASSERT_TRUE(runUntil(ST_TARGET, 10.0f));
        // The box and the shop show their tackle from the shop's sheets, loaded when they first open; these
        // cases start with them in.
        for (const std::string& plist : ScreenSheets::shopSheets()) {
            ASSERT_TRUE(ScreenSheets::get().loadNow(plist));
        }
        box_ = scene_->getLayerBox();
        ASSERT_NE(box_, nullptr);
    }

    // The sheets sit in one shared object, so they are reset here, before the scene's own
    // teardown. gtest calls this even when SetUp skipped or failed, so the reset also has to work
    // with no sheet loaded.
    void TearDown() override {
        ScreenSheets::get().reset();
        SceneTest::TearDown();
    }

    /// The closed lid's size on screen.
    engine::Size lid() const { return box_->getClosedPicture()->getBoundingBox().size; }
    /// A touch at (fx, fy) of the closed lid's size from the window's corner.
    void touchLid(float fx, float fy) { touch(engine::Vec2(fx * lid().width, fy * lid().height)); }
    // The point (0.3, 0.3) lies within the touch area of the closed box and of the open one. The
    // half second lets the slots reach their places, so a later tap finds them standing still. A
    // failed ASSERT leaves this helper, not the case that called it.
    void openBox() {
        touchLid(0.3f, 0.3f);
        ASSERT_EQ(scene_->getState(), ST_OPEN_BOX);
        runFor(0.5f);
    }
    /// A touch on the centre of `node`, as a finger gives it.
    void tapNode(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        // The content size is in the node's own unscaled units, and convertToWorldSpace adds the
        // scale and place of the node and its parents. Taking the bounding box here would count
        // the node's scale twice.
        const engine::Size size = node->getContentSize();
        touch(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    }
    // Gives null both when no shop is open and when the open list is of another class, so cases
    // use it as the test for a closed shop as well. The pointer is asked for anew at each use
    // because closing the shop ends it.
    LayerShopVList* shop() const { return dynamic_cast<LayerShopVList*>(LayerShopList::getInstance()); }
    /// The row of item `id` of the open shop, in view, or null.
    ShopTableViewCell* rowOf(int id) const {
        // Records and cells share their index, but a record may have no cell, which is why null is
        // passed over. The result is null both for an unknown id and for an item without a cell.
        for (size_t i = 0; i < shop()->getRecords().size(); ++i) {
            ShopTableViewCell* cell = shop()->cellAt(static_cast<int>(i));
            if (cell != nullptr && cell->getData().id == id) {
                return cell;
            }
        }
        return nullptr;
    }

    LayerBox* box_ = nullptr;
};

}  // namespace

// Checks the grid's static rules without a scene. A column is a quarter of the width, 180 of 720,
// and a slot stands in the middle of its square. Slot 5 is in the second row and second column: x
// = 90 + 180 = 270, y = 720 - 90 - 180 = 450. The grid is measured from the width alone, so the
// top row is at 630 whatever the window's height.
TEST(LayerBoxMenuGrid, SlotsStandFourToARowFromTheTopAndLinkAlongTheFirstRowAndDown) {
    struct Case {
        int slot;
        float x, y;  // in a window 720 wide
        int right, below;
        eShopList category;
        const char* name;
    };
    // A neighbour of -1 means no link. The second row has -1 below although the third row stands
    // under it; the case with the keys shows that the down arrow still gets from float to lure and
    // from hook to echo.
    const Case cases[] = {
        {0, 90, 630, 1, 4, SHOP_LOCATION, "map"},  {1, 270, 630, 2, 5, SHOP_BOAT, "boat"},
        {2, 450, 630, 3, 6, SHOP_ROD, "rod"},      {3, 630, 630, -1, 7, SHOP_REEL, "reel"},
        {4, 90, 450, 5, -1, SHOP_FLOAT, "float"},  {5, 270, 450, 6, -1, SHOP_LINE, "line"},
        {6, 450, 450, 7, -1, SHOP_HOOK, "hook"},   {7, 630, 450, -1, -1, SHOP_BAIT, "bait"},
        {8, 90, 270, 9, -1, SHOP_LURE, "lure"},    {9, 270, 270, 10, -1, SHOP_BOOK, "book"},
        {10, 450, 270, -1, -1, SHOP_ECHO, "echo"},
    };
    for (const Case& c : cases) {
        const engine::Vec2 place = LayerBoxMenu::slotPlace(c.slot, 720.0f);
        EXPECT_FLOAT_EQ(place.x, c.x) << c.slot;
        EXPECT_FLOAT_EQ(place.y, c.y) << c.slot;
        EXPECT_EQ(LayerBoxMenu::slotRight(c.slot), c.right) << c.slot;
        EXPECT_EQ(LayerBoxMenu::slotBelow(c.slot), c.below) << c.slot;
        EXPECT_EQ(LayerBoxMenu::slotCategory(c.slot), c.category) << c.slot;
        EXPECT_STREQ(LayerBoxMenu::slotName(c.slot), c.name) << c.slot;
    }
}

// Tries points just inside and just outside the limits. Closed, the height limit is 0.7 x 0.75 =
// 0.525 of the lid, so 0.51 hits and 0.54 misses; open, it is 0.75, so 0.74 hits and 0.76 misses.
// The width limit of 0.7 lies between 0.69 and 0.71 in both.
TEST_F(LayerBoxTest, OnlyATouchOnTheBoxsLowerLeftPartOpensOrClosesIt) {
    struct Case {
        float fx, fy;  // of the closed lid's size
        bool hits;
    };
    // Closed, the lid leaves 0.7 x 0.75 of the height to touch; open, the whole 0.75.
    const Case closedCases[] = {{0.69f, 0.51f, true},
                                {0.05f, 0.05f, true},
                                {0.71f, 0.3f, false},
                                {0.3f, 0.54f, false},
                                {0.3f, 0.74f, false}};
    // The hit stands last because it closes the box, and the two misses before it need the box
    // open.
    const Case openCases[] = {{0.71f, 0.3f, false}, {0.3f, 0.76f, false}, {0.69f, 0.74f, true}};
    for (const Case& c : closedCases) {
        touchLid(c.fx, c.fy);
        EXPECT_EQ(box_->isOpen(), c.hits) << c.fx << "," << c.fy;
        EXPECT_EQ(scene_->getState(), c.hits ? ST_OPEN_BOX : ST_TARGET) << c.fx << "," << c.fy;
        // A hit left the box open, so it is closed again and given time to fold its slots away.
        // Without the wait the next opening would be ignored, and the scene would not yet be back
        // in the ST_TARGET that a miss expects.
        if (c.hits) {
            back();
            runFor(0.6f);
            ASSERT_TRUE(runUntil(ST_TARGET, 5.0f));
        }
    }
    openBox();
    for (const Case& c : openCases) {
        touchLid(c.fx, c.fy);
        // With the box open a hit closes it, so the expectation is the reverse of the one in the
        // first loop.
        EXPECT_EQ(box_->isOpen(), !c.hits) << c.fx << "," << c.fy;
        EXPECT_EQ(scene_->getState(), c.hits ? ST_START : ST_OPEN_BOX) << c.fx << "," << c.fy;
    }
}

// Puts the scene in each state by hand and calls openBox directly, which shows that the refusal is
// in openBox itself and not in the touch handling. A refused call must leave no grid behind and
// must not change the state.
TEST_F(LayerBoxTest, OpeningIsIgnoredWhileTheSceneIsCastingWaitingOrFighting) {
    for (stateFishing state : {ST_SWING, ST_WAIT, ST_ANGLING, ST_CATCH, ST_SHOP}) {
        scene_->setState(state);
        box_->openBox();
        EXPECT_FALSE(box_->isOpen()) << getStateFishingName(state);
        EXPECT_EQ(box_->getBoxMenu(), nullptr) << getStateFishingName(state);
        EXPECT_EQ(scene_->getState(), state);
    }
    // The same box then opens from ST_START, so the refusals above came from the state and left
    // nothing that blocks a later opening.
    scene_->setState(ST_START);
    box_->controlBoxClicked();
    EXPECT_TRUE(box_->isOpen());
    EXPECT_EQ(scene_->getState(), ST_OPEN_BOX);
}

TEST_F(LayerBoxTest, TheSlotsFanOutFromTheCornerAndFoldBackBeforeTheGridGoes) {
    // The touch is sent without the openBox helper, whose half second would carry the slots away
    // from the corner before they are looked at.
    touchLid(0.3f, 0.3f);
    LayerBoxMenu* grid = box_->getBoxMenu();
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(box_->getOpenPicture()->isVisible());
    EXPECT_FALSE(box_->getClosedPicture()->isVisible());
    const float w = engine::Director::getInstance()->getWinSize().width;
    for (int i = 0; i < LayerBoxMenu::kSlotCount; ++i) {
        const engine::Size size = grid->getSlot(i)->getBoundingBox().size;
        // At the start a slot's centre is half its own size from the window's corner on both axes.
        EXPECT_FLOAT_EQ(grid->getSlot(i)->getPosition().x, size.width / 2) << i;
        EXPECT_FLOAT_EQ(grid->getSlot(i)->getPosition().y, size.height / 2) << i;
    }
    runFor(LayerBoxMenu::kSlideTime + 0.05f);
    for (int i = 0; i < LayerBoxMenu::kSlotCount; ++i) {
        const engine::Vec2 place = LayerBoxMenu::slotPlace(i, w);
        EXPECT_NEAR(grid->getSlot(i)->getPosition().x, place.x, 0.01f) << i;
        EXPECT_NEAR(grid->getSlot(i)->getPosition().y, place.y, 0.01f) << i;
        // Each slot takes 0.8 of a quarter of the width.
        EXPECT_NEAR(grid->getSlot(i)->getBoundingBox().size.width, 0.2f * w, 0.5f) << i;
    }

    back();
    // State, open flag and lid change at once on closing, while the grid lives on for the fold.
    // Code that needs the grid gone has to look at getBoxMenu, not at isOpen.
    EXPECT_EQ(scene_->getState(), ST_START);
    EXPECT_FALSE(box_->isOpen());
    EXPECT_TRUE(box_->getClosedPicture()->isVisible());
    runFor(0.4f);
    ASSERT_EQ(box_->getBoxMenu(), grid) << "the grid stays while the slots fold back";
    const engine::Size size = grid->getSlot(5)->getBoundingBox().size;
    EXPECT_NEAR(grid->getSlot(5)->getPosition().x, size.width / 2, 0.01f);
    // Opening again is ignored until the folded grid is gone.
    box_->openBox();
    EXPECT_FALSE(box_->isOpen());
    // This brings the time since closing to about 0.55 s: at 0.4 s the slots were folded with the
    // grid still there, and now it has been removed.
    runFor(0.15f);
    EXPECT_EQ(box_->getBoxMenu(), nullptr);
    ASSERT_TRUE(runUntil(ST_TARGET, 5.0f));
    touchLid(0.3f, 0.3f);
    EXPECT_TRUE(box_->isOpen());
}

TEST_F(LayerBoxTest, KeysOpenTheBoxWalkEveryRowToAShopAndBackAndCloseItAgain) {
    using Key = engine::EventKeyboard::KeyCode;
    // Sends a press and then a release, as a real key does. The event lives on the stack and has
    // to last just for the dispatch call.
    auto key = [](Key code) {
        for (bool pressed : {true, false}) {
            engine::EventKeyboard event(code, pressed);
            engine::Director::getInstance()->getEventDispatcher().dispatchEvent(&event);
        }
    };
    DPadControlManager* dpad = DPadControlManager::getInstance();
    // Puts the focus on the box in the main screen, which fixes where the walk starts.
    dpad->activateControl("main", "box");
    key(Key::KEY_ENTER);  // shows the focus only
    key(Key::KEY_ENTER);
    ASSERT_EQ(scene_->getState(), ST_OPEN_BOX);
    EXPECT_EQ(dpad->getCurrentScreen(), "box_menu");
    EXPECT_EQ(dpad->getActiveTag(), "map");
    runFor(0.5f);
    // Down through the three rows of slots to the open box; right along the middle row.
    const std::pair<Key, const char*> walk[] = {
        {Key::KEY_DOWN_ARROW, "float"}, {Key::KEY_DOWN_ARROW, "lure"}, {Key::KEY_DOWN_ARROW, "box"},
        {Key::KEY_UP_ARROW, "lure"},    {Key::KEY_UP_ARROW, "float"},  {Key::KEY_RIGHT_ARROW, "line"},
        {Key::KEY_RIGHT_ARROW, "hook"}, {Key::KEY_DOWN_ARROW, "echo"}};
    // The tag is checked after every key, so a wrong link is reported where it happens and not at
    // the end of the walk. From the open box the up arrow gives lure, the slot the focus came
    // from.
    for (const auto& [code, tag] : walk) {
        key(code);
        EXPECT_EQ(dpad->getActiveTag(), tag);
    }
    // Echo leads up to hook, so Enter opens the shop on SHOP_HOOK.
    key(Key::KEY_UP_ARROW);
    key(Key::KEY_ENTER);
    ASSERT_EQ(scene_->getState(), ST_SHOP);
    EXPECT_EQ(shop()->getCategory(), SHOP_HOOK);
    runFor(0.5f);
    back();
    runFor(0.5f);
    step(2);
    ASSERT_EQ(scene_->getState(), ST_OPEN_BOX);
    EXPECT_EQ(dpad->getCurrentScreen(), "box_menu") << "back from the shop the keys are on the slots";
    EXPECT_EQ(dpad->getActiveTag(), "hook");
    // Hook leads down to echo and echo to the box, where Enter closes it.
    key(Key::KEY_DOWN_ARROW);
    key(Key::KEY_DOWN_ARROW);
    EXPECT_EQ(dpad->getActiveTag(), "box");
    key(Key::KEY_ENTER);
    EXPECT_EQ(scene_->getState(), ST_START);
    EXPECT_FALSE(box_->isOpen());
}

TEST_F(LayerBoxTest, SlotsShowTheItemInUseOrTheKindsDarkPicture) {
    // The call in the condition does the work, so the body is empty; the loop ends once the call
    // returns nothing above zero. It runs before the box opens so that the grid is filled with the
    // lure already used up.
    while (data_->spendCurrentLure() > 0) {
    }
    openBox();
    LayerBoxMenu* grid = box_->getBoxMenu();
    ASSERT_NE(grid, nullptr);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // A new player has no book and no echo sounder, and here no groundbait left.
    const std::string defaults[] = {data_->getDefaultNameSpriteLure(), data_->getDefaultNameSpriteBook(),
                                    data_->getDefaultNameSpriteEcho()};
    // Slots 8, 9 and 10 match entries 0, 1 and 2 of the defaults, hence slot - 8. An empty slot
    // keeps its kind's picture, tinted black and partly see-through.
    for (int slot : {8, 9, 10}) {
        engine::Sprite* picture = grid->getSlotPicture(slot);
        ASSERT_NE(picture, nullptr) << slot;
        EXPECT_TRUE(grid->isSlotEmpty(slot));
        EXPECT_TRUE(picture->isFrameDisplayed(frames->getSpriteFrameByName(defaults[slot - 8]))) << slot;
        EXPECT_EQ(picture->getColor(), engine::Color3B(0, 0, 0)) << slot;
        EXPECT_EQ(picture->getOpacity(), LayerBoxMenu::kEmptyOpacity) << slot;
    }
    BaitRecord bait;
    // The bait is the opposite case: a positive result shows there is one in use, so its record
    // can be compared with slot 7, which must be drawn at full opacity.
    ASSERT_GT(data_->getCurrentBait(bait), 0);
    EXPECT_FALSE(grid->isSlotEmpty(7));
    EXPECT_TRUE(grid->getSlotPicture(7)->isFrameDisplayed(frames->getSpriteFrameByName(bait.imgFile)));
    EXPECT_EQ(grid->getSlotPicture(7)->getOpacity(), 255);
}

TEST_F(LayerBoxTest, ASlotOpensTheShopOnItsKindAndBackReturnsToTheOpenBoxShowingWhatWasBought) {
    openBox();
    tapNode(box_->getBoxMenu()->getSlot(7));
    ASSERT_EQ(scene_->getState(), ST_SHOP);
    ASSERT_NE(shop(), nullptr);
    EXPECT_EQ(shop()->getCategory(), SHOP_BAIT);
    // The grid is hidden at once, but the box itself goes out of sight later, so its check comes
    // after the half second.
    EXPECT_FALSE(box_->getBoxMenu()->isVisible());
    runFor(0.5f);
    EXPECT_FALSE(box_->isVisible()) << "the box is put away under the shop";

    // Buy a bait the player does not have, with a finger on the row's button; it is then in use.
    int bought = -1;
    for (size_t i = 0; i < shop()->getRecords().size() && bought < 0; ++i) {
        const ShopCellData row = shop()->cellDataAt(i, false);
        // The row must be one whose first button buys for silver here and now: none owned, not
        // locked, affordable. Any other row could make the tap equip the item, charge gold or do
        // nothing.
        if (row.count < 1 && !row.locked && !row.notEnough &&
            row.firstButton == ShopCellData::BUTTON_SILVER) {
            bought = row.id;
        }
    }
    ASSERT_GT(bought, 0);
    ShopTableViewCell* row = rowOf(bought);
    ASSERT_NE(row, nullptr) << "the first affordable bait is in view";
    // Read before the tap, since the purchase changes this same record.
    const int silver = data_->getCurrentFisher()->silver;
    tapNode(row->getFirstButton());
    EXPECT_EQ(data_->getCurrentFisher()->silver, silver - row->getData().price);
    EXPECT_EQ(data_->getCurrentFisher()->idBait, bought);
    // The lake's menus are rebuilt for the new tackle and kept out of sight under the shop.
    runFor(0.3f);
    LayerRightMenu* right = scene_->getLayers().rightMenu;
    ASSERT_NE(right, nullptr);
    EXPECT_GT(right->getMainColumn()->getPositionX(), right->getButtonWidth());

    back();
    runFor(0.5f);
    EXPECT_EQ(shop(), nullptr);
    EXPECT_EQ(scene_->getState(), ST_OPEN_BOX);
    step(2);
    ASSERT_TRUE(box_->isOpen());
    EXPECT_TRUE(box_->isVisible());
    // The grid is asked for again, so the check does not lean on a pointer taken before the
    // purchase and the shop.
    LayerBoxMenu* grid = box_->getBoxMenu();
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->isVisible());
    BaitRecord bait;
    ASSERT_GT(data_->getCurrentBait(bait), 0);
    EXPECT_TRUE(grid->getSlotPicture(7)->isFrameDisplayed(
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(bait.imgFile)));
    back();
    EXPECT_EQ(scene_->getState(), ST_START);
}

TEST_F(LayerBoxTest, ALockedItemCannotBeBoughtFromTheShopTheBoxOpens) {
    openBox();
    // Calls the slot's handler directly with no sender, so this case does not depend on touch
    // places.
    box_->getBoxMenu()->onButtonRod(nullptr);
    ASSERT_NE(shop(), nullptr);
    int locked = -1;
    for (size_t i = 0; i < shop()->getRecords().size() && locked < 0; ++i) {
        if (shop()->cellDataAt(i, false).locked) {
            locked = shop()->cellDataAt(i, false).id;
        }
    }
    ASSERT_GT(locked, 0);
    // A copy, not a reference: the record behind the pointer may change, and the purse is compared
    // with this state at the end.
    const FisherRecord before = *data_->getCurrentFisher();
    // Every way a row can ask: both currencies, buying and equipping.
    for (bool gold : {true, false}) {
        EXPECT_FALSE(shop()->buyItem(locked, gold));
        // onCellBuy is the row's own way in and reports nothing, so its effect is judged by the
        // purse, the rod in use and the row's count below.
        shop()->onCellBuy(locked, gold);
    }
    EXPECT_FALSE(shop()->selectItem(locked));
    step(2);
    RodRecord rod;
    data_->getCurrentRod(rod);
    EXPECT_NE(rod.idRod, locked);
    EXPECT_EQ(data_->getCurrentFisher()->gold, before.gold);
    EXPECT_EQ(data_->getCurrentFisher()->silver, before.silver);
    for (size_t i = 0; i < shop()->getRecords().size(); ++i) {
        const ShopCellData row = shop()->cellDataAt(i, false);
        if (row.id == locked) {
            EXPECT_EQ(row.count, 0);
        }
    }
}

TEST_F(LayerBoxTest, ALocationBoughtAndSelectedReloadsTheLakeAndTheShopReturnsToIdle) {
    // The level is raised and stored before the shop opens, so the location rows are built for a
    // player of that level.
    data_->getCurrentFisher()->idFisherLevel = 4;
    data_->updateFisher();
    openBox();
    box_->getBoxMenu()->onButtonMap(nullptr);
    ASSERT_NE(shop(), nullptr);
    runFor(0.5f);
    LayerBackground* lake = scene_->getLayers().background;
    ASSERT_NE(lake, nullptr);
    const int before = lake->getLocationId();
    ShopTableViewCell* row = rowOf(2);
    ASSERT_NE(row, nullptr);
    // If the player already stood at location 2, the checks after the tap would pass without any
    // change.
    ASSERT_NE(before, 2);
    // One tap both buys the location and makes it the current one.
    tapNode(row->getFirstButton());
    EXPECT_EQ(data_->getCurrentFisher()->idLoc, 2);
    EXPECT_EQ(lake->getLocationId(), 2) << "the lake behind the shop changes at once";

    back();
    runFor(0.5f);
    EXPECT_EQ(shop(), nullptr);
    EXPECT_EQ(scene_->getState(), ST_START) << "after a new location the game goes back to fishing";
    EXPECT_FALSE(box_->isOpen());
    // The new lake's picture is decoded off the main thread; fishing resumes once it has arrived.
    for (int i = 0; i < 2000 && !lake->isLoaded(); ++i) {
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(lake->isLoaded());
    EXPECT_TRUE(runUntil(ST_TARGET, 10.0f));
}

TEST_F(LayerBoxTest, TheBoxItsSlotsAndTheShopsFirstRowTellTheTutorialWhereTheyStand) {
    CoordinateCollector* coords = CoordinateCollector::getInstance();
    // Each registered centre lies inside the element it names, as the screen shows it.
    const auto inside = [coords](const char* name, engine::Node* node) {
        ASSERT_NE(node, nullptr) << name;
        ASSERT_TRUE(coords->hasEntry(name)) << name;
        const engine::Size size = node->getContentSize();
        // Both corners are turned into screen coordinates, so scale and parents are counted. The
        // comparison is strict: a centre left at a corner or on an edge does not pass.
        const engine::Vec2 low = node->convertToWorldSpace(engine::Vec2(0, 0));
        const engine::Vec2 high = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
        const engine::Vec2 at = coords->getCoords(name);
        EXPECT_TRUE(at.x > low.x && at.x < high.x && at.y > low.y && at.y < high.y)
            << name << " at " << at.x << "," << at.y;
    };
    inside("LayerBox::box", box_->getClosedPicture());
    openBox();
    inside("LayerBoxMenu::BM_LURE", box_->getBoxMenu()->getSlot(8));
    inside("LayerBoxMenu::BM_BAIT", box_->getBoxMenu()->getSlot(7));
    tapNode(box_->getBoxMenu()->getSlot(8));
    ASSERT_EQ(scene_->getState(), ST_SHOP);
    runFor(0.6f);
    ShopTableViewCell* first = shop()->cellAt(0);
    ASSERT_NE(first, nullptr);
    // The key names LayerShopHList though the open list is a LayerShopVList. It is a plain string
    // and has to match the registered one exactly.
    inside("LayerShopHList::item0", first->getFrame());
}
