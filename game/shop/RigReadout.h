#pragma once

#include <string>
#include <vector>

#include "game/data/DataModel.h"
#include "game/data/ProductRecord.h"
#include "game/ui/eShopList.h"

/// WEIGHT_MAX in grams of the four links a fish can break at the strike; 0 for a link not equipped,
/// which any fish breaks.
struct RigLimits {
    int hook = 0;
    int line = 0;
    int reel = 0;
    int rod = 0;
};

/// What a rig holds at the current location.
struct RigReadout {
    /// The heaviest fish the weakest link survives at the strike, grams.
    int holdsGrams = 0;
    /// Species of the location that grow heavy enough there to break it.
    int breakers = 0;
    /// Species living at the location.
    int species = 0;
};

/// True for rods, reels, lines and hooks: the shop rows that show a read-out.
bool isRigCategory(int category);
/// The equipped links' limits, read as the fishing scene reads them for the fight (an item whose
/// equipped id has no owned row counts as missing).
RigLimits equippedRigLimits(DataModel& data);
/// WEIGHT_MAX of a rod, reel, line or hook record; 0 for any other record.
int rigItemLimit(const ProductRecord& record);
/// `limits` with `limit` in place of the link of `category` (unchanged for other categories).
RigLimits withRigItem(RigLimits limits, eShopList category, int limit);
/// The smallest of the four limits.
int weakestRigLimit(const RigLimits& limits);
/// The heaviest each species of location `idLoc` grows there, grams (its WEIGHT_MAX scaled by the
/// location's WEIGHT_MAX_PERCENT, the top of the bite's weight draw).
std::vector<int> locationMaxWeights(DataModel& data, int idLoc);
/// What `limits` hold against fish whose heaviest weights are `maxWeights`.
RigReadout readRig(const RigLimits& limits, const std::vector<int>& maxWeights);
/// "950 g" below a kilogram, else kilograms to one decimal rounded down ("4.2 kg"), with the language's
/// units.
std::string rigWeightText(int grams);
/// The row's sentence (language strings 240 and 241 with %1 the weight, %2 the breakers, %3 the
/// species).
std::string rigReadoutText(const RigReadout& readout);
