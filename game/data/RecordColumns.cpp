/*
 * Turns rows of query results into records by means of tables instead of hand-written reading
 * code. Each record type has a table that ties column names to members and says what happens when
 * a column is NULL or absent; a fillRecord overload passes its table to fillFrom. That reads the
 * columns in order through readColumn and then runs the table's finish step, which derives values
 * such as the weight lines from what was read. Shop items share their common columns through
 * withProduct. The tables are built on first use and stay unchanged afterwards, so filling keeps
 * no state between rows.
 */
#include "game/data/RecordColumns.h"

#include <initializer_list>
#include <sstream>
#include <type_traits>
#include <variant>
#include <vector>

#include "game/shell/Lang.h"

namespace {

// Language strings of the weight texts.
constexpr int kStringKilogram = 32;
constexpr int kStringGram = 33;
constexpr int kStringMaxWeight = 39;
constexpr int kStringMinWeight = 40;

// Lang hands out one shared buffer: copy at once.
std::string text(int index) {
    return std::string(Lang::getStrUtf8(index));
}

/// What a column does when its value cannot be read from the row.
enum class Read {
    /// Always read; NULL gives `ifNull`, a missing column logs (the cursor's rule).
    ALWAYS,
    /// Read when the result has the column `when` (the column itself by default); else the member is kept.
    IF_PRESENT,
    /// Read when the result has the column `when`; else the member becomes `ifMissing`.
    IF_PRESENT_ELSE,
};

// Ties one result column to one member of R. The type held by the variant selects how the value is
// read, so a member of a new type needs both an alternative here and a matching branch in
// readColumn.
template <class R>
struct Column {
    using Member = std::variant<int R::*, bool R::*, float R::*, double R::*, std::string R::*>;

    const char* name;
    // A pointer to member, not to data: it gives a place in an object only together with a record,
    // so one table serves all records of the type.
    Member member;
    Read read = Read::ALWAYS;
    // Kept as double for every numeric kind and converted to the member's type on use. Text
    // members ignore it and use an empty string.
    double ifNull = 0.0;
    // Used by IF_PRESENT_ELSE alone; it is separate from ifNull because a table may want different
    // values for NULL and for a missing column.
    double ifMissing = 0.0;
    // Names the column whose presence decides, in place of `name`. COUNT and STATE use it to
    // depend on ID_FISHER, the sign that the ownership join is part of the query.
    const char* when = nullptr;
};

// The whole mapping of one record type; fillFrom applies the columns in the order given.
template <class R>
struct Columns {
    std::vector<Column<R>> columns;
    /// Values derived from the columns, set after them; null when there are none.
    void (*finish)(R&) = nullptr;
};

// First settles whether the column is to be read at all, then reads it by the member's type. After
// the presence test passes, IF_PRESENT and IF_PRESENT_ELSE behave like ALWAYS, so NULL still gives
// ifNull.
template <class R>
void readColumn(const SqlQuery& query, R& record, const Column<R>& column) {
    // Asking hasField first avoids the log entry that reading a missing column would cause. The
    // test may be on another column than the one read: with ID_FISHER present, COUNT is read
    // without its own test.
    if (column.read != Read::ALWAYS && !query.hasField(column.when != nullptr ? column.when : column.name)) {
        if (column.read == Read::IF_PRESENT_ELSE) {
            std::visit(
                [&](auto member) {
                    using T = std::remove_reference_t<decltype(record.*member)>;
                    // The lambda is compiled once for each member type, and a number cannot be
                    // cast to std::string, so the branch has to be chosen at compile time.
                    if constexpr (std::is_same_v<T, std::string>) {
                        record.*member = std::string();
                    } else {
                        record.*member = static_cast<T>(column.ifMissing);
                    }
                },
                column.member);
        }
        // For IF_PRESENT nothing was assigned, so a record that is filled again keeps its earlier
        // value.
        return;
    }
    std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(record.*member)>;
            if constexpr (std::is_same_v<T, std::string>) {
                record.*member = query.getStringField(column.name, "");
            } else if constexpr (std::is_same_v<T, bool>) {
                // Booleans are stored as integers; any value other than 0 reads as true.
                record.*member = query.getIntField(column.name, static_cast<int>(column.ifNull)) != 0;
            } else if constexpr (std::is_same_v<T, int>) {
                record.*member = query.getIntField(column.name, static_cast<int>(column.ifNull));
            } else {
                // Serves float and double members; the cast narrows the value for float.
                record.*member = static_cast<T>(query.getFloatField(column.name, column.ifNull));
            }
        },
        column.member);
}

