#pragma once

#include <string>

#include "game/data/ProductRecord.h"

/// A fishing line and its weight range.
class LineRecord : public ProductRecord {
  public:
    int getId() const override { return idLine; }

    int idLine = 0;
    /// Heaviest fish in grams.
    int weightMax = 0;
    /// Lightest fish in grams the line is meant for.
    int weightMin = 0;
};
