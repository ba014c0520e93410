/*
 * Picks the next item worth buying with silver, from the current player's record and the fish of
 * the water, and remembers how earlier picks went. The search tries a later water, a hook that
 * lets fish here bite, a bait they take and then stronger tackle, and the first hit wins. Waters
 * and tackle are paid from a budget with bait money held back, while the hook and bait that get
 * fish biting may use all the silver. An item reported as not bought is left out of later picks.
 */
#include "app/AutoplayUpgrades.h"

#include <algorithm>
#include <limits>
#include <set>
#include <string>

#include "game/data/BaitRecord.h"
#include "game/data/DataModel.h"
#include "game/data/HookRecord.h"
#include "game/shop/RigReadout.h"
#include "game/shop/ShopCategory.h"

namespace app {

namespace {

// Packs of the bait in use kept back when waters and tackle are bought.
constexpr int kReservePacks = 2;
// The tackle worth making stronger, in the order a person would see to it.
constexpr eShopList kTackleOrder[] = {SHOP_ROD, SHOP_REEL, SHOP_LINE, SHOP_HOOK};

// True when `record` is sold for silver and open at `level`.
bool forSilverAt(const ProductRecord& record, int level) {
    return record.priceGold == 0 && record.priceSilver > 0 && record.checkFisherLevel(level);
}

// The items of `category` with the player's ownership; owned by the caller.
ListRecords itemsOf(DataModel& data, eShopList category) {
    // A category without a shop row gives an empty list, so the callers' loops simply find
    // nothing.
    const ShopCategory* row = shopCategory(category);
    return row != nullptr ? (data.*row->list)() : ListRecords();
}

// The result comes out of `items`, so the list has to stay alive for as long as the record is
// used, as it does in nextTackle.
const ProductRecord* findItem(const ListRecords& items, int id) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (const auto* record = items.getAs<ProductRecord>(i); record != nullptr && record->getId() == id) {
            return record;
        }
    }
    return nullptr;
}

// Baits that a fish of the player's water takes and bites on: open at the player's level and heavy enough
// for the hook in use, as the bite's own choice of fish has it.
std::set<int> baitsBitingHere(DataModel& data) {
    // The player is dereferenced unchecked here and in the functions below; next tests for null
    // before it calls them. The set comes back empty when no fish matches, and also when the
    // hook's id has no row in HOOK, because the join then yields nothing. With a hook minimum of
    // 500, a fish that grows to 400 adds no baits, while one that grows to 600 adds all of its
    // own.
    const FisherRecord& fisher = *data.getCurrentFisher();
    std::set<int> baits;
    for (SqlQuery query = data.getDatabase().execQuery(SqlDatabase::format(
             "select distinct FISH_BAIT.ID_BAIT from POPULATION, FISH, FISH_BAIT, HOOK where "
             "POPULATION.ID_LOC = %d and FISH.ID_FISH = POPULATION.ID_FISH and FISH.FISHER_LEVEL <= %d and "
             "FISH_BAIT.ID_FISH = FISH.ID_FISH and HOOK.ID_HOOK = %d and FISH.WEIGHT_MAX >= HOOK.WEIGHT_MIN;",
             fisher.idLoc, fisher.idFisherLevel, fisher.idHook));
         !query.eof(); query.nextRow()) {
        baits.insert(query.getIntField(0));
    }
    return baits;
}

}  // namespace

const char* AutoplayUpgrades::categoryName(eShopList category) {
    switch (category) {
        case SHOP_LOCATION:
            return "water";
        case SHOP_ROD:
            return "rod";
        case SHOP_REEL:
            return "reel";
        case SHOP_LINE:
            return "line";
        case SHOP_HOOK:
            return "hook";
        case SHOP_BAIT:
            return "bait";
        default:
            return "item";
    }
}

// Prices the reserve by the bait in use if that sells for silver, else by the cheapest silver bait
// open at the player's level. A bait at 30 silver keeps back 2 * 30 = 60; with no such bait the
// reserve is 0.
int AutoplayUpgrades::baitReserve(DataModel& data) {
    BaitRecord inUse;
    if (data.getCurrentBait(inUse) > 0 && inUse.priceGold == 0 && inUse.priceSilver > 0) {
        return kReservePacks * inUse.priceSilver;
    }
    const int level = data.getCurrentFisher()->idFisherLevel;
    const ListRecords baits = itemsOf(data, SHOP_BAIT);
    // Zero stands for "none found yet", which is unambiguous because forSilverAt lets through only
    // prices above zero.
    int cheapest = 0;
    for (std::size_t i = 0; i < baits.size(); ++i) {
        const auto* bait = baits.getAs<ProductRecord>(i);
        if (bait != nullptr && forSilverAt(*bait, level) && (cheapest == 0 || bait->priceSilver < cheapest)) {
            cheapest = bait->priceSilver;
        }
    }
    return kReservePacks * cheapest;
}

