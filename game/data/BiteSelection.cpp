/*
 * Decides what bites by a weighted draw and gives the catch its weight and size. biteFish collects
 * the species that fit the fisher's water, level, bait and hook, puts several pointers to each
 * into a pool according to its chance, adds more for working groundbait and for the water's
 * collection items, and draws one. setFishWeight then rolls the weight within limits set by level,
 * water and groundbait. Everything is read from the profile's current fisher, so the current
 * selection must be in place before a call.
 */
#include "game/data/BiteSelection.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/data/CollectionItemRecord.h"
#include "game/data/RecordColumns.h"
#include "game/shell/GameRandom.h"

namespace {

// Shuffles the draw pool with the game's generator (Fisher-Yates from the back). The pick that follows
// seeds the generator again from the same second and takes its first number; the shuffle leaves that
// number alone. Were the shuffle to use it too, it would have just put the pool's last entry where the pick
// lands, and that entry (always the water's last collection item) would come up about twice as often as
// any other.
template <class T>
void shufflePool(std::vector<T>& pool) {
    GameRandom::next();
    for (std::size_t i = pool.size(); i > 1; --i) {
        // The cast to unsigned keeps the index from going negative. j may equal i - 1, which
        // leaves the entry where it is.
        const std::size_t j = static_cast<std::size_t>(static_cast<unsigned long>(GameRandom::next()) % i);
        std::swap(pool[i - 1], pool[j]);
    }
}

}  // namespace

// A species needs a FISH_BAIT row for the current bait and a top weight that reaches the hook's
// minimum, so a large hook shuts out small species. No match gives no rows, and biteFish then
// returns null.
std::string BiteSelection::candidateQuery() {
    return SqlDatabase::format(
        "select %d AS ID_FISHER, FISH.*, POPULATION.OCCURRENCE, POPULATION.WEIGHT_MAX_PERCENT  from  "
        "POPULATION, "
        "FISH, FISH_BAIT, HOOK  where POPULATION.ID_LOC   = %d and  FISH.ID_FISH =  POPULATION.ID_FISH and  "
        "FISH.FISHER_LEVEL   <= %d and  FISH_BAIT.ID_FISH = FISH.ID_FISH and  FISH_BAIT.ID_BAIT = %d  and  "
        "FISH.WEIGHT_MAX >=  HOOK.WEIGHT_MIN  and  HOOK.ID_HOOK = %d ;",
        profile_.fisher().idFisher, profile_.fisher().idLoc, profile_.fisher().idFisherLevel,
        profile_.fisher().idBait, profile_.fisher().idHook);
}

// Finds the groundbait placed at the current water, whether waiting, working or spent. Both times
// count down from the start: with TIME_WAIT 600, TIME_LIFE 3600 and 700 seconds elapsed, waitStart
// is -100 and waitEnd 3500. When nothing is placed it returns false and leaves the record
// untouched.
bool BiteSelection::getActiveLure(LureRecordLoc& lure) {
    // Built by concatenation: the statement holds strftime('%s', ...), which a printf format would eat.
    const std::string sql =
        "select LURE.*, LOC_LURE.STATE, strftime('%s',LOC_LURE.TIME_START) as TIME_START, "
        "(strftime('%s','now') - "
        "strftime('%s',LOC_LURE.TIME_START))  as ELAPSED, ( LURE.TIME_WAIT - (strftime('%s','now') - "
        "strftime('%s',LOC_LURE.TIME_START) ) ) as  WAIT_START, ( LURE.TIME_WAIT +  LURE.TIME_LIFE - "
        "(strftime('%s','now') - strftime('%s',LOC_LURE.TIME_START) ) ) as  WAIT_END from LURE, LOC_LURE "
        "where "
        "LURE.ID_LURE = LOC_LURE.ID_LURE  and" +
        std::string(" LOC_LURE.ID_FISHER = ") + std::to_string(profile_.fisher().idFisher) + "  and" +
        " LOC_LURE.ID_LOC = " + std::to_string(profile_.fisher().idLoc) + ";";
    SqlQuery query = db_.execQuery(sql);
    if (query.eof()) {
        return false;
    }
    fillRecord(query, lure);
    lure.locState = query.getIntField("STATE", 0);
    lure.waitStart = query.getIntField("WAIT_START", 0);
    lure.waitEnd = query.getIntField("WAIT_END", 0);
    lure.count = 1;
    return true;
}

bool BiteSelection::isLureEffective(LureRecordLoc& lure) {
    // Groundbait works from the end of its wait until its life runs out; before and after it does nothing.
    return getActiveLure(lure) && lure.waitStart < 0 && lure.waitEnd > 0;
}

double BiteSelection::lureAttractionFor(int idLure, int idFish, bool& found) {
    SqlQuery query = db_.execQuery(SqlDatabase::format(
        "select  MAX(ATTRACTION) AS P2 from  FISH_LURE where ID_LURE = %d and id_fish = %d ", idLure,
        idFish));
    // MAX without a matching row still yields one row holding NULL, so the end-of-rows test alone
    // would not notice a missing pair. found tells that case from a stored 0.
    found = !query.eof() && !query.fieldIsNull(0);
    return found ? query.getFloatField(0, 0.0) : 0.0;
}

