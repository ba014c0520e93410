/*
 * Buys, equips and uses up fishing tackle through the data model, then checks the outcome in three
 * places: the fisher record in memory, the ownership tables and the saved progress file. The first
 * fixture goes through the named calls such as buyRod and spendHook, and records purchases
 * announced by the consumable hook. The second drives the inventory calls that take a TackleKind,
 * with one table row per kind. Tests begin with startFresh(), and the expected numbers count from
 * that profile: 25000 silver, 2500 gold and a few owned items.
 */
#include <typeindex>

#include "tests/unit/data/DataTestEnvironment.h"

namespace {

class TackleTest : public DataTest {
  protected:
    void SetUp() override {
        DataTest::SetUp();
        startFresh();
        // Keeps currency and price as text, such as "silver 250", so one vector comparison checks
        // order, currency and amount.
        DataModel::hooks().consumableBought = [this](bool gold, int price) {
            consumables_.push_back((gold ? "gold " : "silver ") + std::to_string(price));
        };
    }
    // Gives the live record, so a test can set a balance or level directly before a purchase. It
    // dereferences the pointer unchecked, so a current fisher must exist.
    FisherRecord& fisher() { return *data_->getCurrentFisher(); }
    // Reads COUNT from an ownership table; key is that table's id column, such as ID_ROD.
    int owned(const std::string& table, const std::string& key, int id) {
        return scalar("select COUNT from " + table + " where " + key + " = " + std::to_string(id));
    }