// Gives the smallest top weight among the fish open here, narrowed to takers of `idBait` when one
// is given, or -1 when there are none. Fish with top weights 300, 800 and 2000 give 300, so a hook
// whose minimum is at most 300 suits all three.
int AutoplayUpgrades::lightestHere(DataModel& data, std::optional<int> idBait) {
    const FisherRecord& fisher = *data.getCurrentFisher();
    std::string sql = SqlDatabase::format(
        "select min(FISH.WEIGHT_MAX) from POPULATION, FISH where POPULATION.ID_LOC = %d and "
        "FISH.ID_FISH = POPULATION.ID_FISH and FISH.FISHER_LEVEL <= %d",
        fisher.idLoc, fisher.idFisherLevel);
    if (idBait) {
        sql += SqlDatabase::format(
            " and exists (select 1 from FISH_BAIT where FISH_BAIT.ID_FISH = FISH.ID_FISH and "
            "FISH_BAIT.ID_BAIT = %d)",
            *idBait);
    }
    SqlQuery query = data.getDatabase().execQuery(sql + ";");
    // MIN over no rows still returns one row holding NULL, so testing for the end alone would miss
    // the case of no fish.
    return query.eof() || query.fieldIsNull(0) ? -1 : query.getIntField(0);
}

bool AutoplayUpgrades::isGivenUp(eShopList category, int id) const {
    return std::find(failed_.begin(), failed_.end(), std::make_pair(category, id)) != failed_.end();
}

// A failure is listed once however often it is reported. A success counts as a move for a water
// and as an upgrade for tackle; a bait adds to neither.
void AutoplayUpgrades::record(const Upgrade& upgrade, bool bought) {
    if (!bought) {
        if (!isGivenUp(upgrade.category, upgrade.id)) {
            failed_.emplace_back(upgrade.category, upgrade.id);
            givenUp_.push_back(std::string(categoryName(upgrade.category)) + ":" +
                               std::to_string(upgrade.id));
        }
        return;
    }
    if (upgrade.category == SHOP_LOCATION) {
        ++moves_;
    } else if (upgrade.category != SHOP_BAIT) {
        ++upgrades_;
    }
}

std::optional<Upgrade> AutoplayUpgrades::nextWater(DataModel& data, int budget) const {
    const int level = data.getCurrentFisher()->idFisherLevel;
    const ListRecords waters = itemsOf(data, SHOP_LOCATION);
    // Only a water that opens later than the one fished now is a step up: the older ones hold smaller fish.
    int here = 0;
    // Looks up the opening level of the water fished now; it stays 0 if that water is not in the
    // list.
    for (std::size_t i = 0; i < waters.size(); ++i) {
        const auto* water = waters.getAs<ProductRecord>(i);
        if (water != nullptr && water->getId() == data.getCurrentFisher()->idLoc) {
            here = water->fisherLevel;
        }
    }
    const ProductRecord* best = nullptr;
    for (std::size_t i = 0; i < waters.size(); ++i) {
        const auto* water = waters.getAs<ProductRecord>(i);
        if (water == nullptr || water->count > 0 || water->fisherLevel <= here ||
            !forSilverAt(*water, level) || water->priceSilver > budget ||
            isGivenUp(SHOP_LOCATION, water->getId())) {
            continue;
        }
        // The latest opening water wins and the higher id breaks a tie. From a water of level 3,
        // with affordable ones at 5 and 7, the pick is 7.
        if (best == nullptr || water->fisherLevel > best->fisherLevel ||
            (water->fisherLevel == best->fisherLevel && water->getId() > best->getId())) {
            best = water;
        }
    }
    if (best == nullptr) {
        return std::nullopt;
    }
    return Upgrade{SHOP_LOCATION, best->getId(), best->priceSilver};
}

// Steps in only when no bait at all would get a bite with the hook in use. The new hook's minimum
// must not exceed the lightest top weight here, so no fish open to the player is ruled out by it.
std::optional<Upgrade> AutoplayUpgrades::nextHookForWater(DataModel& data) const {
    if (!baitsBitingHere(data).empty()) {
        return std::nullopt;
    }
    const FisherRecord& fisher = *data.getCurrentFisher();
    const int lightestMax = lightestHere(data, std::nullopt);
    if (lightestMax < 0) {
        return std::nullopt;  // nothing lives here at this level: no hook helps
    }
    const ListRecords hooks = itemsOf(data, SHOP_HOOK);
    const HookRecord* best = nullptr;
    for (std::size_t i = 0; i < hooks.size(); ++i) {
        const auto* hook = dynamic_cast<const HookRecord*>(hooks.getAs<ProductRecord>(i));
        if (hook == nullptr || !forSilverAt(*hook, fisher.idFisherLevel) ||
            hook->priceSilver > fisher.silver || hook->weightMin > lightestMax ||
            isGivenUp(SHOP_HOOK, hook->getId())) {
            continue;
        }
        // The highest limit wins whatever the price, as long as the player's whole silver covers
        // it; on equal limits the first in the list stays.
        if (best == nullptr || rigItemLimit(*hook) > rigItemLimit(*best)) {
            best = hook;
        }
    }
    if (best == nullptr) {
        return std::nullopt;
    }
    return Upgrade{SHOP_HOOK, best->getId(), best->priceSilver};
}

