// Records read from the catalogue: the fill functions, the lists of each kind with the player's ownership,
// the equipped items and the descriptive texts.
#include <strings.h>
#include <sstream>

#include "engine/base/Log.h"
#include "game/data/DataModel.h"
#include "game/shell/Lang.h"

namespace {

// Language strings of the weight texts.
constexpr int kStringKilogram = 32;
constexpr int kStringGram = 33;
constexpr int kStringMaxWeight = 39;
constexpr int kStringMinWeight = 40;

// Lang hands out one shared buffer: copy at once.
std::string text(int index) {
    // The weight lines join a label and a unit in one expression, so two strings are fetched
    // before either is used up. With a bare pointer the second fetch could overwrite the first.
    return std::string(Lang::getStrUtf8(index));
}

// The ownership columns of a list or current-item query. The boat list reads STATE before COUNT.
std::string ownershipColumns(const TackleTable& kind) {
    // The table name is a C string, so it is wrapped in std::string to compare characters rather
    // than addresses. The column order has no effect on the fill functions, which look up fields
    // by name.
    const bool stateFirst = std::string(kind.table) == "BOAT";
    return SqlDatabase::format(
        stateFirst ? "%s.ID_FISHER,%s.STATE,%s.COUNT" : "%s.ID_FISHER,%s.COUNT,%s.STATE", kind.ownerTable,
        kind.ownerTable, kind.ownerTable);
}

// The left outer join keeps every catalogue row, whether or not the player has a matching
// ownership row. The ID_FISHER test has to stay in the ON clause: in a WHERE clause it would drop
// everything the player does not own, and a shop list would lose its unowned goods.
std::string listStatement(const TackleTable& kind, int idFisher) {
    // The arguments must follow the placeholders one for one, as nothing else ties them together.
    // The temporary string behind c_str() lives until the whole call has finished. Rows are sorted
    // by required level first, then by ownership within a level, then by key.
    return SqlDatabase::format(
        "select %s.*, %s from %s left outer join %s on  %s.%s = %s.%s AND %s.ID_FISHER = %d  order by "
        "%s.FISHER_LEVEL, ID_FISHER DESC, %s",
        kind.table, ownershipColumns(kind).c_str(), kind.table, kind.ownerTable, kind.table, kind.key,
        kind.ownerTable, kind.key, kind.ownerTable, idFisher, kind.table, kind.key);
}

// Same join as listStatement, narrowed to one catalogue id. The row comes back even if the player
// has no ownership row for it, so finding a row does not mean that the item is owned; the count
// tells that.
std::string currentStatement(const TackleTable& kind, int idFisher, int id) {
    return SqlDatabase::format(
        "select %s.*, %s from %s left outer join %s on  %s.%s = %s.%s AND %s.ID_FISHER = %d  where %s.%s = "
        "%d",
        kind.table, ownershipColumns(kind).c_str(), kind.table, kind.ownerTable, kind.table, kind.key,
        kind.ownerTable, kind.key, kind.ownerTable, idFisher, kind.table, kind.key, id);
}

}  // namespace

// --- Fill functions
// -----------------------------------------------------------------------------------------

void DataModel::fillProductRecord(const SqlQuery& query, ProductRecord& record) {
    // Fills the part that the shop goods share. It assigns info afresh, so anything appended to
    // info, such as the weight line, must be added after this call or it is lost.
    record.name = query.getStringField("NAME", "");
    record.info = query.getStringField("INFO", "");
    // Without an IMG_FILE column the picture name already in the record is left as it was, unlike
    // the other text fields here.
    if (query.hasField("IMG_FILE")) {
        record.imgFile = query.getStringField("IMG_FILE", "");
    }
    record.priceGold = query.getIntField("PRICE_GOLD", 0);
    record.priceSilver = query.getIntField("PRICE_SILVER", 0);
    record.fisherLevel = query.getIntField("FISHER_LEVEL", 0);
    // ID_FISHER stands for all three ownership columns: a query that selects it must select COUNT
    // and STATE as well. A plain catalogue query without it gives a record with no owner (-1),
    // count 0 and state 0.
    if (query.hasField("ID_FISHER")) {
        record.idFisher = query.getIntField("ID_FISHER", -1);
        record.count = query.getIntField("COUNT", 0);
        record.state = query.getIntField("STATE", 0);
    } else {
        record.idFisher = -1;
        record.count = 0;
        record.state = 0;
    }
}