    std::vector<std::string> consumables_;
};

// Rod 2 is refused for silver although 25000 is at hand, and the refusal leaves no ownership row.
// For gold it costs 2500 - 2450 = 50 whatever the level.
TEST_F(TackleTest, GoldIgnoresTheLevelAndSilverDoesNot) {
    EXPECT_FALSE(data_->buyRod(2, false));
    EXPECT_EQ(fisher().silver, 25000);
    EXPECT_EQ(scalar("select count(*) from FISHER_ROD where ID_ROD = 2"), 0);
    EXPECT_TRUE(data_->buyRod(2, true));
    EXPECT_EQ(fisher().gold, 2450);
    EXPECT_EQ(fisher().silver, 25000);
    EXPECT_EQ(owned("FISHER_ROD", "ID_ROD", 2), 1);
    // A rod is not a consumable, so the hook stays silent.
    EXPECT_TRUE(consumables_.empty());
    // The new balance is already in the progress file, with no separate save call here.
    EXPECT_EQ(queryFile(progressPath_, "select GOLD from FISHER"), "2450");
}

TEST_F(TackleTest, ABalanceEqualToThePriceIsEnough) {
    // Exactly the silver price of rod 3, so the balance ends at 0 and the second try fails without
    // adding to the count.
    fisher().silver = 15000;
    EXPECT_TRUE(data_->buyRod(3, false));
    EXPECT_EQ(fisher().silver, 0);
    EXPECT_FALSE(data_->buyRod(3, false));
    EXPECT_EQ(owned("FISHER_ROD", "ID_ROD", 3), 1);
    fisher().gold = 79;
    EXPECT_FALSE(data_->buyRod(3, true));
    EXPECT_EQ(fisher().gold, 79);
}

// One purchase adds a whole pack: hook 2 comes in tens, while hook 1 goes from the starting 5 to
// 10.
TEST_F(TackleTest, PacksAddTheirQuantityAndConsumablesAreCounted) {
    EXPECT_TRUE(data_->buyHook(2, false));
    EXPECT_EQ(owned("FISHER_HOOK", "ID_HOOK", 2), 10);
    EXPECT_TRUE(data_->buyHook(2, false));
    EXPECT_EQ(owned("FISHER_HOOK", "ID_HOOK", 2), 20);
    EXPECT_TRUE(data_->buyHook(1, true));
    EXPECT_EQ(owned("FISHER_HOOK", "ID_HOOK", 1), 10);
    EXPECT_TRUE(data_->buyBait(2, false));
    EXPECT_EQ(owned("FISHER_BAIT", "ID_BAIT", 2), 20);
    EXPECT_TRUE(data_->buyLure(1, false));
    EXPECT_EQ(owned("FISHER_LURE", "ID_LURE", 1), 2);
    EXPECT_TRUE(data_->buyLine(2, false));
    EXPECT_TRUE(data_->buyReel(2, true));
    EXPECT_TRUE(data_->buyFloat(2, true));
    EXPECT_TRUE(data_->buyBoat(2, true));
    EXPECT_EQ(owned("FISHER_BOAT", "ID_BOAT", 2), 1);
    // Hooks, bait, lure and line are announced in buying order; the reel, float and boat bought
    // for gold are not.
    EXPECT_EQ(consumables_, (std::vector<std::string>{"silver 250", "silver 250", "gold 2", "silver 80",
                                                      "silver 200", "silver 600"}));
    EXPECT_EQ(fisher().silver, 25000 - 250 - 250 - 80 - 200 - 600);
    // The gold went on hook 1 (2), reel (40), float (6) and boat (100), which leaves 2352.
    EXPECT_EQ(fisher().gold, 2500 - 2 - 40 - 6 - 100);
}

TEST_F(TackleTest, EchoSounderAndLocationAreBoughtOnce) {
    EXPECT_TRUE(data_->buyEcho(1, false));
    EXPECT_EQ(fisher().silver, 20000);
    EXPECT_FALSE(data_->buyEcho(1, false));
    // A second echo sounder is refused in gold as well, and neither balance moves.
    EXPECT_FALSE(data_->buyEcho(1, true));
    EXPECT_EQ(fisher().silver, 20000);
    EXPECT_EQ(fisher().gold, 2500);
    // Joins COUNT 1 and STATE 0 into the text "10", which is read as the number 10, so one query
    // checks both columns.
    EXPECT_EQ(scalar("select COUNT || STATE from FISHER_ECHO where ID_ECHO = 1"), 10);

    EXPECT_FALSE(data_->buyLocation(1, true));
    EXPECT_FALSE(data_->buyLocation(2, false));
    EXPECT_TRUE(data_->buyLocation(2, true));
    EXPECT_FALSE(data_->buyLocation(2, true));
    // Of the four tries only the gold purchase of location 2 is charged: 2500 - 60 = 2440.
    EXPECT_EQ(fisher().gold, 2440);
    EXPECT_FALSE(data_->buyEcho(9, true));
}

TEST_F(TackleTest, BooksNeedTheLevelRangeAndGiveExperience) {
    // Unlike rods, books keep their level rule even for gold.
    EXPECT_FALSE(data_->buyBook(2, true));
    EXPECT_TRUE(data_->buyBook(1, false));
    EXPECT_EQ(fisher().silver, 23000);
    // Book 1 costs 2000 silver, and its experience lifts the fisher to level 2 with 50 points.
    EXPECT_EQ(fisher().idFisherLevel, 2);
    EXPECT_EQ(fisher().levelPoint, 50);
    EXPECT_EQ(owned("FISHER_BOOK", "ID_BOOK", 1), 1);
    EXPECT_TRUE(data_->buyBook(1, true));
    EXPECT_EQ(owned("FISHER_BOOK", "ID_BOOK", 1), 2);
    // The range has an upper end too: book 1 was sold at level 2 but is refused at level 3.
    fisher().idFisherLevel = 3;
    EXPECT_FALSE(data_->buyBook(1, true));
}

// Ids without an item are refused before payment, so the gold stays at 2500.
TEST_F(TackleTest, MissingItemsCannotBeBought) {
    EXPECT_FALSE(data_->buyRod(42, true));
    EXPECT_FALSE(data_->buyHook(4, true));
    EXPECT_FALSE(data_->buyBook(7, true));
    EXPECT_EQ(fisher().gold, 2500);
}

TEST_F(TackleTest, UsingUpTheLastBaitUnequipsItAndTheNextOneIsFound) {
    execContent("update FISHER_BAIT set COUNT = 1 where ID_BAIT = 1;");
    // The return value is the count left. At 0 the equipped id becomes -1, in memory and in the
    // progress file.
    EXPECT_EQ(data_->spendCurrentBait(), 0);
    EXPECT_EQ(fisher().idBait, -1);
    EXPECT_EQ(queryFile(progressPath_, "select ID_BAIT from FISHER"), "-1");

    BaitRecord bait;
    // Returns the count of the bait it found, equips it and fills the record: here bait 2, with 10
    // left.
    EXPECT_EQ(data_->getNextCurrentBait(bait), 10);
    EXPECT_EQ(fisher().idBait, 2);
    EXPECT_EQ(bait.idBait, 2);

    execContent("update FISHER_BAIT set COUNT = 0;");
    BaitRecord none;
    none.name = "untouched";
    // With no bait left the call returns 0 and changes neither the equipped id nor the record
    // passed in.
    EXPECT_EQ(data_->getNextCurrentBait(none), 0);
    EXPECT_EQ(fisher().idBait, 2);
    EXPECT_EQ(none.name, "untouched");
}

TEST_F(TackleTest, NextHookWrapsToTheSmallestOwnedId) {
    // The values are fisher, hook id, count and state: three of hook 2, one of hook 5 and none of
    // hook 3.
    execContent(
        "delete from FISHER_HOOK; insert into FISHER_HOOK values (1, 2, 3, 0); "
        "insert into FISHER_HOOK values (1, 5, 1, 0); insert into FISHER_HOOK values (1, 3, 0, 0);");
    data_->selectHook(5);
    HookRecord hook;
    // No owned id is above 5, so the search wraps to hook 2 and returns its count of 3. The next
    // call passes over hook 3, whose count is 0, and reaches hook 5.
    EXPECT_EQ(data_->getNextCurrentHook(hook), 3);
    EXPECT_EQ(fisher().idHook, 2);
    EXPECT_EQ(data_->getNextCurrentHook(hook), 1);
    EXPECT_EQ(fisher().idHook, 5);
    LineRecord line;
    // With a single line owned, the next one is the same line again.
    EXPECT_EQ(data_->getNextCurrentLine(line), 1);
    EXPECT_EQ(fisher().idLine, 1);
}

// Spending by id and spending the equipped item share one count: hook 1 goes from 5 to 4 to 3 and
// stays equipped. The other equipped kinds have a single piece, so using it reaches 0 and unequips
// it.
TEST_F(TackleTest, SpendingCountsDownEveryKind) {
    EXPECT_EQ(data_->spendHook(1), 4);
    EXPECT_EQ(data_->spendCurrentHook(), 3);
    EXPECT_EQ(fisher().idHook, 1);
    EXPECT_EQ(data_->spendCurrentRod(), 0);
    EXPECT_EQ(fisher().idRod, -1);
    EXPECT_EQ(data_->spendRod(1), -1);
    EXPECT_EQ(data_->spendCurrentReel(), 0);
    EXPECT_EQ(data_->spendCurrentLine(), 0);
    EXPECT_EQ(data_->spendCurrentFloat(), 0);
    EXPECT_EQ(data_->spendCurrentLure(), 0);
    EXPECT_EQ(fisher().idReel, -1);
    EXPECT_EQ(fisher().idLine, -1);
    EXPECT_EQ(fisher().idFloat, -1);
    EXPECT_EQ(fisher().idLure, -1);
    EXPECT_EQ(data_->spendBait(2), 9);
    // A bait with no ownership row gives 0.
    EXPECT_EQ(data_->spendBait(77), 0);
    // Rod -1, reel -1 and hook 1 joined without separators.
    EXPECT_EQ(queryFile(progressPath_, "select ID_ROD || ID_REEL || ID_HOOK from FISHER"), "-1-11");
}

TEST_F(TackleTest, SelectingEquipsWithoutOwnershipAndEchoRestartsTheSounder) {
    int echoResets = 0;
    DataModel::hooks().echoSelected = [&] { ++echoResets; };
    EXPECT_TRUE(data_->selectRod(4));
    EXPECT_TRUE(data_->selectLocation(2));
    EXPECT_TRUE(data_->selectBoat(2));
    EXPECT_TRUE(data_->selectEcho(1));
    EXPECT_EQ(echoResets, 1);
    // Rod 4, location 2, boat 2 and echo 1 as one string, so all four selections reached the file.
    EXPECT_EQ(queryFile(progressPath_, "select ID_ROD || ID_LOC || ID_BOAT || ID_ECHO from FISHER"), "4221");
    // Selecting does not raise the changed flag; here it is set by hand.
    EXPECT_FALSE(data_->isChangedListItem());
    data_->setChangedListItem(true);
    EXPECT_TRUE(data_->isChangedListItem());
}

}  // namespace

