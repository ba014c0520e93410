#pragma once

#include <string>

#include "game/data/ProductRecord.h"

/// A float and its weight range.
class FloatRecord : public ProductRecord {
  public:
    int getId() const override { return idFloat; }

    int idFloat = 0;
    /// Heaviest fish in grams.
    int weightMax = 0;
    /// Lightest fish in grams.
    int weightMin = 0;
};