namespace {

// "Max. weight 2.5 kg" appended to INFO and kept as the weight line; hook, float and line put the
// minimum on a line before it.
void appendWeightLine(DataModel& data, ProductRecord& record, const int* weightMin, int weightMax) {
    // A null weightMin means that the kind has no minimum. With a minimum of 800 and a maximum of
    // 2500, the line is the minimum label with 800 grams, a line break, then the maximum label
    // with 2.5 kilograms.
    std::string line;
    if (weightMin != nullptr) {
        line = text(kStringMinWeight) + " " + data.makeWeightInfo(*weightMin) + "\n";
    }
    line += text(kStringMaxWeight) + " " + data.makeWeightInfo(weightMax);
    // The leading line break separates the weight from the description and belongs to info only;
    // weightInfo gets the same text without it, ready to be shown alone.
    record.info += "\n" + line;
    record.weightInfo = line;
}

}  // namespace

// Order matters here: weightMax must be read and fillProductRecord must have set info before
// appendWeightLine uses them. The reel, hook, float and line fills follow the same order.
void DataModel::fillRodRecord(const SqlQuery& query, RodRecord& record) {
    record.idRod = query.getIntField("ID_ROD", 0);
    record.spinning = query.getIntField("SPINNING", 0) != 0;
    record.weightMax = query.getIntField("WEIGHT_MAX", 0);
    fillProductRecord(query, record);
    appendWeightLine(*this, record, nullptr, record.weightMax);
}

// A reel, like a rod, has only an upper limit, so null is passed for the minimum and the weight
// text is a single line.
void DataModel::fillReelRecord(const SqlQuery& query, ReelRecord& record) {
    record.idReel = query.getIntField("ID_REEL", 0);
    record.weightMax = query.getIntField("WEIGHT_MAX", 0);
    fillProductRecord(query, record);
    appendWeightLine(*this, record, nullptr, record.weightMax);
}

// Both limits are read before the weight text is built, since appendWeightLine reads the minimum
// through a pointer into this same record.
void DataModel::fillHookRecord(const SqlQuery& query, HookRecord& record) {
    record.idHook = query.getIntField("ID_HOOK", 0);
    record.weightMax = query.getIntField("WEIGHT_MAX", 0);
    record.weightMin = query.getIntField("WEIGHT_MIN", 0);
    record.quantity = query.getIntField("QUANTITY", 0);
    fillProductRecord(query, record);
    appendWeightLine(*this, record, &record.weightMin, record.weightMax);
}

void DataModel::fillFloatRecord(const SqlQuery& query, FloatRecord& record) {
    record.idFloat = query.getIntField("ID_FLOAT", 0);
    record.weightMax = query.getIntField("WEIGHT_MAX", 0);
    record.weightMin = query.getIntField("WEIGHT_MIN", 0);
    fillProductRecord(query, record);
    appendWeightLine(*this, record, &record.weightMin, record.weightMax);
}

void DataModel::fillLineRecord(const SqlQuery& query, LineRecord& record) {
    record.idLine = query.getIntField("ID_LINE", 0);
    record.weightMax = query.getIntField("WEIGHT_MAX", 0);
    record.weightMin = query.getIntField("WEIGHT_MIN", 0);
    fillProductRecord(query, record);
    appendWeightLine(*this, record, &record.weightMin, record.weightMax);
}

// Bait gets no weight text. The names of the fish it attracts are not added here either, but by
// getListBait, so a record filled through getCurrentBait has the plain description.
void DataModel::fillBaitRecord(const SqlQuery& query, BaitRecord& record) {
    record.idBait = query.getIntField("ID_BAIT", 0);
    record.quantity = query.getIntField("QUANTITY", 0);
    record.spinning = query.getIntField("SPINNING", 0) != 0;
    fillProductRecord(query, record);
}

void DataModel::fillLureRecord(const SqlQuery& query, LureRecord& record) {
    record.idLure = query.getIntField("ID_LURE", 0);
    record.timeWait = query.getIntField("TIME_WAIT", 0);
    record.timeLife = query.getIntField("TIME_LIFE", 0);
    // Attraction is kept as the double that the query returns, while the echo sounder's
    // consumption is narrowed to float.
    record.attraction = query.getFloatField("ATTRACTION", 0.0);
    fillProductRecord(query, record);
}

