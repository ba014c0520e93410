/*
 * Checks the functions that decide what a shop row shows, without opening a shop. Records and a
 * player state built in memory go into makeShopCellData(), and the resulting cell is compared
 * field by field, with shopGiftButton() deriving the gift button from that cell. The remaining
 * tests cover the order of the categories, their gift tables, and the sizes and font steps of a
 * row.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/data/BaitRecord.h"
#include "game/data/BookRecord.h"
#include "game/data/RodRecord.h"
#include "game/shop/ShopCategory.h"
#include "game/shop/ShopCellData.h"

namespace {

using B = ShopCellData;

// One shop row: the item, the player, and the buttons the row must show.
struct Case {
    // Printed as the trace of a failing case, since all cases run in one test.
    const char* what;
    eShopList category;
    int count;
    // Zero means there is no gold price and silver applies. With prices 5 and 900 the row asks for
    // 5 gold, even from a player who has 4 gold and 5000 silver.
    int priceGold;
    int priceSilver;
    int itemLevel;
    int playerLevel;
    int gold;
    int silver;
    // Turned into the player's equipped id: equal to the item's id when true, a different one when
    // false.
    bool inUse;
    B::eShopButton first;
    B::eShopButton second;
    // The price of the buy button in its own currency, or 0 when the row offers no purchase.
    int price;
    // Being short of money dims the purchase but does not remove it: the buy button and its price
    // are still expected.
    bool notEnough;
    // Set only when the item's level is above the player's. A book whose upper level has been
    // passed loses its buttons without being locked.
    bool locked;
    // A wish is for tackle not yet owned, a gift for tackle that can be spared. One rod in use
    // gives neither, while two in use leave one to give.
    B::eGiftButton gift;
};

// Every button rule of a row in one table.
const Case kCases[] = {
    {"gold before silver", SHOP_ROD, 0, 5, 900, 1, 1, 10, 5000, false, B::BUTTON_GOLD, B::BUTTON_NONE, 5,
     false, false, B::GIFT_WISH},
    {"silver when no gold price", SHOP_ROD, 0, 0, 900, 1, 1, 10, 5000, false, B::BUTTON_SILVER,
     B::BUTTON_NONE, 900, false, false, B::GIFT_WISH},
    {"gold short though silver plenty", SHOP_REEL, 0, 5, 900, 1, 1, 4, 5000, false, B::BUTTON_GOLD,
     B::BUTTON_NONE, 5, true, false, B::GIFT_WISH},
    {"silver exactly the price is enough", SHOP_FLOAT, 0, 0, 900, 1, 1, 0, 900, false, B::BUTTON_SILVER,
     B::BUTTON_NONE, 900, false, false, B::GIFT_WISH},
    {"silver one short", SHOP_FLOAT, 0, 0, 900, 1, 1, 0, 899, false, B::BUTTON_SILVER, B::BUTTON_NONE, 900,
     true, false, B::GIFT_WISH},
    {"owned rod not in use: select only", SHOP_ROD, 1, 0, 900, 1, 1, 0, 0, false, B::BUTTON_SELECT,
     B::BUTTON_NONE, 0, false, false, B::GIFT_GIFT},
    {"owned rod in use: nothing", SHOP_ROD, 1, 0, 900, 1, 1, 0, 0, true, B::BUTTON_NONE, B::BUTTON_NONE, 0,
     false, false, B::GIFT_NONE},
    {"two rods in use: can give one", SHOP_ROD, 2, 0, 900, 1, 1, 0, 0, true, B::BUTTON_NONE, B::BUTTON_NONE,
     0, false, false, B::GIFT_GIFT},
    {"owned location: select", SHOP_LOCATION, 1, 0, 900, 1, 1, 0, 0, false, B::BUTTON_SELECT, B::BUTTON_NONE,
     0, false, false, B::GIFT_NONE},
    {"location for sale has no wish", SHOP_LOCATION, 0, 0, 900, 1, 1, 0, 0, false, B::BUTTON_SILVER,
     B::BUTTON_NONE, 900, true, false, B::GIFT_NONE},
    {"owned echo sounder in use", SHOP_ECHO, 1, 3, 0, 1, 1, 0, 0, true, B::BUTTON_NONE, B::BUTTON_NONE, 0,
     false, false, B::GIFT_NONE},
    {"owned boat not in use", SHOP_BOAT, 1, 0, 900, 1, 1, 0, 0, false, B::BUTTON_SELECT, B::BUTTON_NONE, 0,
     false, false, B::GIFT_GIFT},
    {"line in use: buy more, no select", SHOP_LINE, 3, 0, 50, 1, 1, 0, 100, true, B::BUTTON_SILVER,
     B::BUTTON_NONE, 50, false, false, B::GIFT_GIFT},
    {"line owned not in use: buy and select", SHOP_LINE, 1, 0, 50, 1, 1, 0, 100, false, B::BUTTON_SILVER,
     B::BUTTON_SELECT, 50, false, false, B::GIFT_GIFT},
    {"hook owned, short of money: select still offered", SHOP_HOOK, 1, 0, 50, 1, 1, 0, 10, false,
     B::BUTTON_SILVER, B::BUTTON_SELECT, 50, true, false, B::GIFT_GIFT},
    {"bait owned for gold", SHOP_BAIT, 4, 2, 50, 1, 1, 9, 0, false, B::BUTTON_GOLD, B::BUTTON_SELECT, 2,
     false, false, B::GIFT_GIFT},
    {"groundbait in use", SHOP_LURE, 1, 0, 200, 1, 1, 0, 200, true, B::BUTTON_SILVER, B::BUTTON_NONE, 200,
     false, false, B::GIFT_NONE},
    {"book owned: buy, never select", SHOP_BOOK, 1, 0, 300, 1, 1, 0, 300, false, B::BUTTON_SILVER,
     B::BUTTON_NONE, 300, false, false, B::GIFT_NONE},
    {"book not owned", SHOP_BOOK, 0, 4, 0, 1, 1, 0, 0, false, B::BUTTON_GOLD, B::BUTTON_NONE, 4, true, false,
     B::GIFT_NONE},
    {"book past its level range: no buttons, no lock", SHOP_BOOK, 0, 0, 300, 1, 9, 0, 900, false,
     B::BUTTON_NONE, B::BUTTON_NONE, 0, false, false, B::GIFT_NONE},
    {"locked though rich", SHOP_ROD, 0, 5, 900, 4, 3, 100, 10000, false, B::BUTTON_NONE, B::BUTTON_NONE, 0,
     false, true, B::GIFT_NONE},
    {"locked though owned (a gift)", SHOP_LINE, 2, 0, 50, 4, 3, 100, 10000, false, B::BUTTON_NONE,
     B::BUTTON_NONE, 0, false, true, B::GIFT_GIFT},
    {"locked book", SHOP_BOOK, 0, 0, 300, 5, 2, 0, 900, false, B::BUTTON_NONE, B::BUTTON_NONE, 0, false, true,
     B::GIFT_NONE},
};

}  // namespace

TEST(ShopCellData, ButtonsFollowPriceOwnershipUseAndLevel) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        BookRecord book;
        book.idBook = 7;
        // Only books have an upper level. With 6 here, the case with player level 9 is past the
        // range and the other book cases are within it.
        book.fisherLevelMax = 6;
        RodRecord rod;
        rod.idRod = 7;
        // The cast gives both branches the common base type. Without it the two record types have
        // no common type and the expression does not compile. The result is a reference, so the
        // assignments below reach the record itself.
        ProductRecord& record = c.category == SHOP_BOOK ? static_cast<ProductRecord&>(book) : rod;
        record.count = c.count;
        record.priceGold = c.priceGold;
        record.priceSilver = c.priceSilver;
        record.fisherLevel = c.itemLevel;
        // Both records have id 7, so an equipped id of 7 means in use and 3 means another item is.
        const ShopPlayerState player{c.playerLevel, c.gold, c.silver, c.inUse ? 7 : 3};

        const ShopCellData cell = makeShopCellData(record, c.category, 2, false, player);
        EXPECT_EQ(cell.firstButton, c.first);
        EXPECT_EQ(cell.secondButton, c.second);
        EXPECT_EQ(cell.price, c.price);
        EXPECT_EQ(cell.notEnough, c.notEnough);
        EXPECT_EQ(cell.locked, c.locked);
        EXPECT_EQ(cell.selected, c.inUse);
        EXPECT_EQ(shopGiftButton(cell), c.gift);
    }
}

TEST(ShopCellData, CarriesTheRecordsTextsAndPackSize) {
    BaitRecord bait;
    bait.idBait = 30;
    bait.quantity = 15;
    bait.count = 4;
    bait.name = "Corn";
    bait.info = "Sweet.";
    bait.imgFile = "bait_30.png";
    bait.fisherLevel = 2;
    // The player is level 3, has no money and uses bait 30. Level 3 meets the bait's level 2, so
    // the row is not locked.
    const ShopCellData cell = makeShopCellData(bait, SHOP_BAIT, 5, true, {3, 0, 0, 30});
    EXPECT_EQ(cell.id, 30);
    EXPECT_EQ(cell.index, 5);
    EXPECT_EQ(cell.packSize, 15);
    EXPECT_EQ(cell.count, 4);
    EXPECT_EQ(cell.level, 2);
    EXPECT_TRUE(cell.expanded);
    EXPECT_EQ(cell.name, "Corn");
    EXPECT_EQ(cell.description, "Sweet.");
    EXPECT_EQ(cell.picture, "bait_30.png");
}

// Both step functions must agree on one closed ring and must also give a valid category for an
// index outside it.
TEST(ShopCategories, StepThroughARingBothWays) {
    EXPECT_EQ(nextShopList(SHOP_ECHO), SHOP_LOCATION);
    EXPECT_EQ(prevShopList(SHOP_LOCATION), SHOP_ECHO);
    EXPECT_EQ(nextShopList(SHOP_BOAT), SHOP_ROD);
    EXPECT_EQ(prevShopList(SHOP_BOOK), SHOP_LURE);
    // Indexes just outside 0 to 10 are not wrapped to a neighbour: both -1 and 11 lead to the
    // locations.
    EXPECT_EQ(nextShopList(-1), SHOP_LOCATION);
    EXPECT_EQ(prevShopList(11), SHOP_LOCATION);
    // Eleven steps right visit every category once and come back; a step left undoes a step right.
    unsigned seen = 0;
    int category = SHOP_BAIT;
    for (int step = 0; step < kShopCategoryCount; ++step) {
        EXPECT_EQ(prevShopList(nextShopList(category)), category);
        category = nextShopList(category);
        // One bit per category. Eleven steps can fill all eleven bits, 2047 in all, only if no
        // category comes up twice.
        seen |= 1u << category;
    }
    EXPECT_EQ(category, SHOP_BAIT);
    EXPECT_EQ(seen, (1u << kShopCategoryCount) - 1);
}

TEST(ShopCategories, GiftTablesOnlyForTackleThatCanBeGiven) {
    // Indexed by the category's value, with -1 for a category that has no gift table. Reordering
    // the categories means reordering this row.
    const int expected[kShopCategoryCount] = {-1, 2, 8, 7, 3, 5, 4, 1, 6, -1, -1};
    for (int c = 0; c < kShopCategoryCount; ++c) {
        EXPECT_EQ(getTableID_fromShopListID(c), expected[c]) << c;
        // Each entry must name its own index as its category, so the category table has to keep
        // the order of the enum.
        EXPECT_EQ(shopCategory(c)->category, c);
    }
    EXPECT_EQ(getTableID_fromShopListID(11), -1);
    EXPECT_EQ(shopCategory(11), nullptr);
    // Books have no select function, in line with the cases above that never offer to select one.
    EXPECT_EQ(shopCategory(SHOP_BOOK)->select, nullptr);
}

TEST(ShopLayout, RowHeightsAndDescriptionFontSteps) {
    EXPECT_EQ(shopCellHeight(720, SHOP_ROD, false), 180);
    EXPECT_EQ(shopCellHeight(720, SHOP_ROD, true), 360);
    EXPECT_EQ(shopCellHeight(720, SHOP_BAIT, true), 504);
    EXPECT_EQ(shopCellHeight(720, SHOP_LOCATION, true), 684);
    EXPECT_EQ(shopCellHeight(1080, SHOP_BAIT, true), 756);
    // The scale stops falling at 0.5: 240 / 720 would give 120, but the row keeps 360 * 0.5 = 180.
    EXPECT_EQ(shopCellHeight(240, SHOP_ROD, true), 180);
    EXPECT_EQ(shopCellHeight(240, SHOP_LOCATION, true), 441);
    EXPECT_EQ(shopCellWidth(1080), 1026);
    // 200 / 720 is about 0.28 and is raised to 0.5, while 1080 / 720 = 1.5 passes unchanged.
    EXPECT_FLOAT_EQ(shopTextScale(200), 0.5f);
    EXPECT_FLOAT_EQ(shopTextScale(1080), 1.5f);

    // Pairs on both sides of each limit. The first step begins at 900 itself, the later ones one
    // byte after 1200, 1400 and 1600.
    const std::pair<std::size_t, int> steps[] = {{0, 28},    {899, 28},  {900, 26},  {1000, 26}, {1200, 26},
                                                 {1201, 24}, {1400, 24}, {1401, 22}, {1600, 22}, {1601, 20}};
    for (const auto& [bytes, factor] : steps) {
        EXPECT_EQ(shopDescriptionFontFactor(bytes), factor) << bytes;
    }
}
