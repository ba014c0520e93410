/*
 * Runs the same SQL for every kind of tackle: tackleTable gives the table, key and owner table
 * names, tackleRules the behaviour that differs. Ownership counts live in the owner tables while
 * equipped ids live in the profile record, so using up or switching an item may touch both. Reads
 * join the catalogue with the player's owner rows and let the kind's fill turn a row into a
 * record. Buying makes all its checks before its first write, then changes the owner row, the
 * purse and finally the profile.
 */
#include "game/data/Inventory.h"

#include "engine/base/Log.h"
#include "game/data/BookRecord.h"
#include "game/data/DataModelHooks.h"
#include "game/data/RecordColumns.h"

namespace {

// The ownership columns of a list or current-item query. The boat list reads STATE before COUNT.
std::string ownershipColumns(const TackleTable& kind) {
    const bool stateFirst = std::string(kind.table) == "BOAT";
    return SqlDatabase::format(
        stateFirst ? "%s.ID_FISHER,%s.STATE,%s.COUNT" : "%s.ID_FISHER,%s.COUNT,%s.STATE", kind.ownerTable,
        kind.ownerTable, kind.ownerTable);
}

// The player's id is tested in the join condition, not in a where clause, so items without an
// owner row stay in the list with NULL ownership columns. NULL sorts lowest in SQLite, which is
// why ID_FISHER DESC puts owned items first within a level.
std::string listStatement(const TackleTable& kind, int idFisher) {
    return SqlDatabase::format(
        "select %s.*, %s from %s left outer join %s on  %s.%s = %s.%s AND %s.ID_FISHER = %d  order by "
        "%s.FISHER_LEVEL, ID_FISHER DESC, %s",
        kind.table, ownershipColumns(kind).c_str(), kind.table, kind.ownerTable, kind.table, kind.key,
        kind.ownerTable, kind.key, kind.ownerTable, idFisher, kind.table, kind.key);
}

// The outer join still gives a row for an equipped item that has no owner row, since select equips
// without an ownership test. An id that is not in the catalogue gives no row.
std::string currentStatement(const TackleTable& kind, int idFisher, int id) {
    return SqlDatabase::format(
        "select %s.*, %s from %s left outer join %s on  %s.%s = %s.%s AND %s.ID_FISHER = %d  where %s.%s = "
        "%d",
        kind.table, ownershipColumns(kind).c_str(), kind.table, kind.ownerTable, kind.table, kind.key,
        kind.ownerTable, kind.key, kind.ownerTable, idFisher, kind.table, kind.key, id);
}

// Kinds without an equipped id show the newest item owned.
std::string newestOwnedStatement(const TackleTable& kind, int idFisher) {
    // Newest means the highest key, not the latest purchase: after buying 3 and then 2, item 3 is
    // returned. COUNT is not tested.
    return SqlDatabase::format(
        "select %s.*, %s.ID_FISHER,%s.COUNT,%s.STATE from %s inner join %s on %s.%s = %s.%s AND %s.ID_FISHER "
        "= %d order by %s.%s DESC limit 1",
        kind.table, kind.ownerTable, kind.ownerTable, kind.ownerTable, kind.table, kind.ownerTable,
        kind.table, kind.key, kind.ownerTable, kind.key, kind.ownerTable, idFisher, kind.table, kind.key);
}

std::string itemStatement(const TackleTable& kind, int id) {
    return SqlDatabase::format("select * from %s where  %s = %d;", kind.table, kind.key, id);
}

}  // namespace

// --- Lists and equipped items ------------------------------------------------------------------------------

ListRecords Inventory::getList(TackleKind kind) {
    const FisherRecord& fisher = profile_.fisher();
    const TackleRules& rules = tackleRules(kind);
    ListRecords list;
    for (SqlQuery query = db_.execQuery(listStatement(tackleTable(kind), fisher.idFisher)); !query.eof();
         query.nextRow()) {
        // Each row needs a record of its own, because the list takes it over below.
        std::unique_ptr<ProductRecord> record = rules.makeRecord();
        rules.fill(query, *record);
        // Comes after fill so that the fish names follow the INFO text read from the row.
        if (rules.fishNames == FishNames::TAKING_THE_BAIT) {
            record->info += catalogue_.getBaitFishesInfo(record->getId());
        } else if (rules.fishNames == FishNames::LIVING_THERE) {
            record->info += catalogue_.getLocationFishesInfo(record->getId());
        }
        list.add(std::move(record));
    }
    return list;
}