void DataModel::fillEchoRecord(const SqlQuery& query, EchoRecord& record) {
    record.idEcho = query.getIntField("ID_ECHO", 0);
    record.type = query.getIntField("TYPE", 0);
    record.consumption = static_cast<float>(query.getFloatField("CONSUMPTION", 0.0));
    record.startPhase = query.getIntField("STARTPHASE", 0);
    record.waitPhaseFrom = query.getIntField("WAITPHASEFROM", 0);
    record.waitPhaseTo = query.getIntField("WAITPHASETO", 0);
    record.showPhaseFrom = query.getIntField("SHOWPHASEFROM", 0);
    record.showPhaseTo = query.getIntField("SHOWPHASETO", 0);
    fillProductRecord(query, record);
}

void DataModel::fillBookRecord(const SqlQuery& query, BookRecord& record) {
    record.idBook = query.getIntField("ID_BOOK", 0);
    record.priceGoldTime = query.getIntField("PRICE_GOLD_TIME", 0);
    record.fisherLevelMax = query.getIntField("FISHER_LEVEL_MAX", 0);
    record.timeWait = query.getIntField("TIME_WAIT", 0);
    record.experience = query.getIntField("EXPERIENCE", 0);
    fillProductRecord(query, record);
}

// Boats read their shared columns here instead of through fillProductRecord, so a column added to
// the shared part has to be added here too if boats need it.
void DataModel::fillBoatRecord(const SqlQuery& query, BoatRecord& record) {
    record.idBoat = query.getIntField("ID_BOAT", 0);
    record.name = query.getStringField("NAME", "");
    record.info = query.getStringField("INFO", "");
    record.imgFile = query.getStringField("IMG_FILE", "");
    record.priceGold = query.getIntField("PRICE_GOLD", 0);
    record.priceSilver = query.getIntField("PRICE_SILVER", 0);
    record.fisherLevel = query.getIntField("FISHER_LEVEL", 0);
    record.weightMax = query.getIntField("WEIGHT_MAX", 0);
    record.imgBigFile = query.getStringField("IMG_BIG_FILE", "");
    if (query.hasField("ID_FISHER")) {
        record.idFisher = query.getIntField("ID_FISHER", -1);
        record.state = query.getIntField("STATE", 0);
        record.count = query.getIntField("COUNT", 0);
    } else {
        record.idFisher = -1;
        record.state = 0;
    }
    // Added last, because info was assigned from the database above. The text goes into info
    // alone; no separate weight line is stored for a boat.
    record.info += "\n" + text(kStringMaxWeight) + " " + makeWeightInfo(record.weightMax);
}

// Locations also read their own columns without fillProductRecord. The fish found there are
// appended later by getListLocation, not by this function.
void DataModel::fillLocationRecord(const SqlQuery& query, LocationRecord& record) {
    record.idLoc = query.getIntField("ID_LOC", 0);
    record.name = query.getStringField("NAME", "");
    record.info = query.getStringField("INFO", "");
    record.imgFile = query.getStringField("IMG_FILE", "");
    record.priceGold = query.getIntField("PRICE_GOLD", 0);
    record.priceSilver = query.getIntField("PRICE_SILVER", 0);
    record.fisherLevel = query.getIntField("FISHER_LEVEL", 0);
    record.imgDir = query.getStringField("IMG_DIR", "");
    if (query.hasField("ID_FISHER")) {
        record.idFisher = query.getIntField("ID_FISHER", -1);
        record.count = query.getIntField("COUNT", 0);
        record.state = query.getIntField("STATE", 0);
    } else {
        // A location read without ownership columns gets owner id 0, whereas fillProductRecord
        // uses -1 for that case.
        record.idFisher = 0;
        record.count = 0;
    }
}

