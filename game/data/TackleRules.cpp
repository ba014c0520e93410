/*
 * Keeps one constant row of behaviour per tackle kind and hands it out by index. Each row pairs
 * plain settings with two function pointers made from the same record type, so a caller holding
 * just a TackleKind can create a record and fill it from a query without naming its class. The
 * rows must stand in enum order, since the lookup does no search.
 */
#include "game/data/TackleRules.h"

#include <cassert>

#include "game/data/RecordColumns.h"

namespace {

template <class R>
std::unique_ptr<ProductRecord> make() {
    return std::make_unique<R>();
}

// The cast guards the fill: a record of another kind gives false before fillRecord, whose overload
// is picked by R, can write to it.
template <class R>
bool fillAs(const SqlQuery& query, ProductRecord& record) {
    auto* typed = dynamic_cast<R*>(&record);
    if (typed == nullptr) {
        return false;
    }
    fillRecord(query, *typed);
    return true;
}

template <class R>
constexpr TackleRules rules(TackleKind kind, int FisherRecord::*current, Purchase purchase,
                            FishNames fishNames = FishNames::NONE, const char* fixedPicture = nullptr,
                            bool restartsSounder = false) {
    return {kind, current, purchase, fishNames, fixedPicture, restartsSounder, make<R>, fillAs<R>};
}

const TackleRules kRules[] = {
    rules<RodRecord>(TACKLE_ROD, &FisherRecord::idRod, Purchase::ITEM),
    rules<ReelRecord>(TACKLE_REEL, &FisherRecord::idReel, Purchase::ITEM),
    rules<LineRecord>(TACKLE_LINE, &FisherRecord::idLine, Purchase::CONSUMABLE),
    rules<HookRecord>(TACKLE_HOOK, &FisherRecord::idHook, Purchase::CONSUMABLE),
    rules<FloatRecord>(TACKLE_FLOAT, &FisherRecord::idFloat, Purchase::ITEM),
    rules<BaitRecord>(TACKLE_BAIT, &FisherRecord::idBait, Purchase::CONSUMABLE, FishNames::TAKING_THE_BAIT),
    rules<LureRecord>(TACKLE_LURE, &FisherRecord::idLure, Purchase::CONSUMABLE),
    rules<BoatRecord>(TACKLE_BOAT, &FisherRecord::idBoat, Purchase::ITEM),
    rules<EchoRecord>(TACKLE_ECHO, &FisherRecord::idEcho, Purchase::ONCE, FishNames::NONE, "echo1.png", true),
    rules<LocationRecord>(TACKLE_LOCATION, &FisherRecord::idLoc, Purchase::ONCE, FishNames::LIVING_THERE),
    rules<BookRecord>(TACKLE_BOOK, nullptr, Purchase::BOOK),
};

// This stops a build with a missing row; two swapped rows pass here and are caught by the assert
// in tackleRules, in debug builds.
static_assert(sizeof kRules / sizeof kRules[0] == sizeof kTackleTables / sizeof kTackleTables[0],
              "one rules row per tackle kind");

}  // namespace

const TackleRules& tackleRules(TackleKind kind) {
    assert(kRules[kind].kind == kind && "tackle rules out of kind order");
    return kRules[kind];
}
