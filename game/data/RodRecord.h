#pragma once

#include <string>

#include "game/data/ProductRecord.h"

/// A rod: the heaviest fish it holds and whether it casts spinning baits.
class RodRecord : public ProductRecord {
  public:
    int getId() const override { return idRod; }

    int idRod = 0;
    /// True for a spinning rod.
    bool spinning = false;
    /// Heaviest fish in grams the rod holds.
    int weightMax = 0;
};
