#pragma once

#include "game/data/DataModel.h"
#include "game/services/GooglePlayGameServices.h"
#include "game/ui/eShopList.h"

/// Everything the shop does differently per category, as one row: the list it shows, its title, the
/// equipped item, and the data operations that buy and equip its items. A table instead of eleven
/// near-identical branches.
struct ShopCategory {
    eShopList category;
    /// Language string of the header title.
    int titleId;
    /// The items with the player's ownership joined in (records of the kind's type).
    ListRecords (DataModel::*list)();
    /// Buys one purchase of item `id` paying in gold (true) or silver.
    bool (DataModel::*buy)(int id, bool gold);
    /// Equips item `id`; null for books, which are read at once and never equipped.
    bool (DataModel::*select)(int id);
    /// The equipped id in the profile; null for books (no current book).
    int FisherRecord::*current;
    /// The gift table of the game services; TABLE_NONE where items cannot be given.
    eTableID giftTable;
};

/// Number of shop categories (locations to echo sounders).
inline constexpr int kShopCategoryCount = 11;

/// The row of `category`, or null outside 0..10.
const ShopCategory* shopCategory(int category);
/// The next category in the ring (echo sounders wrap to locations); locations for a value outside 0..10.
eShopList nextShopList(int category);
/// The previous category in the ring (locations wrap to echo sounders); locations outside 0..10.
eShopList prevShopList(int category);
/// True for lines, hooks, baits, groundbait and books: kinds of which more can be bought while one is owned.
bool isBuyableWhileOwned(int category);
/// The gift table of `category` (boat 2, rod 8, reel 7, float 3, line 5, hook 4, bait 1, lure 6), -1 for
/// every other category.
int getTableID_fromShopListID(int category);