void DataModel::fillFishRecord(const SqlQuery& query, FishRecord& record) {
    record.idFish = query.getIntField("ID_FISH", 0);
    record.name = query.getStringField("NAME", "");
    record.info = query.getStringField("INFO", "");
    record.imgFile = query.getStringField("IMG_FILE", "");
    record.weightMin = query.getIntField("WEIGHT_MIN", 0);
    record.weightMax = query.getIntField("WEIGHT_MAX", 0);
    record.sizeMin = query.getIntField("SIZE_MIN", 0);
    record.sizeMax = query.getIntField("SIZE_MAX", 0);
    record.activity = query.getIntField("ACTIVITY", 0);
    record.fisherLevel = query.getIntField("FISHER_LEVEL", 0);
    record.priceSilver = query.getIntField("PRICE_SILVER", 0);
    // The columns from here on are optional, so one function serves both plain fish queries and
    // those joined with POPULATION. Where a column is absent the record gets a fixed value: no
    // owner, occurrence 0, 100 percent of the maximum weight and aggressiveness 1.
    record.idFisher = query.hasField("ID_FISHER") ? query.getIntField("ID_FISHER", -1) : -1;
    record.occurrence = query.hasField("OCCURRENCE") ? query.getFloatField("OCCURRENCE", 0.0) : 0.0;
    record.weightMaxPercent =
        query.hasField("WEIGHT_MAX_PERCENT") ? query.getIntField("WEIGHT_MAX_PERCENT", 100) : 100;
    record.aggressive = query.hasField("AGGRESSIVE") ? query.getFloatField("AGGRESSIVE", 1.0) : 1.0;
}

// Collection items are put into fish-like fields: ID_ITEM is stored as idFish. That id is
// therefore an item number and should not be looked up in the FISH table.
void DataModel::fillCollectionItemRecord(const SqlQuery& query, CollectionItemRecord& record) {
    record.collection = query.getIntField("COLLECTION", 0);
    record.idFish = query.getIntField("ID_ITEM", 0);
    record.name = query.getStringField("NAME", "");
    record.info = query.hasField("INFO") ? query.getStringField("INFO", "") : std::string();
    record.imgFile = query.getStringField("IMG_FILE", "");
    record.chance = query.hasField("CHANCE") ? static_cast<float>(query.getFloatField("CHANCE", 0.0)) : 0.0f;
    record.priceSilver = query.getIntField("PRICE_SILVER", 0);
    // The fish properties from here on are constants, not database values. Minimum and maximum are
    // both 1, so the weight and size ranges each hold a single value.
    record.weightMin = record.weightMax = record.sizeMin = record.sizeMax = 1;
    record.activity = 0;
    record.aggressive = 0.2;
    record.fisherLevel = 1;
    record.occurrence = 0.0;
    record.idFisher = -1;
    record.weightMaxPercent = 100;
}

// Names and icons of the fish, location and bait are expected under prefixed column names such as
// FISH_NAME and LOC_NAME. A query that joins those tables has to alias its columns to match.
void DataModel::fillBestFishRecord(const SqlQuery& query, BestFishRecord& record) {
    record.idFisher = query.hasField("ID_FISHER") ? query.getIntField("ID_FISHER", -1) : -1;
    record.idLog = query.getIntField("ID_LOG", 0);
    record.idFish = query.getIntField("ID_FISH", 0);
    record.fishName = query.getStringField("FISH_NAME", "");
    record.fishImgFile = query.getStringField("FISH_IMG_FILE", "");
    record.date = query.getIntField("DATE", 0);
    record.idLoc = query.getIntField("ID_LOC", 0);
    record.locName = query.getStringField("LOC_NAME", "");
    record.locIcon = query.getStringField("LOC_ICON", "");
    record.baitIcon = query.getStringField("BAIT_ICON", "");
    record.baitName = query.getStringField("BAIT_NAME", "");
    record.weightCatched = query.getIntField("WEIGHT_CATCHED", 0);
    record.lengthCatched = query.getIntField("LENGTH_CATCHED", 0);
    record.sizeMax = query.getIntField("SIZE_MAX", 0);
    record.weightMax = query.getIntField("WEIGHT_MAX", 0);
    record.sizeMin = query.getIntField("SIZE_MIN", 0);
    record.weightMin = query.getIntField("WEIGHT_MIN", 0);
}

// --- Lists and equipped items ------------------------------------------------------------------------------