template <class R>
void fillFrom(const SqlQuery& query, R& record, const Columns<R>& table) {
    // All columns are read before the finish step because it builds on them. INFO is assigned anew
    // by each fill, so filling the same record twice does not append the weight lines twice.
    for (const Column<R>& column : table.columns) {
        readColumn(query, record, column);
    }
    if (table.finish != nullptr) {
        table.finish(record);
    }
}

// The product columns every shop item shares, after the item's own; the ownership columns come from the
// join with the player's table and read as not owned without it.
template <class R>
Columns<R> withProduct(std::initializer_list<Column<R>> own, void (*finish)(R&) = nullptr) {
    // The item's own columns come first in the table. An item without derived values leaves
    // `finish` null, and fillFrom then skips that step.
    Columns<R> table{own, finish};
    // These members are named through R, so the same list serves each item type that has them. An
    // absent picture column keeps the member, while absent ownership columns are reset, so that a
    // reused record does not show the previous item's owner, count or state.
    const std::initializer_list<Column<R>> product = {
        {"NAME", &R::name},
        {"INFO", &R::info},
        {"IMG_FILE", &R::imgFile, Read::IF_PRESENT},
        {"PRICE_GOLD", &R::priceGold},
        {"PRICE_SILVER", &R::priceSilver},
        {"FISHER_LEVEL", &R::fisherLevel},
        {"ID_FISHER", &R::idFisher, Read::IF_PRESENT_ELSE, -1, -1},
        {"COUNT", &R::count, Read::IF_PRESENT_ELSE, 0, 0, "ID_FISHER"},
        {"STATE", &R::state, Read::IF_PRESENT_ELSE, 0, 0, "ID_FISHER"},
    };
    // The shared columns go behind the own ones: the hook table has 4 + 9 = 13 entries.
    table.columns.insert(table.columns.end(), product.begin(), product.end());
    return table;
}

// "Max. weight 2.5 kg" appended to INFO and kept as the weight line; hook, float and line put the minimum
// on a line before it.
void appendWeightLine(ProductRecord& record, const int* weightMin, int weightMax) {
    // With a minimum of 500 and a maximum of 2500 this builds two lines, one with 500 grams and
    // one with 2.5 kilograms. INFO gets a line break in front of them, weightInfo does not.
    std::string line;
    // A null pointer means that the item has no minimum; a minimum of 0 is still shown.
    if (weightMin != nullptr) {
        line = text(kStringMinWeight) + " " + makeWeightText(*weightMin) + "\n";
    }
    line += text(kStringMaxWeight) + " " + makeWeightText(weightMax);
    // Appends, so INFO must have been read from the row before; weightInfo is replaced.
    record.info += "\n" + line;
    record.weightInfo = line;
}

// A template because weightMax belongs to the separate item types and not to ProductRecord, which
// is what appendWeightLine takes.
template <class R>
void maxWeightLine(R& record) {
    appendWeightLine(record, nullptr, record.weightMax);
}

// As maxWeightLine, for items that have both limits; their tables must read WEIGHT_MIN as well as
// WEIGHT_MAX.
template <class R>
void weightRangeLines(R& record) {
    appendWeightLine(record, &record.weightMin, record.weightMax);
}

// Extends INFO alone and leaves weightInfo untouched, unlike the tackle's weight lines.
void boatWeightInfo(BoatRecord& record) {
    record.info += "\n" + text(kStringMaxWeight) + " " + makeWeightText(record.weightMax);
}

// Marks a record as filled from a row; Profile::createFisher sets the same flag by hand for a
// profile it builds in memory.
void profileLoaded(FisherRecord& record) {
    record.loaded = 1;
}

// A collection item bites like the smallest, calmest fish of level 1.
void collectionItemAsFish(CollectionItemRecord& record) {
    // None of the members set here is read by collectionItemColumns, so this overwrites nothing
    // from the row. Equal lower and upper limits leave a single possible weight and size.
    record.weightMin = record.weightMax = record.sizeMin = record.sizeMax = 1;
    record.activity = 0;
    record.aggressive = 0.2;
    record.fisherLevel = 1;
    record.occurrence = 0.0;
    record.idFisher = -1;
    // The same value that fishColumns gives a fish without this column.
    record.weightMaxPercent = 100;
}