int Inventory::getCurrentId(TackleKind kind) const {
    const TackleRules& rules = tackleRules(kind);
    // rules.current is a pointer to an int member of FisherRecord, so one expression reads the
    // equipped id of whichever kind is asked for.
    return rules.current != nullptr ? profile_.fisher().*rules.current : -1;
}

int Inventory::getCurrent(TackleKind kind, ProductRecord& record) {
    const FisherRecord& fisher = profile_.fisher();
    const TackleRules& rules = tackleRules(kind);
    const TackleTable& names = tackleTable(kind);
    SqlQuery query = db_.execQuery(rules.current != nullptr
                                       ? currentStatement(names, fisher.idFisher, fisher.*rules.current)
                                       : newestOwnedStatement(names, fisher.idFisher));
    // A result of 0 does not prove that nothing was found: an equipped item whose COUNT is 0 also
    // returns 0, but with the record filled.
    if (query.eof()) {
        return 0;
    }
    if (!rules.fill(query, record)) {
        engine::log("ERROR! a %s record was asked for with a record of another kind", names.table);
        return 0;
    }
    return record.count;
}

std::string Inventory::getDefaultPicture(TackleKind kind) {
    const TackleRules& rules = tackleRules(kind);
    if (rules.fixedPicture != nullptr) {
        return rules.fixedPicture;
    }
    const TackleTable& names = tackleTable(kind);
    SqlQuery query =
        db_.execQuery(SqlDatabase::format("select IMG_FILE  from %s where %s =  1;", names.table, names.key));
    return query.eof() ? std::string() : query.getStringField(0, "");
}

// --- Buying ----------------------------------------------------------------------------------------------

bool Inventory::buy(TackleKind kind, int id, Currency currency) {
    const FisherRecord& fisher = profile_.fisher();
    const TackleRules& rules = tackleRules(kind);
    const TackleTable& names = tackleTable(kind);
    std::unique_ptr<ProductRecord> record = rules.makeRecord();
    {
        // The inner block destroys the query before the statements below write to the database.
        SqlQuery query = db_.execQuery(itemStatement(names, id));
        if (query.eof()) {
            return false;
        }
        rules.fill(query, *record);
    }
    const bool gold = currency == Currency::GOLD;
    const bool levelApplies = !gold || rules.purchase == Purchase::BOOK;
    if (levelApplies && !record->checkFisherLevel(fisher.idFisherLevel)) {
        return false;
    }
    // The exact price is enough: 50 gold buys an item priced at 50.
    if (gold ? fisher.gold < record->priceGold : fisher.silver < record->priceSilver) {
        return false;
    }
    // Counts owner rows, not items. A kind used up to COUNT 0 keeps its row, so buying it again
    // takes the update branch instead of inserting a second row.
    const int rows =
        db_.execScalar(SqlDatabase::format("select count(*) from %s where  %s = %d and ID_FISHER= %d ;",
                                           names.ownerTable, names.key, id, fisher.idFisher));
    if (rows > 0 && rules.purchase == Purchase::ONCE) {
        return false;
    }
    // The amount is per purchase, not always one: with 3 hooks left, a pack of 10 brings COUNT to
    // 13.
    const int amount = record->getCountBuy();
    if (rows == 0) {
        db_.execDML(
            SqlDatabase::format("insert into %s(%s, ID_FISHER, COUNT, STATE ) values ( %d, %d , %d, %d );",
                                names.ownerTable, names.key, id, fisher.idFisher, amount, 0));
    } else {
        db_.execDML(SqlDatabase::format("update %s set COUNT = COUNT + %d where %s = %d and ID_FISHER = %d;",
                                        names.ownerTable, amount, names.key, id, fisher.idFisher));
    }
    const int price = gold ? record->priceGold : record->priceSilver;
    if (gold) {
        profile_.addGold(-price);
    } else {
        profile_.addSilver(-price);
    }
    if (rules.purchase == Purchase::CONSUMABLE && dataModelHooks().consumableBought) {
        dataModelHooks().consumableBought(gold, price);
    }
    // Runs after the purse was charged, so updateFisher writes the reduced amount. The cast relies
    // on makeRecord giving a BookRecord for kinds with the BOOK rule.
    if (rules.purchase == Purchase::BOOK) {
        profile_.addExperience(static_cast<const BookRecord&>(*record).experience);
    } else {
        profile_.updateFisher();
    }
    return true;
}

