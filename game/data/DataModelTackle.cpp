// Tackle by kind: the lists and equipped items, buying, using up and equipping. One body per operation,
// reading the kind's table names (kTackleTables) and rules (TackleRules).
#include <strings.h>

#include "engine/base/Log.h"
#include "game/data/DataModel.h"
#include "game/data/RecordColumns.h"

namespace {

// The ownership columns of a list or current-item query. The boat list reads STATE before COUNT.
std::string ownershipColumns(const TackleTable& kind) {
    const bool stateFirst = std::string(kind.table) == "BOAT";
    return SqlDatabase::format(
        stateFirst ? "%s.ID_FISHER,%s.STATE,%s.COUNT" : "%s.ID_FISHER,%s.COUNT,%s.STATE", kind.ownerTable,
        kind.ownerTable, kind.ownerTable);
}

// The profile condition sits in the ON clause, so an item the player does not own still comes
// back, with NULL ownership columns. In a WHERE clause it would drop those items from the shop
// list. Rows go by required level, then owned before unowned (NULL sorts last under DESC in
// SQLite), then by key.
std::string listStatement(const TackleTable& kind, int idFisher) {
    return SqlDatabase::format(
        "select %s.*, %s from %s left outer join %s on  %s.%s = %s.%s AND %s.ID_FISHER = %d  order by "
        "%s.FISHER_LEVEL, ID_FISHER DESC, %s",
        kind.table, ownershipColumns(kind).c_str(), kind.table, kind.ownerTable, kind.table, kind.key,
        kind.ownerTable, kind.key, kind.ownerTable, idFisher, kind.table, kind.key);
}

// The outer join lets an item without an ownership row still be read. No row comes back when the
// item table itself has no such id.
std::string currentStatement(const TackleTable& kind, int idFisher, int id) {
    return SqlDatabase::format(
        "select %s.*, %s from %s left outer join %s on  %s.%s = %s.%s AND %s.ID_FISHER = %d  where %s.%s = "
        "%d",
        kind.table, ownershipColumns(kind).c_str(), kind.table, kind.ownerTable, kind.table, kind.key,
        kind.ownerTable, kind.key, kind.ownerTable, idFisher, kind.table, kind.key, id);
}

// Kinds without an equipped id show the newest item owned.
std::string newestOwnedStatement(const TackleTable& kind, int idFisher) {
    // The inner join leaves out items without an ownership row. "Newest" means the highest key,
    // not the latest purchase, and COUNT is not tested, so a row counted down to 0 can still be
    // the answer.
    return SqlDatabase::format(
        "select %s.*, %s.ID_FISHER,%s.COUNT,%s.STATE from %s inner join %s on %s.%s = %s.%s AND %s.ID_FISHER "
        "= %d order by %s.%s DESC limit 1",
        kind.table, kind.ownerTable, kind.ownerTable, kind.ownerTable, kind.table, kind.ownerTable,
        kind.table, kind.key, kind.ownerTable, kind.key, kind.ownerTable, idFisher, kind.table, kind.key);
}

// No ownership columns are read here; buy() needs just the price, the level and the pack size, and
// counts the ownership rows itself.
std::string itemStatement(const TackleTable& kind, int id) {
    return SqlDatabase::format("select * from %s where  %s = %d;", kind.table, kind.key, id);
}

}  // namespace

// --- Lists and equipped items ------------------------------------------------------------------------------

ListRecords DataModel::getList(TackleKind kind) {
    const TackleRules& rules = tackleRules(kind);
    ListRecords list;
    for (SqlQuery query = db_.execQuery(listStatement(tackleTable(kind), fisher_.idFisher)); !query.eof();
         query.nextRow()) {
        std::unique_ptr<ProductRecord> record = rules.makeRecord();
        // The result can be ignored here because makeRecord and fill come from the same rules, so
        // the kinds agree. getCurrent() has to test it, as its record comes from the caller.
        rules.fill(query, *record);
        if (rules.fishNames == FishNames::TAKING_THE_BAIT) {
            // The names are appended to the info text that fill has just set, so this has to come
            // after it.
            record->info += getBaitFishesInfo(record->getId());
        } else if (rules.fishNames == FishNames::LIVING_THERE) {
            record->info += getLocationFishesInfo(record->getId());
        }
        // The list takes the record over; `record` is empty after the move.
        list.add(std::move(record));
    }
    return list;
}