void BiteSelection::setActiveLure() {
    // Deleting first keeps one groundbait per fisher and water; a new one replaces the old, even
    // if that was still working.
    db_.execDML(SqlDatabase::format("delete from LOC_LURE where ID_LOC= %d and ID_FISHER= %d ;",
                                    profile_.fisher().idLoc, profile_.fisher().idFisher));
    db_.execDML(SqlDatabase::format(
        "insert into LOC_LURE( ID_LOC, ID_FISHER, ID_LURE, STATE ) values ( %d, %d , %d, %d);",
        profile_.fisher().idLoc, profile_.fisher().idFisher, profile_.fisher().idLure, 0));
    inventory_.spendCurrent(TACKLE_LURE);
}

std::unique_ptr<FishRecord> BiteSelection::biteFish(EchoBonus bonus) {
    std::vector<FishRecord> fish;
    for (SqlQuery query = db_.execQuery(candidateQuery()); !query.eof(); query.nextRow()) {
        FishRecord record;
        fillRecord(query, record);
        fish.push_back(std::move(record));
    }
    // Also ends a treasure bonus: without a fitting species no collection item is drawn either.
    if (fish.empty()) {
        return nullptr;
    }

    if (bonus == ECHO_BONUS_SMALL_FISH || bonus == ECHO_BONUS_BIG_FISH) {
        std::stable_sort(fish.begin(), fish.end(),
                         [](const FishRecord& a, const FishRecord& b) { return a.weightMax > b.weightMax; });
        // Heaviest species come first. Of 5, half is 2: the small-fish bonus drops the 2 heaviest
        // and keeps 3, the big-fish bonus keeps those 2. A single species gives 0 and stays.
        const std::size_t half = fish.size() / 2;
        if (half != 0 && half != fish.size()) {
            if (bonus == ECHO_BONUS_SMALL_FISH) {
                fish.erase(fish.begin(), fish.begin() + static_cast<std::ptrdiff_t>(half));
            } else {
                fish.erase(fish.begin() + static_cast<std::ptrdiff_t>(half), fish.end());
            }
        }
    }

    // The pool points into fish, and later into items, so neither vector may grow or be reordered
    // once its entries are in. An occurrence of 0.25 gives 25 entries; one below 0.01 gives none.
    std::vector<const FishRecord*> pool;
    for (const FishRecord& record : fish) {
        pool.insert(pool.end(),
                    static_cast<std::size_t>(std::max(0, static_cast<int>(record.occurrence * 100))),
                    &record);
    }

    LureRecordLoc lure;
    const bool lureWorks = isLureEffective(lure);
    const double attraction = lureWorks ? lure.attraction : 0.0;
    if (lureWorks) {
        for (const FishRecord& record : fish) {
            bool found = false;
            const double p2 = lureAttractionFor(lure.idLure, record.idFish, found);
            // p2 multiplies the occurrence, and the plain share is already in the pool, so only
            // the part above 1 is added: 0.25 with p2 at 3 adds 50 entries to the first 25. Values
            // up to 1 add nothing and take nothing away.
            if (found && p2 - 1 > 0) {
                const int extra = static_cast<int>((p2 - 1) * record.occurrence * 100);
                pool.insert(pool.end(), static_cast<std::size_t>(std::max(0, extra)), &record);
            }
        }
    }
    if (pool.empty()) {
        return nullptr;
    }

    std::vector<CollectionItemRecord> items;
    float chanceSum = 0.0f;
    const std::string itemsSql = SqlDatabase::format(
        "SELECT COLLECTION_ITEM.*, ITEMS_IN_LOCATIONS.CHANCE FROM COLLECTION_ITEM LEFT JOIN "
        "ITEMS_IN_LOCATIONS ON "
        "COLLECTION_ITEM.ID_ITEM = ITEMS_IN_LOCATIONS.ID_ITEM WHERE ITEMS_IN_LOCATIONS.ID_LOC = %d AND "
        "CHANCE > 0.0;",
        profile_.fisher().idLoc);
    for (SqlQuery query = db_.execQuery(itemsSql); !query.eof(); query.nextRow()) {
        CollectionItemRecord item;
        fillRecord(query, item);
        chanceSum += item.chance;
        items.push_back(std::move(item));
    }

    int scale = 100;
    // Sizes the whole pool so that the fish fill what the items' chances leave: 75 fish entries
    // and one item of 0.25 give 75 / 0.75 = 100, hence 25 item entries in a pool of 100. Sums near
    // or above 1 would divide by almost zero or a negative number, so they keep 100.
    if (chanceSum < 0.99f) {
        scale = static_cast<int>(static_cast<float>(pool.size()) / (1.0f - chanceSum));
        if (scale == 0) {
            scale = 100;
        }
    }
    // With the fish removed, the items compete among themselves in proportion to their chances; a
    // water without items leaves the pool empty and gives null.
    if (bonus == ECHO_BONUS_TREASURE) {
        pool.clear();
        scale = 100;
    }
    if (scale > 0) {
        for (const CollectionItemRecord& item : items) {
            // Rounding up leaves even the rarest item at least one entry.
            const int copies = static_cast<int>(std::ceil(static_cast<float>(scale) * item.chance));
            pool.insert(pool.end(), static_cast<std::size_t>(std::max(0, copies)), &item);
        }
    }
    if (pool.empty()) {
        return nullptr;
    }

    GameRandom::seedFromClock();
    shufflePool(pool);
    GameRandom::seedFromClock();
    const FishRecord* picked = pool[static_cast<unsigned long>(GameRandom::next()) % pool.size()];

    std::unique_ptr<FishRecord> result;
    // The result must outlive the local vectors, so it is copied. Copying an item as a plain
    // FishRecord would cut off its own fields, hence the check of the real type.
    if (const auto* item = dynamic_cast<const CollectionItemRecord*>(picked)) {
        result = std::make_unique<CollectionItemRecord>(*item);
    } else {
        result = std::make_unique<FishRecord>(*picked);
    }
    setFishWeight(*result, static_cast<float>(attraction), bonus == ECHO_BONUS_BIG_FISH);
    result->idBait = profile_.fisher().idBait;
    return result;
}

