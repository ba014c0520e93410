#pragma once

#include <string>

#include "game/data/RecordData.h"

/// One row of the best-catch list: a species and, when it was caught, its heaviest specimen.
class BestFishRecord : public RecordData {
  public:
    /// Catch log entry; 0 for a species never caught.
    int idLog = 0;
    int idFish = 0;
    std::string fishName;
    std::string fishImgFile;
    /// The stored date text read as an integer.
    int date = 0;
    int idLoc = 0;
    std::string locName;
    std::string locIcon;
    std::string baitIcon;
    std::string baitName;
    /// Weight (grams) and length of the best specimen; 0 when never caught.
    int weightCatched = 0;
    int lengthCatched = 0;
    /// The species' ranges.
    int sizeMax = 0;
    int weightMax = 0;
    int sizeMin = 0;
    int weightMin = 0;
};
