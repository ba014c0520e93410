#pragma once

#include <string>

#include "game/data/ProductRecord.h"

/// A bait: how many come in one pack and whether it is a spinning bait.
class BaitRecord : public ProductRecord {
  public:
    int getId() const override { return idBait; }
    /// One purchase gives a pack of QUANTITY baits.
    int getCountBuy() const override { return quantity; }
    int idBait = 0;
    /// Baits in one pack.
    int quantity = 0;
    /// True for a spinning bait.
    bool spinning = false;
};
