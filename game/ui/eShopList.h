#pragma once

/// The categories of the tackle shop, by the numbers the menus pass.
enum eShopList : int {
    SHOP_LOCATION = 0,
    SHOP_BOAT = 1,
    SHOP_ROD = 2,
    SHOP_REEL = 3,
    SHOP_FLOAT = 4,
    SHOP_LINE = 5,
    SHOP_HOOK = 6,
    SHOP_BAIT = 7,
    SHOP_LURE = 8,
    SHOP_BOOK = 9,
    SHOP_ECHO = 10,
};