template <class R>
ListRecords DataModel::listKind(const TackleTable& kind, void (DataModel::*fill)(const SqlQuery&, R&)) {
    // Runs the list query for the current player and turns each row into a record of type R, which
    // is deduced from the fill function passed in. No rows gives an empty list.
    ListRecords list;
    for (SqlQuery query = db_.execQuery(listStatement(kind, fisher_.idFisher)); !query.eof();
         query.nextRow()) {
        // A new record is made for each row, so fields that a fill function leaves alone cannot
        // carry over from the previous row. Ownership then moves into the list.
        auto record = std::make_unique<R>();
        (this->*fill)(query, *record);
        list.add(std::move(record));
    }
    return list;
}

template <class R>
int DataModel::currentKind(const TackleTable& kind, int currentId, R& record,
                           void (DataModel::*fill)(const SqlQuery&, R&)) {
    // Looks up one item by id and fills the caller's record, returning how many of it the player
    // has.
    SqlQuery query = db_.execQuery(currentStatement(kind, fisher_.idFisher, currentId));
    if (query.eof()) {
        // With no such catalogue row the record is left untouched, so it holds whatever the caller
        // put there. A result of 0 can also come from a found item with count 0; the return value
        // alone does not tell the two apart.
        return 0;
    }
    (this->*fill)(query, record);
    return record.count;
}

// The table and the fill function must be of the same kind. The compiler checks only that the fill
// matches the record type, so a wrong table constant would build and then look up columns
// belonging to another kind.
ListRecords DataModel::getListRod() {
    return listKind(tackleTable(TACKLE_ROD), &DataModel::fillRodRecord);
}

ListRecords DataModel::getListReel() {
    return listKind(tackleTable(TACKLE_REEL), &DataModel::fillReelRecord);
}

ListRecords DataModel::getListLine() {
    return listKind(tackleTable(TACKLE_LINE), &DataModel::fillLineRecord);
}

ListRecords DataModel::getListHook() {
    return listKind(tackleTable(TACKLE_HOOK), &DataModel::fillHookRecord);
}

ListRecords DataModel::getListFloat() {
    return listKind(tackleTable(TACKLE_FLOAT), &DataModel::fillFloatRecord);
}

ListRecords DataModel::getListBait() {
    // The list query is finished before the loop starts, then one more query runs for each bait to
    // collect its fish.
    ListRecords list = listKind(tackleTable(TACKLE_BAIT), &DataModel::fillBaitRecord);
    for (const auto& record : list) {
        // The cast holds because listKind created these records as BaitRecord, the type deduced
        // from fillBaitRecord.
        auto* bait = static_cast<BaitRecord*>(record.get());
        bait->info += getBaitFishesInfo(bait->idBait);
    }
    return list;
}

ListRecords DataModel::getListLure() {
    return listKind(tackleTable(TACKLE_LURE), &DataModel::fillLureRecord);
}

ListRecords DataModel::getListBoat() {
    return listKind(tackleTable(TACKLE_BOAT), &DataModel::fillBoatRecord);
}

ListRecords DataModel::getListEcho() {
    return listKind(tackleTable(TACKLE_ECHO), &DataModel::fillEchoRecord);
}

ListRecords DataModel::getListBook() {
    return listKind(tackleTable(TACKLE_BOOK), &DataModel::fillBookRecord);
}

// Works like getListBait, with one extra query per location. The fish names are added only in this
// list; getCurrentLocation returns the description without them.
ListRecords DataModel::getListLocation() {
    ListRecords list = listKind(tackleTable(TACKLE_LOCATION), &DataModel::fillLocationRecord);
    for (const auto& record : list) {
        auto* location = static_cast<LocationRecord*>(record.get());
        location->info += getLocationFishesInfo(location->idLoc);
    }
    return list;
}

ListRecords DataModel::getListFishInLocation(int idLoc) {
    ListRecords list;
    // Only fish with a POPULATION row for this location are returned, and that row supplies their
    // occurrence and maximum weight percentage. There is no order clause, so callers should not
    // rely on the order of the fish.
    const std::string sql = SqlDatabase::format(
        "select FISH.*, POPULATION.OCCURRENCE, POPULATION.WEIGHT_MAX_PERCENT from FISH, POPULATION where "
        "FISH.ID_FISH = POPULATION.ID_FISH and POPULATION.ID_LOC = %d",
        idLoc);
    for (SqlQuery query = db_.execQuery(sql); !query.eof(); query.nextRow()) {
        auto record = std::make_unique<FishRecord>();
        fillFishRecord(query, *record);
        list.add(std::move(record));
    }
    return list;
}