// The function-local static is built on the first call and shared by later ones; C++ guarantees
// that this happens once. The other table functions work the same way. A plain product has no
// columns of its own, hence the empty list.
const Columns<ProductRecord>& productColumns() {
    static const Columns<ProductRecord> table = withProduct<ProductRecord>({});
    return table;
}

const Columns<RodRecord>& rodColumns() {
    // WEIGHT_MAX has to be in the list, since maxWeightLine makes the weight text from it.
    static const Columns<RodRecord> table = withProduct<RodRecord>({{"ID_ROD", &RodRecord::idRod},
                                                                    {"SPINNING", &RodRecord::spinning},
                                                                    {"WEIGHT_MAX", &RodRecord::weightMax}},
                                                                   maxWeightLine<RodRecord>);
    return table;
}

const Columns<ReelRecord>& reelColumns() {
    // Shares the rod's finish step, so a reel also shows a maximum without a minimum.
    static const Columns<ReelRecord> table =
        withProduct<ReelRecord>({{"ID_REEL", &ReelRecord::idReel}, {"WEIGHT_MAX", &ReelRecord::weightMax}},
                                maxWeightLine<ReelRecord>);
    return table;
}

const Columns<HookRecord>& hookColumns() {
    // Both limits are read for weightRangeLines, which puts the minimum first whatever the order
    // of the columns here.
    static const Columns<HookRecord> table = withProduct<HookRecord>({{"ID_HOOK", &HookRecord::idHook},
                                                                      {"WEIGHT_MAX", &HookRecord::weightMax},
                                                                      {"WEIGHT_MIN", &HookRecord::weightMin},
                                                                      {"QUANTITY", &HookRecord::quantity}},
                                                                     weightRangeLines<HookRecord>);
    return table;
}

const Columns<FloatRecord>& floatColumns() {
    // As for hooks, the finish step needs both weight columns.
    static const Columns<FloatRecord> table =
        withProduct<FloatRecord>({{"ID_FLOAT", &FloatRecord::idFloat},
                                  {"WEIGHT_MAX", &FloatRecord::weightMax},
                                  {"WEIGHT_MIN", &FloatRecord::weightMin}},
                                 weightRangeLines<FloatRecord>);
    return table;
}

const Columns<LineRecord>& lineColumns() {
    // The limits are read as grams, the unit makeWeightText expects.
    static const Columns<LineRecord> table = withProduct<LineRecord>({{"ID_LINE", &LineRecord::idLine},
                                                                      {"WEIGHT_MAX", &LineRecord::weightMax},
                                                                      {"WEIGHT_MIN", &LineRecord::weightMin}},
                                                                     weightRangeLines<LineRecord>);
    return table;
}

const Columns<BaitRecord>& baitColumns() {
    // There is no finish step: bait has no weight columns, so INFO stays as the catalogue has it.
    static const Columns<BaitRecord> table = withProduct<BaitRecord>({{"ID_BAIT", &BaitRecord::idBait},
                                                                      {"QUANTITY", &BaitRecord::quantity},
                                                                      {"SPINNING", &BaitRecord::spinning}});
    return table;
}

const Columns<LureRecord>& lureColumns() {
    // ATTRACTION is a fraction held in a double member and so goes through getFloatField; the
    // other own columns are whole numbers.
    static const Columns<LureRecord> table =
        withProduct<LureRecord>({{"ID_LURE", &LureRecord::idLure},
                                 {"TIME_WAIT", &LureRecord::timeWait},
                                 {"TIME_LIFE", &LureRecord::timeLife},
                                 {"ATTRACTION", &LureRecord::attraction}});
    return table;
}

const Columns<EchoRecord>& echoColumns() {
    // These own columns use the default rule, so a query for echo sounders has to return every one
    // of them or the cursor logs the missing name.
    static const Columns<EchoRecord> table = withProduct<EchoRecord>({
        {"ID_ECHO", &EchoRecord::idEcho},
        {"TYPE", &EchoRecord::type},
        {"CONSUMPTION", &EchoRecord::consumption},
        {"STARTPHASE", &EchoRecord::startPhase},
        {"WAITPHASEFROM", &EchoRecord::waitPhaseFrom},
        {"WAITPHASETO", &EchoRecord::waitPhaseTo},
        {"SHOWPHASEFROM", &EchoRecord::showPhaseFrom},
        {"SHOWPHASETO", &EchoRecord::showPhaseTo},
    });
    return table;
}

