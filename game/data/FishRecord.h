#pragma once

#include <string>

#include "game/data/RecordData.h"

/// A fish species of the catalogue, and once chosen to bite, the specimen: WEIGHT, SIZE and ID_BAIT are
/// set by DataModel::biteFish. Copyable: the bite selection sorts and copies fish.
class FishRecord : public RecordData {
  public:
    int idFish = 0;
    std::string name;
    std::string info;
    std::string imgFile;
    /// Weight range of the species in grams.
    int weightMin = 0;
    int weightMax = 0;
    /// Length range of the species in the unit of the SIZE columns.
    int sizeMin = 0;
    int sizeMax = 0;
    /// How lively the float twitches.
    int activity = 0;
    /// Not read from the catalogue; always 0.
    int reserved = 0;
    /// How hard the fish pulls in the fight.
    double aggressive = 1.0;
    /// Lowest player level at which the species bites.
    int fisherLevel = 0;
    /// Silver paid for a specimen of the maximum weight.
    int priceSilver = 0;
    /// Share of the location's population (1.0 = 100 entries in the draw pool).
    double occurrence = 0.0;
    /// Percent of WEIGHT_MAX reached at this location.
    int weightMaxPercent = 100;
    /// Weight in grams of the specimen that bites.
    int weight = 0;
    /// Length of the specimen that bites.
    int size = 0;
    /// The bait the specimen was caught with.
    int idBait = 0;
};
