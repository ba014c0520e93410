#pragma once

#include "game/data/ProductRecord.h"

/// A book: bought once per level range, it gives experience.
class BookRecord : public ProductRecord {
  public:
    int getId() const override { return idBook; }
    int getCountBuy() const override { return 1; }
    /// A book can be bought only from FISHER_LEVEL up to FISHER_LEVEL_MAX.
    bool checkFisherLevel(int level) const override {
        return fisherLevel <= level && level <= fisherLevelMax;
    }

    int idBook = 0;
    int priceGoldTime = 0;
    /// Highest player level that may buy the book.
    int fisherLevelMax = 0;
    int timeWait = 0;
    /// Experience points the book gives.
    int experience = 0;
};