// The item getters below differ only in table, equipped id and fill function. Each reads the id
// from fisher_ at the time of the call, so a change of equipment shows up on the next call.
int DataModel::getCurrentRod(RodRecord& record) {
    return currentKind(tackleTable(TACKLE_ROD), fisher_.idRod, record, &DataModel::fillRodRecord);
}

int DataModel::getCurrentReel(ReelRecord& record) {
    return currentKind(tackleTable(TACKLE_REEL), fisher_.idReel, record, &DataModel::fillReelRecord);
}

int DataModel::getCurrentLine(LineRecord& record) {
    return currentKind(tackleTable(TACKLE_LINE), fisher_.idLine, record, &DataModel::fillLineRecord);
}

int DataModel::getCurrentHook(HookRecord& record) {
    return currentKind(tackleTable(TACKLE_HOOK), fisher_.idHook, record, &DataModel::fillHookRecord);
}

int DataModel::getCurrentFloat(FloatRecord& record) {
    return currentKind(tackleTable(TACKLE_FLOAT), fisher_.idFloat, record, &DataModel::fillFloatRecord);
}

int DataModel::getCurrentBait(BaitRecord& record) {
    return currentKind(tackleTable(TACKLE_BAIT), fisher_.idBait, record, &DataModel::fillBaitRecord);
}

int DataModel::getCurrentLure(LureRecord& record) {
    return currentKind(tackleTable(TACKLE_LURE), fisher_.idLure, record, &DataModel::fillLureRecord);
}

int DataModel::getCurrentBoat(BoatRecord& record) {
    return currentKind(tackleTable(TACKLE_BOAT), fisher_.idBoat, record, &DataModel::fillBoatRecord);
}

int DataModel::getCurrentEcho(EchoRecord& record) {
    return currentKind(tackleTable(TACKLE_ECHO), fisher_.idEcho, record, &DataModel::fillEchoRecord);
}

int DataModel::getCurrentLocation(LocationRecord& record) {
    return currentKind(tackleTable(TACKLE_LOCATION), fisher_.idLoc, record, &DataModel::fillLocationRecord);
}

int DataModel::getLastBook(BookRecord& record) {
    // The inner join limits the search to books with an ownership row for this player; an outer
    // join would return the highest book in the catalogue instead. Last means the largest ID_BOOK,
    // not the most recent purchase.
    SqlQuery query = db_.execQuery(SqlDatabase::format(
        "select BOOK.*, FISHER_BOOK.ID_FISHER,FISHER_BOOK.COUNT,FISHER_BOOK.STATE from BOOK inner join "
        "FISHER_BOOK on BOOK.ID_BOOK = FISHER_BOOK.ID_BOOK AND FISHER_BOOK.ID_FISHER = %d order by "
        "BOOK.ID_BOOK DESC limit 1",
        fisher_.idFisher));
    if (query.eof()) {
        // A player with no book rows gets 0 and an unchanged record.
        return 0;
    }
    fillBookRecord(query, record);
    return record.count;
}

// --- Texts and picture names ------------------------------------------------------------------------------

std::string DataModel::fishesInfo(const std::string& sql) {
    // The query must supply NAME and FISHER_LEVEL. For a level 3 player, Perch at level 1 and Pike
    // at level 5 give a line break followed by "Perch, Pike(5)."; a query with no rows gives a
    // line break and a lone full stop.
    std::string info = "\n";
    bool first = true;
    for (SqlQuery query = db_.execQuery(sql); !query.eof(); query.nextRow()) {
        if (!first) {
            info += ", ";
        }
        first = false;
        info += query.getStringField("NAME", "");
        const int level = query.getIntField("FISHER_LEVEL", 1);
        // The level is shown only for fish above the player's own level; a fish at exactly that
        // level appears without a number.
        if (level > fisher_.idFisherLevel) {
            info += "(" + std::to_string(level) + ")";
        }
    }
    return info + ".";
}

std::string DataModel::getLocationFishesInfo(int idLoc) {
    // Sorting by level puts the fish within the player's reach first and those marked with a
    // required level at the end.
    return fishesInfo(
        SqlDatabase::format("select  fish.name,  fish.fisher_level from fish, population  where  "
                            "fish.id_fish = population.id_fish "
                            "and    population.id_loc = %d order by fish.fisher_level",
                            idLoc));
}