// Narrows a range from lo to hi step by step, rolls the weight in it and derives the size from the
// weight. For a heavy bite the lower end rises by 30 percent of the species' range: 100 to 1100
// then starts at 400.
void BiteSelection::setFishWeight(FishRecord& fish, float attraction, bool heavy) {
    int lo = fish.weightMin;
    if (heavy) {
        lo = static_cast<int>(lo + (fish.weightMax - lo) * 0.3);
    }
    // The water caps the species: a top weight of 5000 at 60 percent gives 3000.
    const int hi = fish.weightMax * fish.weightMaxPercent / 100;
    // Groundbait lifts the lower end by its share of the range: 100 to 1100 at 0.5 starts at 600.
    // Values of 1 and above change nothing.
    if (attraction > 0.0f && attraction < 1.0f) {
        lo = static_cast<int>(static_cast<float>(lo) + static_cast<float>(hi - lo) * attraction);
    }

    GameRandom::seedFromClock();
    int lower = lo;
    int upper = hi;
    // About one roll in a hundred skips the level limits and uses the whole range. Otherwise the
    // window moves up with the level: from 0 to 1000 with 10 levels, level 1 gets 0 to 100, level
    // 5 gets 200 to 500 and level 10 gets 900 to 1000.
    if (GameRandom::next() % 100 != 0) {
        const int levels = db_.execScalar("select MAX(id_fisher_level) from FISHER_LEVEL;");
        const int level = profile_.fisher().idFisherLevel;
        // Without a level table the whole range stays open rather than dividing by zero.
        if (levels > 0) {
            const int span = level * (hi - lo) / levels;
            upper = lo + span;
            lower = lo + span * (level - 1) / levels;
        }
    }

    // An empty window would make the remainder below divide by zero.
    if (upper == lower) {
        fish.weight = lo;
    } else {
        GameRandom::seedFromClock();
        const long r = GameRandom::next() % static_cast<long>(upper - lower);
        // The remainder takes the sign of the random number, so labs keeps the offset positive.
        // The upper end itself is never reached.
        fish.weight = lower + static_cast<int>(std::labs(r));
    }

    // Size follows weight in a straight line: 600 between 100 and 1100 is halfway, so sizes 20 to
    // 60 give 40. A species with one fixed weight would divide by zero and takes its smallest
    // size.
    if (fish.weightMax == fish.weightMin) {
        fish.size = fish.sizeMin;
    } else {
        fish.size = static_cast<int>(static_cast<float>(fish.sizeMin) +
                                     static_cast<float>(fish.weight - fish.weightMin) /
                                         static_cast<float>(fish.weightMax - fish.weightMin) *
                                         static_cast<float>(fish.sizeMax - fish.sizeMin));
    }
}

// Lists the same candidates as biteFish without drawing. Working groundbait scales the occurrence
// itself here, in the returned copies only, so a p2 of 2 doubles it and one below 1 lowers it.
std::vector<FishRecord> BiteSelection::getPossibleFishes() {
    std::vector<FishRecord> fish;
    LureRecordLoc lure;
    const bool lureWorks = isLureEffective(lure);
    for (SqlQuery query = db_.execQuery(candidateQuery()); !query.eof(); query.nextRow()) {
        FishRecord record;
        fillRecord(query, record);
        if (lureWorks) {
            bool found = false;
            const double p2 = lureAttractionFor(lure.idLure, record.idFish, found);
            if (found && p2 > 0) {
                record.occurrence *= p2;
            }
        }
        fish.push_back(std::move(record));
    }
    return fish;
}
