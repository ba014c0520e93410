/*
 * Answers what the shop does for a category from a constant table, and steps round the ring of
 * categories both ways. A row carries member pointers into DataModel and FisherRecord, so one
 * piece of calling code can serve different kinds. Values outside the ring are caught by inRing
 * before the table is indexed.
 */
#include "game/shop/ShopCategory.h"

namespace {

// Rows are found by index, so each must stand at the position of its category's value. Code that
// uses `select` or `current` has to check for null first, because of the books row.
constexpr ShopCategory kShopCategories[kShopCategoryCount] = {
    {SHOP_LOCATION, 15, &DataModel::getListLocation, &DataModel::buyLocation, &DataModel::selectLocation,
     &FisherRecord::idLoc, TABLE_NONE},
    {SHOP_BOAT, 14, &DataModel::getListBoat, &DataModel::buyBoat, &DataModel::selectBoat,
     &FisherRecord::idBoat, TABLE_BOAT},
    {SHOP_ROD, 12, &DataModel::getListRod, &DataModel::buyRod, &DataModel::selectRod, &FisherRecord::idRod,
     TABLE_ROD},
    {SHOP_REEL, 11, &DataModel::getListReel, &DataModel::buyReel, &DataModel::selectReel,
     &FisherRecord::idReel, TABLE_REEL},
    {SHOP_FLOAT, 10, &DataModel::getListFloat, &DataModel::buyFloat, &DataModel::selectFloat,
     &FisherRecord::idFloat, TABLE_FLOAT},
    {SHOP_LINE, 9, &DataModel::getListLine, &DataModel::buyLine, &DataModel::selectLine,
     &FisherRecord::idLine, TABLE_LINE},
    {SHOP_HOOK, 8, &DataModel::getListHook, &DataModel::buyHook, &DataModel::selectHook,
     &FisherRecord::idHook, TABLE_HOOK},
    {SHOP_BAIT, 7, &DataModel::getListBait, &DataModel::buyBait, &DataModel::selectBait,
     &FisherRecord::idBait, TABLE_BAIT},
    {SHOP_LURE, 13, &DataModel::getListLure, &DataModel::buyLure, &DataModel::selectLure,
     &FisherRecord::idLure, TABLE_LURE},
    {SHOP_BOOK, 16, &DataModel::getListBook, &DataModel::buyBook, nullptr, nullptr, TABLE_NONE},
    {SHOP_ECHO, 207, &DataModel::getListEcho, &DataModel::buyEcho, &DataModel::selectEcho,
     &FisherRecord::idEcho, TABLE_NONE},
};

bool inRing(int category) {
    return category >= 0 && category < kShopCategoryCount;
}

}  // namespace

const ShopCategory* shopCategory(int category) {
    return inRing(category) ? &kShopCategories[category] : nullptr;
}

eShopList nextShopList(int category) {
    return inRing(category) ? static_cast<eShopList>((category + 1) % kShopCategoryCount) : SHOP_LOCATION;
}

eShopList prevShopList(int category) {
    // Adding the count first keeps the operand from going negative: 0 gives (0 + 11 - 1) % 11 =
    // 10, whereas -1 % 11 is -1.
    return inRing(category) ? static_cast<eShopList>((category + kShopCategoryCount - 1) % kShopCategoryCount)
                            : SHOP_LOCATION;
}

bool isBuyableWhileOwned(int category) {
    // Depends on the enum order: a kind inserted between lines and books becomes buyable while
    // owned.
    return category >= SHOP_LINE && category <= SHOP_BOOK;
}

int getTableID_fromShopListID(int category) {
    const ShopCategory* row = shopCategory(category);
    return row != nullptr && row->giftTable != TABLE_NONE ? static_cast<int>(row->giftTable) : -1;
}