namespace {

// The kind-keyed calls over every kind of tackle, from the starting profile: the list's record type and
// length, the equipped item, the default picture, a purchase with gold, equipping it and using one up.
struct KindCase {
    // Counts are for the item boughtId before and after one purchase, so their difference is the
    // pack size: hook 1 goes from 5 to 10.
    TackleKind kind;
    std::type_index recordType;
    std::size_t listed;
    const char* equippedName;  // "" when nothing is equipped
    const char* defaultPicture;
    int boughtId;
    int ownedBefore;
    int ownedAfter;
    const char* fisherColumn;  // null for kinds without an equipped item
};

class TackleByKindTest : public DataTest {};

TEST_F(TackleByKindTest, EveryKindListsBuysEquipsAndUsesUpThroughOneSetOfCalls) {
    startFresh();
    Inventory& tackle = data_->inventory();
    const KindCase cases[] = {
        {TACKLE_ROD, typeid(RodRecord), 4, "Willow rod", "rod_1.png", 2, 0, 1, "ID_ROD"},
        {TACKLE_REEL, typeid(ReelRecord), 2, "Simple reel", "reel_1.png", 2, 0, 1, "ID_REEL"},
        {TACKLE_LINE, typeid(LineRecord), 3, "Line 0.2", "line_1.png", 2, 0, 1, "ID_LINE"},
        {TACKLE_HOOK, typeid(HookRecord), 4, "Hook 16", "hook_1.png", 1, 5, 10, "ID_HOOK"},
        {TACKLE_FLOAT, typeid(FloatRecord), 2, "Quill float", "float_1.png", 2, 0, 1, "ID_FLOAT"},
        {TACKLE_BAIT, typeid(BaitRecord), 6, "Worm", "bait_1.png", 2, 10, 20, "ID_BAIT"},
        {TACKLE_LURE, typeid(LureRecord), 2, "Groundbait", "lure_1.png", 1, 1, 2, "ID_LURE"},
        {TACKLE_BOAT, typeid(BoatRecord), 2, "Shore", "boat_1.png", 2, 0, 1, "ID_BOAT"},
        {TACKLE_ECHO, typeid(EchoRecord), 2, "", "echo1.png", 1, 0, 1, "ID_ECHO"},
        {TACKLE_LOCATION, typeid(LocationRecord), 2, "Lake", "loc_1.png", 2, 0, 1, "ID_LOC"},
        {TACKLE_BOOK, typeid(BookRecord), 2, "", "book_1.png", 1, 0, 1, nullptr},
    };
    for (const KindCase& c : cases) {
        const TackleTable& names = tackleTable(c.kind);
        SCOPED_TRACE(names.table);
        const auto owned = [&] {
            // An item not yet owned has no row; sum() would then be NULL, and coalesce makes it 0.
            return scalar(std::string("select coalesce(sum(COUNT), 0) from ") + names.ownerTable + " where " +
                          names.key + " = " + std::to_string(c.boughtId));
        };

        ListRecords list = tackle.getList(c.kind);
        ASSERT_EQ(list.size(), c.listed);
        for (const auto& record : list) {
            // Dereferencing gives the record's actual type, not the base type the list is declared
            // with.
            EXPECT_EQ(std::type_index(typeid(*record)), c.recordType);
        }
        std::unique_ptr<ProductRecord> equipped = tackleRules(c.kind).makeRecord();
        // The marker shows whether getCurrent filled the record: it must survive for the echo
        // sounder and the book, which start with nothing equipped.
        equipped->name = "untouched";
        EXPECT_EQ(tackle.getCurrent(c.kind, *equipped) > 0, *c.equippedName != '\0');
        EXPECT_EQ(equipped->name, *c.equippedName != '\0' ? c.equippedName : "untouched");
        EXPECT_EQ(tackle.getDefaultPicture(c.kind), c.defaultPicture);

        EXPECT_EQ(owned(), c.ownedBefore);
        // Gold gets past the level rule that refuses rod 2 for silver.
        ASSERT_TRUE(tackle.buy(c.kind, c.boughtId, Currency::GOLD));
        EXPECT_EQ(owned(), c.ownedAfter);

        EXPECT_EQ(tackle.select(c.kind, c.boughtId), c.fisherColumn != nullptr);
        if (c.fisherColumn == nullptr) {
            // Books cannot be selected, yet the one just bought is reported as current, and
            // spending the current book gives 0. The checks below need an equipped id, so the loop
            // moves on.
            EXPECT_EQ(tackle.getCurrent(c.kind, *equipped), 1);
            EXPECT_EQ(equipped->getId(), c.boughtId);
            EXPECT_EQ(tackle.spendCurrent(c.kind), 0);
            continue;
        }
        EXPECT_EQ(tackle.getCurrentId(c.kind), c.boughtId);
        EXPECT_EQ(queryFile(progressPath_, std::string("select ") + c.fisherColumn + " from FISHER"),
                  std::to_string(c.boughtId));
        // One piece goes, not a pack: bait 2 drops from 20 to 19, rod 2 from 1 to 0.
        EXPECT_EQ(tackle.spendCurrent(c.kind), c.ownedAfter - 1);
        EXPECT_EQ(owned(), c.ownedAfter - 1);
    }
}

// A hook is equipped, so only the mismatched record type can cause the 0. The rod record keeps its
// content and the mismatch is logged.
TEST_F(TackleByKindTest, ARecordOfAnotherKindIsLeftAlone) {
    startFresh();
    Inventory& tackle = data_->inventory();
    RodRecord rod;
    rod.name = "untouched";
    EXPECT_EQ(tackle.getCurrent(TACKLE_HOOK, rod), 0);
    EXPECT_EQ(rod.name, "untouched");
    EXPECT_TRUE(logged("record of another kind"));
}

}  // namespace