const Columns<BookRecord>& bookColumns() {
    // PRICE_GOLD_TIME and FISHER_LEVEL_MAX come in addition to the shared PRICE_GOLD and
    // FISHER_LEVEL that withProduct adds.
    static const Columns<BookRecord> table = withProduct<BookRecord>({
        {"ID_BOOK", &BookRecord::idBook},
        {"PRICE_GOLD_TIME", &BookRecord::priceGoldTime},
        {"FISHER_LEVEL_MAX", &BookRecord::fisherLevelMax},
        {"TIME_WAIT", &BookRecord::timeWait},
        {"EXPERIENCE", &BookRecord::experience},
    });
    return table;
}

// Boats and locations read their product columns themselves: the picture always, and the ownership
// columns with their own defaults.
const Columns<BoatRecord>& boatColumns() {
    // IMG_FILE has no presence test here, so a query without it is logged. COUNT is the exception
    // among the ownership columns: without the join it keeps the value the record already has,
    // while the owner goes to -1 and STATE to 0.
    static const Columns<BoatRecord> table = {
        {
            {"ID_BOAT", &BoatRecord::idBoat},
            {"NAME", &BoatRecord::name},
            {"INFO", &BoatRecord::info},
            {"IMG_FILE", &BoatRecord::imgFile},
            {"PRICE_GOLD", &BoatRecord::priceGold},
            {"PRICE_SILVER", &BoatRecord::priceSilver},
            {"FISHER_LEVEL", &BoatRecord::fisherLevel},
            {"WEIGHT_MAX", &BoatRecord::weightMax},
            {"IMG_BIG_FILE", &BoatRecord::imgBigFile},
            {"ID_FISHER", &BoatRecord::idFisher, Read::IF_PRESENT_ELSE, -1, -1},
            {"STATE", &BoatRecord::state, Read::IF_PRESENT_ELSE, 0, 0, "ID_FISHER"},
            {"COUNT", &BoatRecord::count, Read::IF_PRESENT, 0, 0, "ID_FISHER"},
        },
        boatWeightInfo};
    return table;
}

const Columns<LocationRecord>& locationColumns() {
    // The owner tells two cases apart: NULL from the join gives -1, a query without the join gives
    // 0. STATE keeps the record's value without the join, whereas COUNT becomes 0.
    static const Columns<LocationRecord> table = {{
        {"ID_LOC", &LocationRecord::idLoc},
        {"NAME", &LocationRecord::name},
        {"INFO", &LocationRecord::info},
        {"IMG_FILE", &LocationRecord::imgFile},
        {"PRICE_GOLD", &LocationRecord::priceGold},
        {"PRICE_SILVER", &LocationRecord::priceSilver},
        {"FISHER_LEVEL", &LocationRecord::fisherLevel},
        {"IMG_DIR", &LocationRecord::imgDir},
        {"ID_FISHER", &LocationRecord::idFisher, Read::IF_PRESENT_ELSE, -1, 0},
        {"COUNT", &LocationRecord::count, Read::IF_PRESENT_ELSE, 0, 0, "ID_FISHER"},
        {"STATE", &LocationRecord::state, Read::IF_PRESENT, 0, 0, "ID_FISHER"},
    }};
    return table;
}

const Columns<FishRecord>& fishColumns() {
    // The last four columns belong to some queries only. Without them a fish has no owner (-1), an
    // occurrence of 0, a maximum weight of 100 percent and an aggressiveness of 1.0; NULL gives
    // the same values.
    static const Columns<FishRecord> table = {{
        {"ID_FISH", &FishRecord::idFish},
        {"NAME", &FishRecord::name},
        {"INFO", &FishRecord::info},
        {"IMG_FILE", &FishRecord::imgFile},
        {"WEIGHT_MIN", &FishRecord::weightMin},
        {"WEIGHT_MAX", &FishRecord::weightMax},
        {"SIZE_MIN", &FishRecord::sizeMin},
        {"SIZE_MAX", &FishRecord::sizeMax},
        {"ACTIVITY", &FishRecord::activity},
        {"FISHER_LEVEL", &FishRecord::fisherLevel},
        {"PRICE_SILVER", &FishRecord::priceSilver},
        {"ID_FISHER", &FishRecord::idFisher, Read::IF_PRESENT_ELSE, -1, -1},
        {"OCCURRENCE", &FishRecord::occurrence, Read::IF_PRESENT_ELSE, 0, 0},
        {"WEIGHT_MAX_PERCENT", &FishRecord::weightMaxPercent, Read::IF_PRESENT_ELSE, 100, 100},
        {"AGGRESSIVE", &FishRecord::aggressive, Read::IF_PRESENT_ELSE, 1.0, 1.0},
    }};
    return table;
}