std::optional<Upgrade> AutoplayUpgrades::nextBait(DataModel& data) const {
    const FisherRecord& fisher = *data.getCurrentFisher();
    const std::set<int> biting = baitsBitingHere(data);
    // An empty set means the hook or the water is the obstacle, which no bait can cure; a bait in
    // use that already bites needs no replacement.
    if (biting.empty() || biting.count(fisher.idBait) > 0) {
        return std::nullopt;
    }
    const ListRecords baits = itemsOf(data, SHOP_BAIT);
    const ProductRecord* best = nullptr;
    for (std::size_t i = 0; i < baits.size(); ++i) {
        const auto* bait = baits.getAs<ProductRecord>(i);
        if (bait == nullptr || !forSilverAt(*bait, fisher.idFisherLevel) ||
            bait->priceSilver > fisher.silver || biting.count(bait->getId()) == 0 ||
            isGivenUp(SHOP_BAIT, bait->getId())) {
            continue;
        }
        // Any bait in the set gets bites, so price alone decides.
        if (best == nullptr || bait->priceSilver < best->priceSilver) {
            best = bait;
        }
    }
    if (best == nullptr) {
        return std::nullopt;
    }
    return Upgrade{SHOP_BAIT, best->getId(), best->priceSilver};
}

// Proposes the strongest affordable item of one kind, provided its limit is strictly above that of
// the item in use.
std::optional<Upgrade> AutoplayUpgrades::nextTackle(DataModel& data, eShopList category, int budget) const {
    const ShopCategory* row = shopCategory(category);
    if (row == nullptr || row->current == nullptr) {
        return std::nullopt;
    }
    const FisherRecord& fisher = *data.getCurrentFisher();
    const ListRecords items = itemsOf(data, category);
    // `current` is a pointer to the player's field that holds the equipped id for this kind.
    const ProductRecord* inUse = findItem(items, fisher.*row->current);
    if (inUse == nullptr || inUse->count < 1) {
        return std::nullopt;  // nothing in use: that is the restock's errand
    }
    const int strength = rigItemLimit(*inUse);
    int lightestMin = std::numeric_limits<int>::max();
    if (category == SHOP_HOOK) {
        // Measured against takers of the bait in use, since a stronger hook with too high a
        // minimum would stop some of them from biting.
        lightestMin = lightestHere(data, fisher.idBait);
        if (lightestMin < 0) {
            return std::nullopt;  // no fish here takes the bait: no telling which hook keeps them
        }
    }
    // Rods and reels are bought once; owned ones a person would pick from the shop, not buy again.
    const bool unique = !isBuyableWhileOwned(category);
    const ProductRecord* best = nullptr;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto* item = items.getAs<ProductRecord>(i);
        if (item == nullptr || !forSilverAt(*item, fisher.idFisherLevel) || item->priceSilver > budget ||
            (unique && item->count > 0) || rigItemLimit(*item) <= strength ||
            isGivenUp(category, item->getId())) {
            continue;
        }
        if (const auto* hook = dynamic_cast<const HookRecord*>(item);
            hook != nullptr && hook->weightMin > lightestMin) {
            continue;
        }
        // On equal limits the cheaper one wins: with limit 5 in use and two items of limit 8 at
        // 300 and 200 silver, the one at 200 is taken.
        if (best == nullptr || rigItemLimit(*item) > rigItemLimit(*best) ||
            (rigItemLimit(*item) == rigItemLimit(*best) && item->priceSilver < best->priceSilver)) {
            best = item;
        }
    }
    if (best == nullptr) {
        return std::nullopt;
    }
    return Upgrade{category, best->getId(), best->priceSilver};
}

std::optional<Upgrade> AutoplayUpgrades::next(bool upgrades) const {
    DataModel* data = DataModel::getDataModel();
    const FisherRecord* fisher = data != nullptr ? data->getCurrentFisher() : nullptr;
    if (fisher == nullptr) {
        return std::nullopt;
    }
    // This can go below zero, for example 50 silver less a reserve of 60. No water or tackle then
    // fits, as their prices are above zero.
    const int budget = fisher->silver - baitReserve(*data);
    if (upgrades) {
        if (std::optional<Upgrade> water = nextWater(*data, budget)) {
            return water;
        }
    }
    // Comes before the bait because the hook in use decides which baits bite; while none do,
    // nextBait has nothing to offer. Both run even with `upgrades` off.
    if (std::optional<Upgrade> hook = nextHookForWater(*data)) {
        return hook;
    }
    if (std::optional<Upgrade> bait = nextBait(*data)) {
        return bait;
    }
    if (!upgrades) {
        return std::nullopt;
    }
    // Returns a single item per call, so a kind further down the order gets its turn only when
    // those before it have nothing to offer.
    for (eShopList category : kTackleOrder) {
        if (std::optional<Upgrade> tackle = nextTackle(*data, category, budget)) {
            return tackle;
        }
    }
    return std::nullopt;
}

}  // namespace app
