#pragma once

#include <cstddef>
#include <string>

#include "game/data/ProductRecord.h"
#include "game/ui/eShopList.h"

/// What one row of the shop shows, filled from a catalogue record and the player's state; a plain value
/// copied into the row, which never changes after it is built.
struct ShopCellData {
    /// Kinds of the row's two buttons.
    enum eShopButton { BUTTON_NONE = -1, BUTTON_GOLD = 0, BUTTON_SILVER = 1, BUTTON_SELECT = 2 };
    /// The small round button under the picture (boats to groundbait only).
    enum eGiftButton { GIFT_NONE, GIFT_GIFT, GIFT_WISH };

    /// The item's own id (ID_ROD, ID_BAIT, ...).
    int id = 0;
    eShopList category = SHOP_LOCATION;
    /// Row index in the list.
    int index = 0;
    /// How many the player owns.
    int count = 0;
    /// Units one purchase gives.
    int packSize = 1;
    /// The item is the category's equipped one.
    bool selected = false;
    /// This row is the expanded one (taller, with the description).
    bool expanded = false;
    /// Player level the item needs.
    int level = 0;
    std::string name;
    std::string description;
    /// A further line of the record (the weight range of tackle), carried but not shown.
    std::string spare;
    /// Picture file of the item.
    std::string picture;
    /// Price on the buy button, in the button's currency; 0 when there is no buy button.
    int price = 0;
    eShopButton firstButton = BUTTON_NONE;
    eShopButton secondButton = BUTTON_NONE;
    /// The player's money of the buy button's currency is below the price: the button is dimmed and does
    /// nothing.
    bool notEnough = false;
    /// The player's level is below the item's: no buttons, the level needed and a dark picture.
    bool locked = false;
    /// For an expanded rod, reel, line or hook: what the rig would hold with this item in it; empty
    /// otherwise.
    std::string rigReadout;
};

/// The player's side of a row: level, money and the category's equipped item, as read when the list loads.
struct ShopPlayerState {
    int level = 1;
    int gold = 0;
    int silver = 0;
    /// Equipped id of the category; -1 for none (books).
    int currentId = -1;
};

/// The row of `record` in `category`: the button rules of the shop. A locked item (checkFisherLevel
/// fails) gets no buttons. Otherwise the price is the gold price when it is set, else the silver price;
/// an item not owned offers that purchase; an owned one offers to equip it (none while it is equipped),
/// and lines, hooks, baits, groundbait and books also offer to buy more first (books are never
/// equipped).
ShopCellData makeShopCellData(const ProductRecord& record, eShopList category, int index, bool expanded,
                              const ShopPlayerState& player);

/// The gift or wish button of a row: boats to groundbait only; a gift when the player can spare one (two
/// owned of the equipped item, one of another), a wish for an unlocked item the player lacks.
ShopCellData::eGiftButton shopGiftButton(const ShopCellData& cell);

/// The shop's text scale for a window `width` points wide: width / 720, at least 0.5.
float shopTextScale(float width);
/// Height in points of a row for a window `width` points wide: a quarter of the width collapsed; expanded
/// half of it (three quarters on tiny screens), 1.4 times more for baits and 1.9 times for locations,
/// whose descriptions list their fish. Whole points.
float shopCellHeight(float width, int category, bool expanded);
/// Width in points of every row: 95 % of the window, whole points.
float shopCellWidth(float width);
/// The description's font size in units of the text scale for a text of `bytes` bytes: 28 up to 899,
/// then 26, 24, 22 and 20 as it grows past 1200, 1400 and 1600.
int shopDescriptionFontFactor(std::size_t bytes);
/// The content offset of a top-down table after a row was expanded or collapsed, chosen so that the touched
/// row's top edge stays where it was on screen. `rowTop` is the distance of that row's top edge from the
/// top of the content, `contentHeight` the content's height, before and after the change; the result is
/// limited to the offsets a view of `viewHeight` can rest at.
float shopOffsetKeepingRow(float offset, float oldRowTop, float oldContentHeight, float newRowTop,
                           float newContentHeight, float viewHeight);
/// The content offset of a top-down table that shows a row fully, moving as little as it can from `offset`:
/// the row (`rowTop` from the content's top, `rowHeight` high) with `margin` more above its top edge for
/// what stands over the row (the focus float). A row taller than the view shows its top. Limited to the
/// offsets a view of `viewHeight` over content `contentHeight` high can rest at.
float shopOffsetShowingRow(float offset, float rowTop, float rowHeight, float margin, float contentHeight,
                           float viewHeight);
