/*
 * Works out how heavy a fish a set of tackle survives and how many species of a location would
 * break it, then words the result for a shop row. Limits come from the equipped items, optionally
 * with one link swapped by withRigItem. The weakest of the four decides, and readRig holds it
 * against the top weights from locationMaxWeights. rigReadoutText puts the numbers into a language
 * string. Nothing is kept between calls.
 */
#include "game/shop/RigReadout.h"

#include <algorithm>
#include <cstdio>

#include "game/data/TackleBreak.h"
#include "game/shell/Lang.h"

namespace {

constexpr int kTextSomeBreak = 240;
constexpr int kTextNoneBreak = 241;
constexpr int kTextKilogram = 32;
constexpr int kTextGram = 33;

// The search resumes behind the inserted text, so a `to` that contains `from` is not expanded
// again. `from` must not be empty, as it would match at each position and the loop would never
// end.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

bool isRigCategory(int category) {
    return category == SHOP_ROD || category == SHOP_REEL || category == SHOP_LINE || category == SHOP_HOOK;
}

RigLimits equippedRigLimits(DataModel& data) {
    RigLimits limits;
    HookRecord hook;
    LineRecord line;
    ReelRecord reel;
    RodRecord rod;
    // A result of 0 or less leaves the link at its default 0, so weakestRigLimit cannot then
    // exceed 0.
    if (data.getCurrentHook(hook) > 0) {
        limits.hook = hook.weightMax;
    }
    if (data.getCurrentLine(line) > 0) {
        limits.line = line.weightMax;
    }
    if (data.getCurrentReel(reel) > 0) {
        limits.reel = reel.weightMax;
    }
    if (data.getCurrentRod(rod) > 0) {
        limits.rod = rod.weightMax;
    }
    return limits;
}

// The record's dynamic type decides, so no category has to be passed along with it.
int rigItemLimit(const ProductRecord& record) {
    if (const auto* rod = dynamic_cast<const RodRecord*>(&record)) {
        return rod->weightMax;
    }
    if (const auto* reel = dynamic_cast<const ReelRecord*>(&record)) {
        return reel->weightMax;
    }
    if (const auto* line = dynamic_cast<const LineRecord*>(&record)) {
        return line->weightMax;
    }
    if (const auto* hook = dynamic_cast<const HookRecord*>(&record)) {
        return hook->weightMax;
    }
    return 0;
}

RigLimits withRigItem(RigLimits limits, eShopList category, int limit) {
    switch (category) {
        case SHOP_ROD:
            limits.rod = limit;
            break;
        case SHOP_REEL:
            limits.reel = limit;
            break;
        case SHOP_LINE:
            limits.line = limit;
            break;
        case SHOP_HOOK:
            limits.hook = limit;
            break;
        default:
            break;
    }
    return limits;
}

int weakestRigLimit(const RigLimits& limits) {
    return std::min({limits.hook, limits.line, limits.reel, limits.rod});
}

std::vector<int> locationMaxWeights(DataModel& data, int idLoc) {
    std::vector<int> weights;
    const ListRecords fish = data.getListFishInLocation(idLoc);
    for (std::size_t i = 0; i < fish.size(); ++i) {
        if (const auto* record = fish.getAs<FishRecord>(i)) {
            // Multiplying before dividing keeps the grams: 1250 at 50 % gives 625, while 1250 /
            // 100 * 50 would give 600.
            weights.push_back(record->weightMax * record->weightMaxPercent / 100);
        }
    }
    return weights;
}

RigReadout readRig(const RigLimits& limits, const std::vector<int>& maxWeights) {
    RigReadout readout;
    const int weakest = weakestRigLimit(limits);
    readout.holdsGrams = heaviestHeld(weakest);
    // An empty list gives 0 species and 0 breakers, which rigReadoutText words as nothing breaking
    // the rig.
    readout.species = static_cast<int>(maxWeights.size());
    readout.breakers =
        static_cast<int>(std::count_if(maxWeights.begin(), maxWeights.end(), [weakest](int grams) {
            return breaksTackle(static_cast<double>(grams), weakest);
        }));
    return readout;
}

std::string rigWeightText(int grams) {
    if (grams < 1000) {
        return std::to_string(std::max(grams, 0)) + " " + Lang::getStrUtf8(kTextGram);
    }
    char number[32];
    // Both integer divisions cut off: 4290 gives 4 and 290 / 100 = 2, so "4.2".
    std::snprintf(number, sizeof number, "%d.%d", grams / 1000, grams % 1000 / 100);
    return std::string(number) + " " + Lang::getStrUtf8(kTextKilogram);
}

std::string rigReadoutText(const RigReadout& readout) {
    std::string text = Lang::getStrUtf8(readout.breakers > 0 ? kTextSomeBreak : kTextNoneBreak);
    replaceAll(text, "%1", rigWeightText(readout.holdsGrams));
    replaceAll(text, "%2", std::to_string(readout.breakers));
    replaceAll(text, "%3", std::to_string(readout.species));
    return text;
}
