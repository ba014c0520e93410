#pragma once

#include <string>

#include "game/data/RecordData.h"

/// A shop item: tackle, a location or a book, with the player's ownership joined in.
class ProductRecord : public RecordData {
  public:
    /// The kind's own id (ID_ROD, ID_HOOK, ...); -1 for a plain product.
    virtual int getId() const { return -1; }
    /// How many units one purchase gives.
    virtual int getCountBuy() const { return 1; }
    /// True when a player of `level` may buy or use the item.
    virtual bool checkFisherLevel(int level) const { return level >= fisherLevel; }

    std::string name;
    /// Description; the catalogue's text with the fish or weight lines appended.
    std::string info;
    /// "Min. weight ... / max. weight ..." line of tackle that has weight limits; empty otherwise.
    std::string weightInfo;
    /// Picture name; empty when the row had no IMG_FILE column.
    std::string imgFile;
    /// Lowest player level that may buy or use the item.
    int fisherLevel = 0;
    int priceGold = 0;
    int priceSilver = 0;
    /// How many the player owns (0 when not owned).
    int count = 0;
    /// The ownership row's STATE.
    int state = 0;
};
