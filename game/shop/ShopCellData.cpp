/*
 * Turns a catalogue record and the player's state into the values of one shop row, and does the
 * arithmetic for row sizes, font sizes and scroll offsets. makeShopCellData settles the main
 * buttons, and shopGiftButton later reads the finished row. The two offset functions measure
 * upwards from the bottom of the view, so the lowest offset shows the start of the list and 0 its
 * end.
 */
#include "game/shop/ShopCellData.h"

#include <algorithm>

#include "game/shop/ShopCategory.h"

ShopCellData makeShopCellData(const ProductRecord& record, eShopList category, int index, bool expanded,
                              const ShopPlayerState& player) {
    ShopCellData cell;
    cell.id = record.getId();
    cell.category = category;
    cell.index = index;
    cell.count = record.count;
    cell.packSize = record.getCountBuy();
    cell.selected = cell.id == player.currentId;
    cell.expanded = expanded;
    cell.level = record.fisherLevel;
    cell.name = record.name;
    cell.description = record.info;
    cell.spare = record.weightInfo;
    cell.picture = record.imgFile;
    cell.locked = player.level < record.fisherLevel;
    // Leaving here keeps the defaults: no buttons, price 0 and notEnough false.
    if (!record.checkFisherLevel(player.level)) {
        return cell;
    }

    // Gold first: an item with a gold price is sold for gold only, whatever its silver price.
    const bool gold = record.priceGold != 0;
    const ShopCellData::eShopButton buyKind = gold ? ShopCellData::BUTTON_GOLD : ShopCellData::BUTTON_SILVER;
    const int price = gold ? record.priceGold : record.priceSilver;
    const int money = gold ? player.gold : player.silver;
    cell.notEnough = money < price;

    const ShopCellData::eShopButton select =
        cell.selected ? ShopCellData::BUTTON_NONE : ShopCellData::BUTTON_SELECT;
    if (record.count < 1) {
        cell.firstButton = buyKind;
        cell.price = price;
    } else if (!isBuyableWhileOwned(category)) {
        cell.firstButton = select;
        // The shortage worked out above belongs to a buy button, and this row has none.
        cell.notEnough = false;
    } else {
        // With three unequipped hooks owned, the row offers to buy first and to equip second.
        cell.firstButton = buyKind;
        cell.price = price;
        cell.secondButton = category == SHOP_BOOK ? ShopCellData::BUTTON_NONE : select;
    }
    return cell;
}

ShopCellData::eGiftButton shopGiftButton(const ShopCellData& cell) {
    // Relies on the enum order from boats to groundbait.
    if (cell.category < SHOP_BOAT || cell.category > SHOP_LURE) {
        return ShopCellData::GIFT_NONE;
    }
    if ((cell.selected && cell.count >= 2) || (!cell.selected && cell.count >= 1)) {
        return ShopCellData::GIFT_GIFT;
    }
    if (!cell.selected && cell.count < 1 && !cell.locked) {
        return ShopCellData::GIFT_WISH;
    }
    return ShopCellData::GIFT_NONE;
}

float shopTextScale(float width) {
    return std::max(width / 720.0f, 0.5f);
}

float shopCellWidth(float width) {
    return static_cast<float>(static_cast<int>(0.95f * width));
}

float shopCellHeight(float width, int category, bool expanded) {
    const bool tiny = width <= 240.0f;
    if (!expanded) {
        return static_cast<float>(static_cast<int>(width * 0.25f));
    }
    int height = static_cast<int>(width * (tiny ? 0.75f : 0.5f));
    if (category == SHOP_BAIT) {
        // The height is cut to whole points before and after this factor: a width of 333 gives
        // 166, then 232 for baits.
        height = static_cast<int>(static_cast<float>(height) * (tiny ? 1.9f : 1.4f));
    } else if (category == SHOP_LOCATION) {
        height = static_cast<int>(static_cast<float>(height) * (tiny ? 2.45f : 1.9f));
    }
    return static_cast<float>(height);
}

// Counts bytes, not characters, so UTF-8 text outside ASCII reaches the smaller sizes with fewer
// letters.
int shopDescriptionFontFactor(std::size_t bytes) {
    if (bytes < 900) {
        return 28;
    }
    if (bytes <= 1200) {
        return 26;
    }
    if (bytes <= 1400) {
        return 24;
    }
    if (bytes <= 1600) {
        return 22;
    }
    return 20;
}

float shopOffsetKeepingRow(float offset, float oldRowTop, float oldContentHeight, float newRowTop,
                           float newContentHeight, float viewHeight) {
    // The row's top sits at offset + contentHeight - rowTop in the view.
    const float kept = offset + (oldContentHeight - oldRowTop) - (newContentHeight - newRowTop);
    const float lowest = viewHeight - newContentHeight;
    // Content shorter than the view makes `lowest` positive. The max then lifts the upper limit to
    // it, which keeps the clamp's bounds in order and pins the list to the top: view 500 and
    // content 300 allow only 200.
    return std::clamp(kept, lowest, std::max(0.0f, lowest));
}

float shopOffsetShowingRow(float offset, float rowTop, float rowHeight, float margin, float contentHeight,
                           float viewHeight) {
    // The row's top edge sits at offset + contentHeight - rowTop in the view, its bottom edge rowHeight
    // lower.
    float shown = offset;
    if (shown + contentHeight - rowTop - rowHeight < 0.0f) {
        shown = rowTop + rowHeight - contentHeight;
    }
    // Tested after the bottom edge so that it wins when both cannot be met, as for a row taller
    // than the view.
    if (shown + contentHeight - rowTop + margin > viewHeight) {
        shown = viewHeight - margin - contentHeight + rowTop;
    }
    const float lowest = viewHeight - contentHeight;
    return std::clamp(shown, lowest, std::max(0.0f, lowest));
}