const Columns<CollectionItemRecord>& collectionItemColumns() {
    // ID_ITEM is stored in idFish, so the item's id is found where a fish's would be. A missing
    // INFO becomes an empty text instead of keeping that of an earlier fill. The finish step
    // supplies the fish values the row does not have.
    static const Columns<CollectionItemRecord> table = {
        {
            {"COLLECTION", &CollectionItemRecord::collection},
            {"ID_ITEM", &CollectionItemRecord::idFish},
            {"NAME", &CollectionItemRecord::name},
            {"INFO", &CollectionItemRecord::info, Read::IF_PRESENT_ELSE},
            {"IMG_FILE", &CollectionItemRecord::imgFile},
            {"CHANCE", &CollectionItemRecord::chance, Read::IF_PRESENT_ELSE, 0, 0},
            {"PRICE_SILVER", &CollectionItemRecord::priceSilver},
        },
        collectionItemAsFish};
    return table;
}

const Columns<BestFishRecord>& bestFishColumns() {
    // Names such as FISH_NAME, LOC_ICON and BAIT_NAME combine data on the fish, the place and the
    // bait, so the query must return its columns under exactly these names. Only ID_FISHER may be
    // left out without a log entry.
    static const Columns<BestFishRecord> table = {{
        {"ID_FISHER", &BestFishRecord::idFisher, Read::IF_PRESENT_ELSE, -1, -1},
        {"ID_LOG", &BestFishRecord::idLog},
        {"ID_FISH", &BestFishRecord::idFish},
        {"FISH_NAME", &BestFishRecord::fishName},
        {"FISH_IMG_FILE", &BestFishRecord::fishImgFile},
        {"DATE", &BestFishRecord::date},
        {"ID_LOC", &BestFishRecord::idLoc},
        {"LOC_NAME", &BestFishRecord::locName},
        {"LOC_ICON", &BestFishRecord::locIcon},
        {"BAIT_ICON", &BestFishRecord::baitIcon},
        {"BAIT_NAME", &BestFishRecord::baitName},
        {"WEIGHT_CATCHED", &BestFishRecord::weightCatched},
        {"LENGTH_CATCHED", &BestFishRecord::lengthCatched},
        {"SIZE_MAX", &BestFishRecord::sizeMax},
        {"WEIGHT_MAX", &BestFishRecord::weightMax},
        {"SIZE_MIN", &BestFishRecord::sizeMin},
        {"WEIGHT_MIN", &BestFishRecord::weightMin},
    }};
    return table;
}

const Columns<ConfigSystemRecord>& configSystemColumns() {
    // All three columns are required, and NULL reads as 0 in a numeric member.
    static const Columns<ConfigSystemRecord> table = {{
        {"ID_CONFIG", &ConfigSystemRecord::idConfig},
        {"ID_FISHER", &ConfigSystemRecord::idFisher},
        {"VERSION", &ConfigSystemRecord::version},
    }};
    return table;
}