// --- Using up ------------------------------------------------------------------------------------------

int Inventory::spend(TackleKind kind, int id) {
    const FisherRecord& fisher = profile_.fisher();
    const TackleTable& names = tackleTable(kind);
    db_.execDML(SqlDatabase::format("update %s set COUNT = COUNT-1 where %s = %d and ID_FISHER = %d;",
                                    names.ownerTable, names.key, id, fisher.idFisher));
    // The count is read back after the update. sum over no rows yields NULL, hence the explicit 0
    // as second argument.
    return db_.execScalar(
        SqlDatabase::format("select sum(%s.COUNT) from %s where %s = %d and ID_FISHER = %d;",
                            names.ownerTable, names.ownerTable, names.key, id, fisher.idFisher),
        0);
}

int Inventory::spendCurrent(TackleKind kind) {
    const TackleRules& rules = tackleRules(kind);
    if (rules.current == nullptr) {
        return 0;
    }
    // A reference into the profile record, so setting it to -1 below unequips the item there
    // before updateFisher stores it.
    int& current = profile_.getCurrentFisher()->*rules.current;
    const int left = spend(kind, current);
    if (left <= 0) {
        current = -1;
        profile_.updateFisher();
    }
    return left;
}

// --- Equipping --------------------------------------------------------------------------------------------

bool Inventory::select(TackleKind kind, int id) {
    const TackleRules& rules = tackleRules(kind);
    if (rules.current == nullptr) {
        return false;
    }
    profile_.getCurrentFisher()->*rules.current = id;
    // The profile is written before the hook runs, so a listener finds the new id already stored.
    profile_.updateFisher();
    if (rules.restartsSounder && dataModelHooks().echoSelected) {
        dataModelHooks().echoSelected();
    }
    return true;
}

int Inventory::selectNextOwned(TackleKind kind, ProductRecord& record) {
    const FisherRecord& fisher = profile_.fisher();
    const TackleRules& rules = tackleRules(kind);
    if (rules.current == nullptr) {
        return 0;
    }
    const TackleTable& k = tackleTable(kind);
    // Looks for the lowest owned id above the equipped one. Owning 2, 5 and 9 with 5 equipped
    // gives 9; with 9 equipped nothing matches, next stays below 1 and the second query wraps
    // round to 2. The join with the catalogue skips owner rows whose item is not in it.
    int next = db_.execScalar(SqlDatabase::format(
        "select  MIN(%s.%s ) AS NEXT_%s from %s, %s where %s.%s = %s.%s AND %s.ID_FISHER = %d AND %s.COUNT > "
        "0 "
        "AND %s.%s  > %d",
        k.ownerTable, k.key, k.key, k.table, k.ownerTable, k.table, k.key, k.ownerTable, k.key, k.ownerTable,
        fisher.idFisher, k.ownerTable, k.ownerTable, k.key, fisher.*rules.current));
    if (next < 1) {
        next = db_.execScalar(SqlDatabase::format(
            "select  MIN(%s.%s ) AS FIRST_%s from %s, %s where %s.%s = %s.%s AND %s.ID_FISHER = %d AND "
            "%s.COUNT > 0",
            k.ownerTable, k.key, k.key, k.table, k.ownerTable, k.table, k.key, k.ownerTable, k.key,
            k.ownerTable, fisher.idFisher, k.ownerTable));
    }
    if (next < 1) {
        return 0;
    }
    // Must come before getCurrent, which takes the id to load from the profile. With a single
    // owned item this equips the same one again.
    select(kind, next);
    return getCurrent(kind, record);
}
