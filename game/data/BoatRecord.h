#pragma once

#include <string>

#include "game/data/ProductRecord.h"

/// A boat: the heaviest fish that can be landed from it and its big picture.
class BoatRecord : public ProductRecord {
  public:
    int getId() const override { return idBoat; }

    int idBoat = 0;
    /// Heaviest fish in grams.
    int weightMax = 0;
    /// Picture of the boat seen from above at the bottom of the fishing screen.
    std::string imgBigFile;
};
