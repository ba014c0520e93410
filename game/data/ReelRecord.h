#pragma once

#include <string>

#include "game/data/ProductRecord.h"

/// A reel and the heaviest fish it holds.
class ReelRecord : public ProductRecord {
  public:
    int getId() const override { return idReel; }

    int idReel = 0;
    /// Heaviest fish in grams.
    int weightMax = 0;
};
