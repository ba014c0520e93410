/*
 * Checks the screen on which full collections are exchanged for gold. A test puts items into the
 * profile, opens the screen, presses a row's button, and then compares the row, the fisher in
 * memory and the database, which have to agree after success and failure alike. Opening and
 * closing take time, so the scene is run after each before the result is read. The fake screen's
 * state and list of calls show how the fishing scene was told about it.
 */
#include <map>

#include "game/records/LayerVCollections.h"
#include "tests/unit/records/ScreensTestEnvironment.h"

namespace {

class CollectionsTest : public ScreensTest {
  protected:
    // Passes 0.6 s before handing the screen over. The result can be null if it did not open, so
    // callers assert it.
    LayerVCollections* open() {
        EXPECT_TRUE(LayerVCollections::showCollections());
        run(0.6f);
        return LayerVCollections::getInstance();
    }
    /// The numbers drawn in the row's frames, "-" where none is.
    static std::string numbers(const CollectionTableViewCell& row) {
        std::string text;
        for (const auto& label : row.getCountLabels()) {
            text += label ? label->getString() : "-";
        }
        return text;
    }
};

// Collection 1, "Old coins", holds items 1 and 2 and pays 100 gold.
TEST_F(CollectionsTest, TheExchangeTakesOneOfEachItemAndPaysOnlyForAFullCollection) {
    struct Case {
        std::map<int, int> held;
        bool full;
        const char* numbersBefore;
        const char* numbersAfter;
        int gold;
    };
    // With three and one held, an exchange leaves two and none, "2-", and gold goes from 2500 to
    // 2600. The last case lacks item 2, so numbers and gold stay.
    const Case cases[] = {{{{1, 1}, {2, 1}}, true, "11", "--", 2600},
                          {{{1, 3}, {2, 1}}, true, "31", "2-", 2600},
                          {{{1, 1}}, false, "1-", "1-", 2500}};
    for (const Case& c : cases) {
        // The cases share one profile, so items and gold are put back before the screen is opened,
        // and the gold is saved because the database is checked too.
        execContent("delete from db2.FISHERS_COLLECTION_ITEM;");
        data_->getCurrentFisher()->gold = 2500;
        data_->updateFisher();
        for (const auto& [item, count] : c.held) {
            data_->addLogCollectionItem(item, count);
        }
        LayerVCollections* screen = open();
        ASSERT_NE(screen, nullptr);
        CollectionTableViewCell* row = screen->cellAt(0);
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->getCollection()->idCollection, 1);
        EXPECT_EQ(row->isButtonActive(), c.full);
        EXPECT_EQ(numbers(*row), c.numbersBefore);

        // The handler's return value says whether an exchange took place, so it must match the
        // button's active state.
        EXPECT_EQ(row->onButtonBuy(nullptr), c.full);
        EXPECT_FALSE(row->isButtonActive()) << "nothing left to exchange";
        EXPECT_EQ(numbers(*row), c.numbersAfter);
        for (std::size_t i = 0; i < row->getItemPictures().size(); ++i) {
            // An item counts as held when its character is a number: its picture is then opaque,
            // otherwise dimmed to 150.
            const bool held = std::string(c.numbersAfter)[i] != '-';
            EXPECT_EQ(row->getItemPictures()[i]->getOpacity(), held ? 255 : 150) << c.numbersBefore << i;
        }
        // Even after three of item 1 were held, the second press must fail, since item 2 has run
        // out.
        EXPECT_FALSE(row->onButtonBuy(nullptr)) << "a second press does nothing";
        EXPECT_EQ(data_->getCurrentFisher()->gold, c.gold);
        EXPECT_EQ(scalar("select GOLD from db2.FISHER"), c.gold);
        EXPECT_EQ(data_->getCollectionItemsCounts(), screen->getCounts()) << "the row and the game agree";

        // The screen must be gone before the next case, or open would meet the old one.
        screen->onButtonBack(nullptr);
        run(0.6f);
        ASSERT_EQ(LayerVCollections::getInstance(), nullptr);
    }
    EXPECT_EQ(screen_->state, ST_START);
}

TEST_F(CollectionsTest, AnExchangeThatFailsPaysNothingAndTakesNothing) {
    data_->addLogCollectionItem(1, 1);
    data_->addLogCollectionItem(2, 2);
    // The trigger aborts updates of item 2 but not of item 1, so the checks below also prove that
    // nothing already taken from item 1 is kept when the exchange breaks off halfway.
    execContent(
        "create trigger db2.NO_TAKE before update on FISHERS_COLLECTION_ITEM when new.ID_ITEM = 2 begin "
        "select raise(abort, 'disk full'); end;");
    LayerVCollections* screen = open();
    ASSERT_NE(screen, nullptr);
    CollectionTableViewCell* row = screen->cellAt(0);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->onButtonBuy(nullptr));
    EXPECT_EQ(data_->getCurrentFisher()->gold, 2500);
    EXPECT_EQ(scalar("select GOLD from db2.FISHER"), 2500);
    EXPECT_EQ(data_->getCollectionItemsCounts(), (std::map<int, int>{{1, 1}, {2, 2}}));
    EXPECT_EQ(numbers(*row), "12");
    // The collection is still full, so the player can try again.
    EXPECT_TRUE(row->isButtonActive());
    EXPECT_TRUE(logged("could not be exchanged"));
}

TEST_F(CollectionsTest, EveryCollectionHasItsRowAndBackClosesOnce) {
    LayerVCollections* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen_->state, ST_COLLECTIONS);
    ASSERT_EQ(screen->numberOfCellsInTableView(screen->getTable()), 2);
    ASSERT_NE(screen->cellAt(1), nullptr);
    EXPECT_EQ(screen->cellAt(1)->getCollection()->name, "Shells");
    EXPECT_EQ(numbers(*screen->cellAt(1)), "--");
    // The second press arrives with no time passed, while the screen is still closing. The call
    // list must hold a single close.
    back();
    back();
    run(0.6f);
    EXPECT_EQ(scene_->getChildByTag(LayerVCollections::kTag), nullptr);
    EXPECT_EQ(screen_->calls, (std::vector<std::string>{"open ST_COLLECTIONS", "close ST_START"}));
}

TEST_F(CollectionsTest, AMissingPictureShowsNothingAndLeavesTheSceneIdle) {
    dropPicture("back.png");
    EXPECT_FALSE(LayerVCollections::showCollections());
    // There is a close without an open: the scene is sent back to its idle state although the
    // screen never appeared.
    EXPECT_EQ(screen_->calls, (std::vector<std::string>{"close ST_START"}));
    EXPECT_EQ(scene_->getChildByTag(LayerVCollections::kTag), nullptr);
    EXPECT_TRUE(logged("back.png"));
}

}  // namespace