// The rules hold a pointer to a FisherRecord member. -1 is the answer both for a kind without an
// equipped id and for one whose last piece was used up by spendCurrent().
int DataModel::getCurrentId(TackleKind kind) const {
    const TackleRules& rules = tackleRules(kind);
    return rules.current != nullptr ? fisher_.*rules.current : -1;
}

// Fills the caller's record and returns how many pieces are owned. 0 can mean that no row was
// found, that the record is of the wrong kind, or that the count itself is 0. Without a row the
// record is left untouched.
int DataModel::getCurrent(TackleKind kind, ProductRecord& record) {
    const TackleRules& rules = tackleRules(kind);
    const TackleTable& names = tackleTable(kind);
    SqlQuery query = db_.execQuery(rules.current != nullptr
                                       ? currentStatement(names, fisher_.idFisher, fisher_.*rules.current)
                                       : newestOwnedStatement(names, fisher_.idFisher));
    if (query.eof()) {
        return 0;
    }
    if (!rules.fill(query, record)) {
        engine::log("ERROR! a %s record was asked for with a record of another kind", names.table);
        return 0;
    }
    return record.count;
}

// A fixed picture wins without a query. Otherwise the item with key 1 stands for the kind, and the
// result is empty when there is no such row.
std::string DataModel::getDefaultPicture(TackleKind kind) {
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

bool DataModel::buy(TackleKind kind, int id, Currency currency) {
    // The refusals all come before the first write, so a false return leaves both the ownership
    // rows and the purse unchanged.
    const TackleRules& rules = tackleRules(kind);
    const TackleTable& names = tackleTable(kind);
    std::unique_ptr<ProductRecord> record = rules.makeRecord();
    {
        // The inner scope ends this query before the insert or update below runs; what is needed
        // later is kept in `record`.
        SqlQuery query = db_.execQuery(itemStatement(names, id));
        if (query.eof()) {
            return false;
        }
        rules.fill(query, *record);
    }
    const bool gold = currency == Currency::GOLD;
    // Paying in silver always goes through the level check. Gold skips it, except for books, which
    // need the level in either currency.
    const bool levelApplies = !gold || rules.purchase == Purchase::BOOK;
    if (levelApplies && !record->checkFisherLevel(fisher_.idFisherLevel)) {
        return false;
    }
    // An exact amount is enough: with 100 gold and a price of 100, 100 < 100 is false and the
    // purchase goes on.
    if (gold ? fisher_.gold < record->priceGold : fisher_.silver < record->priceSilver) {
        return false;
    }
    // This counts ownership rows, not pieces. An item used up to COUNT 0 keeps its row, so buying
    // it again takes the update branch, and a ONCE item counts as owned as soon as its row exists.
    const int rows =
        db_.execScalar(SqlDatabase::format("select count(*) from %s where  %s = %d and ID_FISHER= %d ;",
                                           names.ownerTable, names.key, id, fisher_.idFisher));
    if (rows > 0 && rules.purchase == Purchase::ONCE) {
        return false;
    }
    // One purchase may bring several pieces. If getCountBuy() gives 10 and the row holds 3, the
    // update makes it 13, while the price is taken once.
    const int amount = record->getCountBuy();
    if (rows == 0) {
        db_.execDML(
            SqlDatabase::format("insert into %s(%s, ID_FISHER, COUNT, STATE ) values ( %d, %d , %d, %d );",
                                names.ownerTable, names.key, id, fisher_.idFisher, amount, 0));
    } else {
        db_.execDML(SqlDatabase::format("update %s set COUNT = COUNT + %d where %s = %d and ID_FISHER = %d;",
                                        names.ownerTable, amount, names.key, id, fisher_.idFisher));
    }
    // The price is taken after the ownership row is written, with a negative amount passed to the
    // purse call for the chosen currency.
    const int price = gold ? record->priceGold : record->priceSilver;
    if (gold) {
        addGold(-price);
    } else {
        addSilver(-price);
    }
    // An empty std::function throws when called, hence the test. The hook gets the price of the
    // whole purchase, not of one piece.
    if (rules.purchase == Purchase::CONSUMABLE && hooks().consumableBought) {
        hooks().consumableBought(gold, price);
    }
    if (rules.purchase == Purchase::BOOK) {
        // The cast is unchecked: it relies on makeRecord() producing a BookRecord for each kind
        // whose purchase rule is BOOK.
        addExperience(static_cast<const BookRecord&>(*record).experience);
    } else {
        updateFisher(&fisher_);
    }
    return true;
}

// --- Using up ------------------------------------------------------------------------------------------

int DataModel::spend(TackleKind kind, int id) {
    // Takes one piece off and returns what is left, e.g. 5 becomes 4. The row stays when it
    // reaches 0, which buy() relies on to top it up later. The equipped id is not touched;
    // spendCurrent() does that.
    const TackleTable& names = tackleTable(kind);
    db_.execDML(SqlDatabase::format("update %s set COUNT = COUNT-1 where %s = %d and ID_FISHER = %d;",
                                    names.ownerTable, names.key, id, fisher_.idFisher));
    // Read after the update, so the answer includes the piece just spent. A sum over no rows is
    // NULL in SQL, not an empty result.
    return db_.execScalar(
        SqlDatabase::format("select sum(%s.COUNT) from %s where %s = %d and ID_FISHER = %d;",
                            names.ownerTable, names.ownerTable, names.key, id, fisher_.idFisher),
        0);
}

int DataModel::spendCurrent(TackleKind kind) {
    const TackleRules& rules = tackleRules(kind);
    if (rules.current == nullptr) {
        return 0;
    }
    // A reference into the profile, so setting it to -1 below unequips the item in fisher_ itself.
    int& current = fisher_.*rules.current;
    const int left = spend(kind, current);
    // The last piece is gone: the slot is emptied and saved at once, so the profile does not go on
    // naming a used-up item. No replacement is chosen here; selectNextOwned() does that when
    // asked.
    if (left <= 0) {
        current = -1;
        updateFisher(&fisher_);
    }
    return left;
}

// --- Equipping --------------------------------------------------------------------------------------------

bool DataModel::select(TackleKind kind, int id) {
    const TackleRules& rules = tackleRules(kind);
    if (rules.current == nullptr) {
        return false;
    }
    // The id is stored as given, without looking up whether the item exists or is owned, so
    // callers have to pass a suitable one.
    fisher_.*rules.current = id;
    updateFisher(&fisher_);
    // Called after the profile is saved, so a handler that reads the profile finds the new sounder
    // in it.
    if (rules.restartsSounder && hooks().echoSelected) {
        hooks().echoSelected();
    }
    return true;
}

// Steps through the owned items in key order and wraps round. With hooks 2, 5 and 9 in stock and 5
// equipped it picks 9; from 9 the first query finds nothing and the second returns to 2. With a
// single kind in stock it picks that one again.
int DataModel::selectNextOwned(TackleKind kind, ProductRecord& record) {
    const TackleRules& rules = tackleRules(kind);
    if (rules.current == nullptr) {
        return 0;
    }
    const TackleTable& k = tackleTable(kind);
    // After spendCurrent() has set the id to -1, the first query already finds the lowest key in
    // stock. Rows with COUNT 0 are passed over.
    int next = db_.execScalar(SqlDatabase::format(
        "select  MIN(%s.%s ) AS NEXT_%s from %s, %s where %s.%s = %s.%s AND %s.ID_FISHER = %d AND %s.COUNT > "
        "0 "
        "AND %s.%s  > %d",
        k.ownerTable, k.key, k.key, k.table, k.ownerTable, k.table, k.key, k.ownerTable, k.key, k.ownerTable,
        fisher_.idFisher, k.ownerTable, k.ownerTable, k.key, fisher_.*rules.current));
    // MIN over no rows gives NULL rather than a key, so values below 1 are taken as "none found";
    // item keys therefore have to start at 1.
    if (next < 1) {
        next = db_.execScalar(SqlDatabase::format(
            "select  MIN(%s.%s ) AS FIRST_%s from %s, %s where %s.%s = %s.%s AND %s.ID_FISHER = %d AND "
            "%s.COUNT > 0",
            k.ownerTable, k.key, k.key, k.table, k.ownerTable, k.table, k.key, k.ownerTable, k.key,
            k.ownerTable, fisher_.idFisher, k.ownerTable));
    }
    // Nothing of this kind is in stock: the equipped id and the caller's record stay as they were.
    if (next < 1) {
        return 0;
    }
    // The selection has to come first, because getCurrent() looks the item up by the equipped id
    // in fisher_.
    select(kind, next);
    return getCurrent(kind, record);
}

// --- The calls of each kind -----------------------------------------------------------------------------

// clang-format off
ListRecords DataModel::getListRod() { return getList(TACKLE_ROD); }
ListRecords DataModel::getListReel() { return getList(TACKLE_REEL); }
ListRecords DataModel::getListLine() { return getList(TACKLE_LINE); }
ListRecords DataModel::getListHook() { return getList(TACKLE_HOOK); }
ListRecords DataModel::getListFloat() { return getList(TACKLE_FLOAT); }
ListRecords DataModel::getListBait() { return getList(TACKLE_BAIT); }
ListRecords DataModel::getListLure() { return getList(TACKLE_LURE); }
ListRecords DataModel::getListBoat() { return getList(TACKLE_BOAT); }
ListRecords DataModel::getListEcho() { return getList(TACKLE_ECHO); }
ListRecords DataModel::getListBook() { return getList(TACKLE_BOOK); }
ListRecords DataModel::getListLocation() { return getList(TACKLE_LOCATION); }

// These wrappers tie each record type to its kind at compile time. getCurrent() itself accepts any
// ProductRecord, and a mismatch would show only as a log line and a 0.
int DataModel::getCurrentRod(RodRecord& record) { return getCurrent(TACKLE_ROD, record); }
int DataModel::getCurrentReel(ReelRecord& record) { return getCurrent(TACKLE_REEL, record); }
int DataModel::getCurrentLine(LineRecord& record) { return getCurrent(TACKLE_LINE, record); }
int DataModel::getCurrentHook(HookRecord& record) { return getCurrent(TACKLE_HOOK, record); }
int DataModel::getCurrentFloat(FloatRecord& record) { return getCurrent(TACKLE_FLOAT, record); }
int DataModel::getCurrentBait(BaitRecord& record) { return getCurrent(TACKLE_BAIT, record); }
int DataModel::getCurrentLure(LureRecord& record) { return getCurrent(TACKLE_LURE, record); }
int DataModel::getCurrentBoat(BoatRecord& record) { return getCurrent(TACKLE_BOAT, record); }
int DataModel::getCurrentEcho(EchoRecord& record) { return getCurrent(TACKLE_ECHO, record); }
int DataModel::getCurrentLocation(LocationRecord& record) { return getCurrent(TACKLE_LOCATION, record); }
int DataModel::getLastBook(BookRecord& record) { return getCurrent(TACKLE_BOOK, record); }

std::string DataModel::getDefaultNameSpriteBoat() { return getDefaultPicture(TACKLE_BOAT); }
std::string DataModel::getDefaultNameSpriteReel() { return getDefaultPicture(TACKLE_REEL); }
std::string DataModel::getDefaultNameSpriteBait() { return getDefaultPicture(TACKLE_BAIT); }
std::string DataModel::getDefaultNameSpriteHook() { return getDefaultPicture(TACKLE_HOOK); }
std::string DataModel::getDefaultNameSpriteLine() { return getDefaultPicture(TACKLE_LINE); }
std::string DataModel::getDefaultNameSpriteFloat() { return getDefaultPicture(TACKLE_FLOAT); }
std::string DataModel::getDefaultNameSpriteRod() { return getDefaultPicture(TACKLE_ROD); }
std::string DataModel::getDefaultNameSpriteLure() { return getDefaultPicture(TACKLE_LURE); }
std::string DataModel::getDefaultNameSpriteBook() { return getDefaultPicture(TACKLE_BOOK); }
std::string DataModel::getDefaultNameSpriteEcho() { return getDefaultPicture(TACKLE_ECHO); }

// `gold` false means silver, which also brings in the level check of buy().
bool DataModel::buyRod(int id, bool gold) { return buy(TACKLE_ROD, id, gold ? Currency::GOLD : Currency::SILVER); }
bool DataModel::buyReel(int id, bool gold) { return buy(TACKLE_REEL, id, gold ? Currency::GOLD : Currency::SILVER); }
bool DataModel::buyLine(int id, bool gold) { return buy(TACKLE_LINE, id, gold ? Currency::GOLD : Currency::SILVER); }
bool DataModel::buyFloat(int id, bool gold) { return buy(TACKLE_FLOAT, id, gold ? Currency::GOLD : Currency::SILVER); }
bool DataModel::buyBoat(int id, bool gold) { return buy(TACKLE_BOAT, id, gold ? Currency::GOLD : Currency::SILVER); }
bool DataModel::buyHook(int id, bool gold) { return buy(TACKLE_HOOK, id, gold ? Currency::GOLD : Currency::SILVER); }
bool DataModel::buyBait(int id, bool gold) { return buy(TACKLE_BAIT, id, gold ? Currency::GOLD : Currency::SILVER); }
bool DataModel::buyLure(int id, bool gold) { return buy(TACKLE_LURE, id, gold ? Currency::GOLD : Currency::SILVER); }
bool DataModel::buyEcho(int id, bool gold) { return buy(TACKLE_ECHO, id, gold ? Currency::GOLD : Currency::SILVER); }
bool DataModel::buyLocation(int id, bool gold) { return buy(TACKLE_LOCATION, id, gold ? Currency::GOLD : Currency::SILVER); }
bool DataModel::buyBook(int id, bool gold) { return buy(TACKLE_BOOK, id, gold ? Currency::GOLD : Currency::SILVER); }

// These take an explicit id and leave the equipped slot alone, even when the count reaches 0.
int DataModel::spendRod(int id) { return spend(TACKLE_ROD, id); }
int DataModel::spendReel(int id) { return spend(TACKLE_REEL, id); }
int DataModel::spendLine(int id) { return spend(TACKLE_LINE, id); }
int DataModel::spendHook(int id) { return spend(TACKLE_HOOK, id); }
int DataModel::spendFloat(int id) { return spend(TACKLE_FLOAT, id); }
int DataModel::spendBait(int id) { return spend(TACKLE_BAIT, id); }
int DataModel::spendLure(int id) { return spend(TACKLE_LURE, id); }
// These work on the equipped item and empty its slot with the last piece; the result is the number
// of pieces left.
int DataModel::spendCurrentRod() { return spendCurrent(TACKLE_ROD); }
int DataModel::spendCurrentReel() { return spendCurrent(TACKLE_REEL); }
int DataModel::spendCurrentLine() { return spendCurrent(TACKLE_LINE); }
int DataModel::spendCurrentHook() { return spendCurrent(TACKLE_HOOK); }
int DataModel::spendCurrentFloat() { return spendCurrent(TACKLE_FLOAT); }
int DataModel::spendCurrentBait() { return spendCurrent(TACKLE_BAIT); }
int DataModel::spendCurrentLure() { return spendCurrent(TACKLE_LURE); }

bool DataModel::selectRod(int id) { return select(TACKLE_ROD, id); }
bool DataModel::selectReel(int id) { return select(TACKLE_REEL, id); }
bool DataModel::selectLine(int id) { return select(TACKLE_LINE, id); }
bool DataModel::selectHook(int id) { return select(TACKLE_HOOK, id); }
bool DataModel::selectFloat(int id) { return select(TACKLE_FLOAT, id); }
bool DataModel::selectBait(int id) { return select(TACKLE_BAIT, id); }
bool DataModel::selectLure(int id) { return select(TACKLE_LURE, id); }
bool DataModel::selectBoat(int id) { return select(TACKLE_BOAT, id); }
bool DataModel::selectLocation(int id) { return select(TACKLE_LOCATION, id); }
bool DataModel::selectEcho(int id) { return select(TACKLE_ECHO, id); }

// These change the equipped item and save the profile, despite their "get" names. 0 means that
// nothing was in stock to switch to.
int DataModel::getNextCurrentHook(HookRecord& record) { return selectNextOwned(TACKLE_HOOK, record); }
int DataModel::getNextCurrentLine(LineRecord& record) { return selectNextOwned(TACKLE_LINE, record); }
int DataModel::getNextCurrentBait(BaitRecord& record) { return selectNextOwned(TACKLE_BAIT, record); }
// clang-format on