std::string DataModel::getBaitFishesInfo(int idBait) {
    // Same text as for locations, but the fish are found through the fish_bait link table, again
    // with the lowest levels first.
    return fishesInfo(SqlDatabase::format(
        "select  fish.name,  fish.fisher_level from fish, fish_bait  where  fish.id_fish = fish_bait.id_fish "
        "and    fish_bait.id_bait = %d order by fish.fisher_level",
        idBait));
}

std::string DataModel::makeWeightInfo(int grams) {
    // Below one kilogram the whole number of grams is shown: 999 stays in grams, while 1000
    // becomes "1" with the kilogram unit.
    if (grams < 1000) {
        return std::to_string(grams) + " " + text(kStringGram);
    }
    std::ostringstream kilograms;
    // Dividing as float keeps the fraction, and the stream's default format drops trailing zeros:
    // 2500 gives 2.5 and 2000 gives 2. It also keeps six significant digits, so 1234567 grams
    // would show as 1234.57.
    kilograms << static_cast<float>(grams) / 1000.0f;
    return kilograms.str() + " " + text(kStringKilogram);
}

std::string DataModel::getFishImgFileName(int idFish) {
    SqlQuery query =
        db_.execQuery(SqlDatabase::format("select IMG_FILE from FISH where ID_FISH = %d;", idFish));
    // An unknown fish id gives an empty name, the same result as a picture column with no text.
    return query.eof() ? std::string() : query.getStringField("IMG_FILE", "");
}

std::string DataModel::getDefaultNameSprite(const std::string& table) {
    // The table name becomes part of the SQL text, so it must come from this list. A new kind has
    // to be added here before its default picture can be found.
    static const char* const kTables[] = {"BOAT", "REEL", "BAIT", "HOOK", "LINE", "FLOAT",
                                          "MAP",  "ROD",  "LURE", "BOOK", "ECHO"};
    const char* known = nullptr;
    for (const char* name : kTables) {
        // Case is ignored, so "boat" matches "BOAT". The spelling from the list is kept for the
        // query; the caller's own string is used only for comparison and the log.
        if (strcasecmp(name, table.c_str()) == 0) {
            known = name;
        }
    }
    if (known == nullptr) {
        engine::log("ERROR! table not found:%s", table.c_str());
        return std::string();
    }
    // The key column is built from the table name: ROD gives ID_ROD. The picture of the item with
    // id 1 serves as the default for its kind.
    SqlQuery query =
        db_.execQuery(SqlDatabase::format("select IMG_FILE  from %s where ID_%s =  1;", known, known));
    // The query selects a single column, so it is read by position. A table without an item 1
    // gives an empty name.
    return query.eof() ? std::string() : query.getStringField(0, "");
}

// These wrappers spare callers the table names; apart from the echo one, each runs a query on
// every call, as nothing is cached here.
std::string DataModel::getDefaultNameSpriteBoat() {
    return getDefaultNameSprite("BOAT");
}

std::string DataModel::getDefaultNameSpriteReel() {
    return getDefaultNameSprite("REEL");
}

std::string DataModel::getDefaultNameSpriteBait() {
    return getDefaultNameSprite("BAIT");
}

std::string DataModel::getDefaultNameSpriteHook() {
    return getDefaultNameSprite("HOOK");
}

std::string DataModel::getDefaultNameSpriteLine() {
    return getDefaultNameSprite("LINE");
}

std::string DataModel::getDefaultNameSpriteFloat() {
    return getDefaultNameSprite("FLOAT");
}

std::string DataModel::getDefaultNameSpriteMap() {
    return getDefaultNameSprite("MAP");
}

std::string DataModel::getDefaultNameSpriteRod() {
    return getDefaultNameSprite("ROD");
}

std::string DataModel::getDefaultNameSpriteLure() {
    return getDefaultNameSprite("LURE");
}

std::string DataModel::getDefaultNameSpriteBook() {
    return getDefaultNameSprite("BOOK");
}

std::string DataModel::getDefaultNameSpriteEcho() {
    // The echo sounder's default is a fixed file name and needs no query. Changing the picture of
    // echo sounder 1 in the database does not change this result, although
    // getDefaultNameSprite("ECHO") would follow it.
    return "echo1.png";
}