const Columns<FisherRecord>& fisherColumns() {
    // These are the columns Profile::writeFisherRow writes, plus the id it uses to find the row.
    // The two lists must stay in step because an update writes back the whole record. A NULL id
    // reads as -1, which the write code does not treat as a real profile, and a NULL level reads
    // as 1, the first level.
    static const Columns<FisherRecord> table = {
        {
            {"ID_FISHER", &FisherRecord::idFisher, Read::ALWAYS, -1},
            {"ID_BOAT", &FisherRecord::idBoat},
            {"ID_HOOK", &FisherRecord::idHook},
            {"ID_REEL", &FisherRecord::idReel},
            {"ID_ROD", &FisherRecord::idRod},
            {"ID_LINE", &FisherRecord::idLine},
            {"ID_BAIT", &FisherRecord::idBait},
            {"ID_LURE", &FisherRecord::idLure},
            {"ID_FLOAT", &FisherRecord::idFloat},
            {"ID_FISHER_LEVEL", &FisherRecord::idFisherLevel, Read::ALWAYS, 1},
            {"ID_LOC", &FisherRecord::idLoc},
            {"ID_QUEST", &FisherRecord::idQuest},
            {"ID_ECHO", &FisherRecord::idEcho},
            {"UDID", &FisherRecord::udid},
            {"NAME", &FisherRecord::name},
            {"NICKNAME", &FisherRecord::nickname},
            {"EMAIL", &FisherRecord::email},
            {"LOGIN", &FisherRecord::login},
            {"PASSWORD", &FisherRecord::password},
            {"LEVEL_POINT", &FisherRecord::levelPoint},
            {"LEVEL_CRC", &FisherRecord::levelCrc},
            {"KARMA", &FisherRecord::karma},
            {"KARMA_CRC", &FisherRecord::karmaCrc},
            {"GOLD", &FisherRecord::gold},
            {"GOLD_CRC", &FisherRecord::goldCrc},
            {"SILVER", &FisherRecord::silver},
            {"SILVER_CRC", &FisherRecord::silverCrc},
            {"TUTOR_STATE", &FisherRecord::tutorState},
            {"LEVEL_UP_TIME", &FisherRecord::levelUpTime},
            {"AUTOLOGIN_FACEBOOK", &FisherRecord::autologinFacebook},
            {"VIBRATION_ON", &FisherRecord::vibrationOn},
        },
        profileLoaded};
    return table;
}

}  // namespace

// The overload is chosen by the declared type of the argument, not by the object's real type: a
// hook passed as ProductRecord& gets the shared columns but not its id or weights.
void fillRecord(const SqlQuery& query, ProductRecord& record) {
    fillFrom(query, record, productColumns());
}
void fillRecord(const SqlQuery& query, RodRecord& record) {
    fillFrom(query, record, rodColumns());
}
void fillRecord(const SqlQuery& query, ReelRecord& record) {
    fillFrom(query, record, reelColumns());
}
void fillRecord(const SqlQuery& query, HookRecord& record) {
    fillFrom(query, record, hookColumns());
}
void fillRecord(const SqlQuery& query, FloatRecord& record) {
    fillFrom(query, record, floatColumns());
}
void fillRecord(const SqlQuery& query, LineRecord& record) {
    fillFrom(query, record, lineColumns());
}
void fillRecord(const SqlQuery& query, BaitRecord& record) {
    fillFrom(query, record, baitColumns());
}
void fillRecord(const SqlQuery& query, LureRecord& record) {
    fillFrom(query, record, lureColumns());
}
void fillRecord(const SqlQuery& query, EchoRecord& record) {
    fillFrom(query, record, echoColumns());
}
void fillRecord(const SqlQuery& query, BookRecord& record) {
    fillFrom(query, record, bookColumns());
}
void fillRecord(const SqlQuery& query, BoatRecord& record) {
    fillFrom(query, record, boatColumns());
}
void fillRecord(const SqlQuery& query, LocationRecord& record) {
    fillFrom(query, record, locationColumns());
}
void fillRecord(const SqlQuery& query, FishRecord& record) {
    fillFrom(query, record, fishColumns());
}
// Besides the columns, this sets the fixed bite values of collectionItemAsFish.
void fillRecord(const SqlQuery& query, CollectionItemRecord& record) {
    fillFrom(query, record, collectionItemColumns());
}
void fillRecord(const SqlQuery& query, BestFishRecord& record) {
    fillFrom(query, record, bestFishColumns());
}
void fillRecord(const SqlQuery& query, ConfigSystemRecord& record) {
    fillFrom(query, record, configSystemColumns());
}
// Profile uses this for the current player and for the list of profiles; both get `loaded` set.
void fillRecord(const SqlQuery& query, FisherRecord& record) {
    fillFrom(query, record, fisherColumns());
}

// Below 1000 the whole number of grams is shown, from 1000 on kilograms: 999 stays 999 grams, 1000
// becomes 1 and 2500 becomes 2.5. The unit words come from the language strings.
std::string makeWeightText(int grams) {
    if (grams < 1000) {
        return std::to_string(grams) + " " + text(kStringGram);
    }
    std::ostringstream kilograms;
    // The stream drops trailing zeros and keeps six significant digits, so 1234567 grams read as
    // 1234.57. Dividing as float keeps the fraction that integer division would lose.
    kilograms << static_cast<float>(grams) / 1000.0f;
    return kilograms.str() + " " + text(kStringKilogram);
}
