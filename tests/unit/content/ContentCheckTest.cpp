// Checks the content the build wrote under Resources/: the five content databases, the progress
// template and the five language files, as the game will open them.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "tools/langc/LangFile.h"
#include "tools/langc/LangSource.h"

namespace fs = std::filesystem;

namespace {

// Built files are read from kResources and their sources from kSources. The databases and language
// files must be built before these tests run, or they check stale or absent output.
const fs::path kResources = BROOKVANE_RESOURCES_DIR;
const fs::path kSources = BROOKVANE_SOURCE_DIR;

using Row = std::vector<std::string>;

// A read-only connection with a one-call query helper; NULL reads as "".
class Database {
  public:
    // Opening read-only keeps SQLite from creating an empty database when the file is missing, so
    // a forgotten build shows up in isOpen. On failure SQLite may still hand back a handle, which
    // has to be closed before the pointer is cleared.
    explicit Database(const fs::path& path) {
        if (sqlite3_open_v2(path.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            db = nullptr;
        }
    }
    // Closing a null handle does nothing in SQLite, so a connection that failed to open needs no
    // special case. Copying is disabled because two owners would close the same handle twice.
    ~Database() { sqlite3_close(db); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool isOpen() const { return db != nullptr; }

    // Returns each value as text, whatever its column type, and callers convert with num or real.
    // A statement that does not prepare fails the test and gives no rows. That failure matters to
    // checks that expect an empty result, which a misspelt column would otherwise satisfy.
    std::vector<Row> query(const std::string& sql) const {
        std::vector<Row> rows;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
            return rows;
        }
        while (sqlite3_step(statement) == SQLITE_ROW) {
            Row row;
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                // SQLite owns this text and may release it at the next step, so it is copied into
                // the row at once.
                const unsigned char* text = sqlite3_column_text(statement, i);
                row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
            }
            rows.push_back(std::move(row));
        }
        sqlite3_finalize(statement);
        return rows;
    }

    // No row, NULL and an empty string all give 0. Checks that must tell a missing row from a real
    // zero therefore need a count or a lower bound of 1. A fractional value loses its fraction:
    // "2.7" gives 2.
    long long scalar(const std::string& sql) const {
        const auto rows = query(sql);
        return rows.empty() || rows[0].empty() || rows[0][0].empty() ? 0 : std::stoll(rows[0][0]);
    }

  private:
    sqlite3* db = nullptr;
};

struct Variant {
    const char* lang;
    const char* file;
};
constexpr Variant kVariants[] = {{"en", "brookvane_first_en.sqlite"},
                                 {"ru", "brookvane_first.sqlite"},
                                 {"ch", "brookvane_first_ch.sqlite"},
                                 {"es", "brookvane_first_es.sqlite"},
                                 {"pt", "brookvane_first_pt.sqlite"}};

// Tackle kinds a fish must get past at the strike: table, key and whether WEIGHT_MIN also matters.
struct Kind {
    const char* table;
    const char* key;
};
constexpr Kind kStrikeKinds[] = {
    {"ROD", "ID_ROD"}, {"REEL", "ID_REEL"}, {"LINE", "ID_LINE"}, {"HOOK", "ID_HOOK"}, {"BOAT", "ID_BOAT"}};
constexpr const char* kProductTables[] = {"ROD",  "REEL", "LINE", "HOOK",     "FLOAT", "BAIT",
                                          "LURE", "BOAT", "ECHO", "LOCATION", "BOOK"};

// Stops at the first character that is not part of an integer, so "12.5" gives 12. Use real where
// the fraction matters, as with CHANCE and OCCURRENCE.
long long num(const std::string& s) {
    return s.empty() ? 0 : std::stoll(s);
}
double real(const std::string& s) {
    return s.empty() ? 0.0 : std::stod(s);
}

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

class ContentCheck : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running, so the tests may use db without
    // checking it again. The English database is the reference to which the other variants are
    // compared.
    void SetUp() override {
        db = std::make_unique<Database>(kResources / "db" / "brookvane_first_en.sqlite");
        ASSERT_TRUE(db->isOpen()) << "build the resources first (target resources)";
        maxLevel = static_cast<int>(db->scalar("SELECT MAX(ID_FISHER_LEVEL) FROM FISHER_LEVEL"));
        for (const auto& r : db->query("SELECT ID_FISHER_LEVEL, EXPERIENCE FROM FISHER_LEVEL")) {
            experience[static_cast<int>(num(r[0]))] = num(r[1]);
        }
    }

    // The lowest level at which a fish living at a location bites and can be landed at its heaviest
    // there: the location and the fish are open, a bait it takes is sold, a hook lets it bite, and no rod,
    // reel, line, hook or boat breaks at the strike. Returns 0 when no level allows it.
    int landableLevel(const std::string& fish, const std::string& loc) const {
        // The weight is multiplied before it is divided, because integer division would turn 50 /
        // 100 into 0. A fish of at most 8000 with 50 percent at this location gives 8000 * 50 /
        // 100 = 4000. The species maximum is fetched as well, since the hook test uses it instead
        // of the local one.
        const auto rows = db->query(
            "SELECT FISH.FISHER_LEVEL, LOCATION.FISHER_LEVEL, FISH.WEIGHT_MAX * "
            "POPULATION.WEIGHT_MAX_PERCENT / 100, "
            "FISH.WEIGHT_MAX, POPULATION.OCCURRENCE FROM FISH, POPULATION, LOCATION WHERE FISH.ID_FISH = " +
            fish + " AND POPULATION.ID_FISH = FISH.ID_FISH AND POPULATION.ID_LOC = " + loc +
            " AND LOCATION.ID_LOC = POPULATION.ID_LOC");
        // No row means that the fish does not live there, and an occurrence below 0.01 is treated
        // the same way.
        if (rows.empty() || real(rows[0][4]) < 0.01) {
            return 0;
        }
        long long level = std::max(num(rows[0][0]), num(rows[0][1]));
        const long long heaviest = num(rows[0][2]);
        const std::string weightMax = rows[0][3];
        // The cheapest level among the baits counts, because one suitable bait is enough. With no
        // bait at all MIN is NULL and reads as 0, which would leave the level unchanged, so the
        // count that follows must reject that case.
        level = std::max(level, db->scalar("SELECT MIN(BAIT.FISHER_LEVEL) FROM BAIT, FISH_BAIT WHERE "
                                           "FISH_BAIT.ID_BAIT = BAIT.ID_BAIT AND FISH_BAIT.ID_FISH = " +
                                           fish));
        if (db->scalar("SELECT count(*) FROM FISH_BAIT WHERE ID_FISH = " + fish) == 0) {
            return 0;
        }
        // Each kind is chosen by itself: the lowest level that sells a strong enough item. The
        // result is the highest of these, since all kinds are needed together. A heaviest fish of
        // 3000 needs a WEIGHT_MAX of at least 2000, as 1.5 * 2000 = 3000. If the fish and the
        // location open at 4 and the kinds at 1, 3, 6, 2 and 1, the answer is 6.
        for (const auto& kind : kStrikeKinds) {
            std::string sql = std::string("SELECT MIN(FISHER_LEVEL), count(*) FROM ") + kind.table +
                              " WHERE 1.5 * WEIGHT_MAX >= " + std::to_string(heaviest);
            // Hooks also have a lower limit, compared with the species' full WEIGHT_MAX and not
            // with its heaviest weight at this location.
            if (std::string(kind.table) == "HOOK") {
                sql += " AND WEIGHT_MIN <= " + weightMax;
            }
            // An aggregate without GROUP BY gives one row even when nothing matches, so best[0]
            // exists. The count separates "nothing is strong enough" from a level, because MIN is
            // then NULL and reads as 0.
            const auto best = db->query(sql);
            if (num(best[0][1]) == 0) {
                return 0;
            }
            level = std::max(level, num(best[0][0]));
        }
        return level <= maxLevel ? static_cast<int>(level) : 0;
    }

    // The lowest level at which the fish can be caught anywhere.
    int fishLevel(const std::string& fish) const {
        // 0 stands for "not found yet" as well as "cannot be landed", so locations that return 0
        // are skipped and must not win as the smallest level.
        int best = 0;
        for (const auto& r : db->query("SELECT ID_LOC FROM POPULATION WHERE ID_FISH = " + fish)) {
            const int level = landableLevel(fish, r[0]);
            if (level > 0 && (best == 0 || level < best)) {
                best = level;
            }
        }
        return best;
    }

    // The level a player holds with this many experience points counted from level 1 (a level-up needs
    // strictly more points than the level's EXPERIENCE).
    int levelOfTotal(long long total) const {
        // Takes the cost of each level off in turn. With costs of 100 and 250, a total of 100
        // leaves 0 and stays at level 1, 101 leaves 1 and reaches level 2, and 351 leaves 1 after
        // both and reaches level 3. A total of 0 gives level 1.
        int level = 0;
        do {
            ++level;
            // A level without a row takes off more than is left, which ends the loop at that
            // level.
            total -= experience.count(level) ? experience.at(level) : total + 1;
        } while (total > 0 && level < maxLevel);
        return level;
    }

    std::unique_ptr<Database> db;
    int maxLevel = 0;
    std::map<int, long long> experience;
};

}  // namespace

// Each query selects the rows that break a rule, so an empty result is a pass and a failure prints
// the query to run by hand. A new link table needs its own query here, with one NOT IN for each id
// it refers to.
TEST_F(ContentCheck, EveryJoinTheGameMakesFindsItsRow) {
    const char* orphans[] = {
        "SELECT * FROM POPULATION WHERE ID_LOC NOT IN (SELECT ID_LOC FROM LOCATION) OR ID_FISH NOT IN "
        "(SELECT ID_FISH FROM FISH)",
        "SELECT * FROM FISH_BAIT WHERE ID_FISH NOT IN (SELECT ID_FISH FROM FISH) OR ID_BAIT NOT IN (SELECT "
        "ID_BAIT FROM BAIT)",
        "SELECT * FROM FISH_LURE WHERE ID_FISH NOT IN (SELECT ID_FISH FROM FISH) OR ID_LURE NOT IN (SELECT "
        "ID_LURE FROM LURE)",
        "SELECT * FROM QUEST WHERE ID_FISH NOT IN (SELECT ID_FISH FROM FISH) OR ID_TABLE NOT IN (SELECT "
        "ID_TABLE FROM TABLE_NAMES)",
        "SELECT * FROM COLLECTION_ITEM WHERE COLLECTION NOT IN (SELECT ID_COLLECTION FROM COLLECTION)",
        "SELECT * FROM ITEMS_IN_LOCATIONS WHERE ID_ITEM NOT IN (SELECT ID_ITEM FROM COLLECTION_ITEM) OR "
        "ID_LOC NOT IN (SELECT ID_LOC FROM LOCATION)",
        // Everything the catalogue offers is used somewhere.
        "SELECT ID_FISH FROM FISH WHERE ID_FISH NOT IN (SELECT ID_FISH FROM POPULATION) OR ID_FISH NOT IN "
        "(SELECT ID_FISH FROM FISH_BAIT)",
        "SELECT ID_BAIT FROM BAIT WHERE ID_BAIT NOT IN (SELECT ID_BAIT FROM FISH_BAIT)",
        "SELECT ID_LURE FROM LURE WHERE ID_LURE NOT IN (SELECT ID_LURE FROM FISH_LURE)",
        "SELECT ID_LOC FROM LOCATION WHERE ID_LOC NOT IN (SELECT ID_LOC FROM POPULATION)",
        "SELECT ID_ITEM FROM COLLECTION_ITEM WHERE ID_ITEM NOT IN (SELECT ID_ITEM FROM ITEMS_IN_LOCATIONS "
        "WHERE CHANCE > 0)",
        "SELECT ID_COLLECTION FROM COLLECTION WHERE ID_COLLECTION NOT IN (SELECT COLLECTION FROM "
        "COLLECTION_ITEM)",
    };
    for (const char* sql : orphans) {
        EXPECT_TRUE(db->query(sql).empty()) << sql;
    }
    // A quest's bonus names a table and key column that exist, an item with a picture, and the
    // player's table of that kind.
    Database progress(kResources / "db" / "brookvane_second.sqlite");
    ASSERT_TRUE(progress.isOpen());
    for (const auto& q :
         db->query("SELECT QUEST.ID_QUEST, TABLE_NAMES.NAME, TABLE_NAMES.NAME_ID, QUEST.BONUS_ID "
                   "FROM QUEST, TABLE_NAMES WHERE QUEST.ID_TABLE = TABLE_NAMES.ID_TABLE")) {
        // The names read from TABLE_NAMES are pasted into the SQL below, so an unknown one stops
        // the test here with the quest's number and not with an SQL error.
        ASSERT_TRUE(std::set<std::string>({"BAIT", "BOAT", "FLOAT", "HOOK", "LINE", "LURE", "REEL", "ROD"})
                        .count(q[1]))
            << "quest " << q[0];
        const auto item = db->query("SELECT IMG_FILE FROM " + q[1] + " WHERE " + q[2] + " = " + q[3]);
        ASSERT_EQ(item.size(), 1u) << "quest " << q[0] << " bonus " << q[1] << " " << q[3];
        EXPECT_FALSE(item[0][0].empty()) << "quest " << q[0];
        // Counts how many of the four named columns exist, so 4 means that none is missing. For a
        // bonus in ROD the columns are ID_ROD, ID_FISHER, COUNT and STATE of FISHER_ROD. Further
        // columns do no harm.
        EXPECT_EQ(progress.scalar("SELECT count(*) FROM pragma_table_info('FISHER_" + q[1] +
                                  "') WHERE name IN ('" + q[2] + "', 'ID_FISHER', 'COUNT', 'STATE')"),
                  4)
            << "quest " << q[0];
    }
}

TEST_F(ContentCheck, TheGameFindsTheIdsItAsksFor) {
    // Fish ids 1..54 carry the bite patterns, locations 1..10 their seasons and art, floats 1..6 their
    // folders.
    EXPECT_EQ(db->query("SELECT ID_FISH FROM FISH").size(), 54u);
    // With 54 distinct ids, a span of 54 leaves no room for a gap.
    EXPECT_EQ(db->scalar("SELECT MAX(ID_FISH) - MIN(ID_FISH) + 1 FROM FISH"), 54);
    // Location 7 must have the folder "locations/7". Ten matches inside the range and ten rows in
    // total together exclude any location outside 1..10.
    EXPECT_EQ(db->scalar("SELECT count(*) FROM LOCATION WHERE ID_LOC BETWEEN 1 AND 10 AND IMG_DIR = "
                         "'locations/' || ID_LOC"),
              10);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM LOCATION"), 10);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM FLOAT WHERE ID_FLOAT BETWEEN 1 AND 6"), 6);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM FLOAT"), 6);
    // Row 1 of each product table must exist and have a picture. The key is "ID_" and the table
    // name, except that LOCATION uses ID_LOC.
    for (const char* table : kProductTables) {
        EXPECT_EQ(db->scalar(std::string("SELECT count(*) FROM ") + table + " WHERE " +
                             (std::string(table) == "LOCATION" ? "ID_LOC" : std::string("ID_") + table) +
                             " = 1 AND IMG_FILE <> ''"),
                  1)
            << table << " 1, the default picture";
    }
    EXPECT_EQ(db->query("SELECT IMG_FILE FROM ECHO WHERE ID_ECHO = 1")[0][0], "echo1.png");
    EXPECT_EQ(db->scalar("SELECT count(*) FROM MAP WHERE ID_MAP = 1"), 1);
    // At least 20 rods; from id 17 on the orange series, sold for gold.
    EXPECT_GE(db->scalar("SELECT count(*) FROM ROD"), 20);
    EXPECT_EQ(
        db->scalar("SELECT count(*) FROM ROD WHERE ID_ROD >= 17 AND (PRICE_GOLD <= 0 OR PRICE_SILVER <> 0)"),
        0);
    // Without this lower limit the price check above would also pass if no rod had an id of 17 or
    // more.
    EXPECT_GE(db->scalar("SELECT count(*) FROM ROD WHERE ID_ROD >= 17"), 4);
    // At least 33 baits; the ones the game re-prices at every start already carry those silver prices.
    EXPECT_GE(db->scalar("SELECT count(*) FROM BAIT"), 33);
    // Maps a bait id to its silver price. Changing one of these prices in the rows means changing
    // it here too, and the bait must stay free of a gold price.
    const std::map<int, int> repriced = {{32, 175}, {1, 225}, {3, 150}, {31, 200}, {30, 200}};
    for (const auto& [id, price] : repriced) {
        const auto r =
            db->query("SELECT PRICE_SILVER, PRICE_GOLD FROM BAIT WHERE ID_BAIT = " + std::to_string(id));
        ASSERT_EQ(r.size(), 1u) << "bait " << id;
        EXPECT_EQ(num(r[0][0]), price) << "bait " << id;
        EXPECT_EQ(num(r[0][1]), 0) << "bait " << id << " must be sold for silver to show that price";
    }
    // Echo sounders of both announcing types.
    EXPECT_GE(db->scalar("SELECT count(*) FROM ECHO WHERE TYPE = 1"), 1);
    EXPECT_GE(db->scalar("SELECT count(*) FROM ECHO WHERE TYPE = 2"), 1);
    // Each FROM and TO pair is a range whose ends may be equal but not reversed. One faulty row is
    // enough to make the count differ from 0.
    EXPECT_EQ(
        db->scalar("SELECT count(*) FROM ECHO WHERE TYPE NOT IN (1, 2) OR CONSUMPTION <= 0 OR STARTPHASE < 1 "
                   "OR WAITPHASEFROM < 1 OR WAITPHASETO < WAITPHASEFROM OR SHOWPHASEFROM < 1 "
                   "OR SHOWPHASETO < SHOWPHASEFROM"),
        0);
}

TEST_F(ContentCheck, PricesAndLevelsMakeSense) {
    // Loops over the product tables with the same SQL, so each of them must have PRICE_GOLD,
    // PRICE_SILVER and FISHER_LEVEL. A table added to kProductTables needs these columns, an
    // IMG_FILE and a key that follows the naming rule.
    for (const char* table : kProductTables) {
        const std::string t = table;
        // One currency per item: the shop shows gold whenever a gold price is set.
        EXPECT_EQ(db->scalar("SELECT count(*) FROM " + t +
                             " WHERE PRICE_GOLD < 0 OR PRICE_SILVER < 0 OR "
                             "(PRICE_GOLD > 0 AND PRICE_SILVER > 0) OR FISHER_LEVEL < 1 OR FISHER_LEVEL > " +
                             std::to_string(maxLevel)),
                  0)
            << t;
        // Only what the player is given at the start may be free.
        EXPECT_EQ(
            db->scalar("SELECT count(*) FROM " + t + " WHERE PRICE_GOLD = 0 AND PRICE_SILVER = 0 AND NOT (" +
                       (t == "BOAT"       ? "ID_BOAT = 1"
                        : t == "LOCATION" ? "ID_LOC = 1"
                                          : "0") +
                       ")"),
            0)
            << t;
    }
    EXPECT_EQ(
        db->scalar("SELECT count(*) FROM BOOK WHERE FISHER_LEVEL_MAX < FISHER_LEVEL OR EXPERIENCE <= 0"), 0);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM HOOK WHERE QUANTITY < 1 OR WEIGHT_MIN >= WEIGHT_MAX"), 0);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM BAIT WHERE QUANTITY < 1"), 0);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM LURE WHERE TIME_WAIT < 0 OR TIME_LIFE <= 0 OR ATTRACTION < 0 "
                         "OR ATTRACTION >= 1"),
              0);
    // The two ATTRACTION columns have opposite ranges: in LURE the value is at least 0 and below
    // 1, while in FISH_LURE it must be above 1. Values must not be moved from one table to the
    // other.
    EXPECT_EQ(db->scalar("SELECT count(*) FROM FISH_LURE WHERE ATTRACTION <= 1"), 0);
    EXPECT_EQ(
        db->scalar(
            "SELECT count(*) FROM FISH WHERE WEIGHT_MIN < 1 OR WEIGHT_MAX <= WEIGHT_MIN OR "
            "SIZE_MAX <= SIZE_MIN OR SIZE_MIN < 1 OR AGGRESSIVE < 0 OR AGGRESSIVE > 1 OR PRICE_SILVER < 1"),
        0);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM POPULATION WHERE OCCURRENCE < 1 OR OCCURRENCE > 20 OR "
                         "WEIGHT_MAX_PERCENT < 1 OR WEIGHT_MAX_PERCENT > 100"),
              0);
    // The tutorial lends just enough silver for the first rod, reel, line, float, hook, bait 33 and two
    // lures.
    const std::pair<const char*, int> lessons[] = {{"SELECT PRICE_SILVER FROM ROD WHERE ID_ROD = 1", 100},
                                                   {"SELECT PRICE_SILVER FROM REEL WHERE ID_REEL = 1", 100},
                                                   {"SELECT PRICE_SILVER FROM LINE WHERE ID_LINE = 1", 100},
                                                   {"SELECT PRICE_SILVER FROM FLOAT WHERE ID_FLOAT = 1", 50},
                                                   {"SELECT PRICE_SILVER FROM HOOK WHERE ID_HOOK = 1", 250},
                                                   {"SELECT PRICE_SILVER FROM BAIT WHERE ID_BAIT = 33", 100},
                                                   {"SELECT PRICE_SILVER FROM LURE WHERE ID_LURE = 1", 100}};
    // The number is the most each item may cost. With two lures the limits add up to 100 + 100 +
    // 100 + 50 + 250 + 100 + 2 * 100 = 900, so raising one of them raises what the lesson may
    // spend.
    for (const auto& [sql, most] : lessons) {
        // A missing row reads as 0 and so does an item sold for gold, so the lower limit of 1 also
        // proves that the item exists and has a silver price.
        EXPECT_GE(db->scalar(sql), 1) << sql;
        EXPECT_LE(db->scalar(sql), most) << sql;
    }
    // The lure and bait 33 must also be open at level 1, or a new player could not buy them during
    // the lesson.
    EXPECT_EQ(
        db->scalar("SELECT count(*) FROM LURE WHERE ID_LURE = 1 AND PRICE_GOLD = 0 AND FISHER_LEVEL = 1"), 1);
    EXPECT_EQ(
        db->scalar("SELECT count(*) FROM BAIT WHERE ID_BAIT = 33 AND PRICE_GOLD = 0 AND FISHER_LEVEL = 1"),
        1);
}

// The size and the lookup of each level together prove that the ids run from 1 to maxLevel without
// a gap. levelOfTotal depends on this, since it stops at the first missing level.
TEST_F(ContentCheck, LevelsNeedMoreExperienceEachTime) {
    ASSERT_GE(maxLevel, 50);
    EXPECT_EQ(static_cast<int>(experience.size()), maxLevel);
    long long previous = 0;
    for (int level = 1; level <= maxLevel; ++level) {
        // The lookup must come first, because operator[] would insert a missing level with 0
        // experience.
        ASSERT_TRUE(experience.count(level)) << "level " << level << " is missing";
        EXPECT_GT(experience[level], previous) << "level " << level;
        previous = experience[level];
    }
}

// Row 1 of each strike kind must hold the heaviest specimen of each fish at location 1, including
// fish that open at a later level. A fish of at most 2000 with 60 percent there weighs 1200, so a
// WEIGHT_MAX of 800 is just enough: 1.5 * 800 = 1200. The factor must stay the same as in
// landableLevel.
TEST_F(ContentCheck, StartingTackleLandsTheFishOfTheFirstWater) {
    for (const auto& f :
         db->query("SELECT FISH.ID_FISH, FISH.WEIGHT_MAX * POPULATION.WEIGHT_MAX_PERCENT / 100, "
                   "FISH.WEIGHT_MAX, FISH.FISHER_LEVEL FROM FISH, POPULATION WHERE "
                   "POPULATION.ID_FISH = FISH.ID_FISH AND POPULATION.ID_LOC = 1")) {
        const long long heaviest = num(f[1]);
        for (const auto& kind : kStrikeKinds) {
            EXPECT_GE(1.5 * db->scalar(std::string("SELECT WEIGHT_MAX FROM ") + kind.table + " WHERE " +
                                       kind.key + " = 1"),
                      static_cast<double>(heaviest))
                << "fish " << f[0] << " breaks " << kind.table << " 1";
        }
        EXPECT_LE(db->scalar("SELECT WEIGHT_MIN FROM HOOK WHERE ID_HOOK = 1"), num(f[2])) << "fish " << f[0];
        // Baits 1 and 2 have to attract only the fish open at level 1. Either of them is enough.
        if (num(f[3]) == 1) {
            EXPECT_GE(
                db->scalar("SELECT count(*) FROM FISH_BAIT WHERE ID_BAIT IN (1, 2) AND ID_FISH = " + f[0]), 1)
                << "fish " << f[0] << " does not take the starting baits";
        }
    }
}

// Compares shares of occurrence, not numbers of species. With occurrences of 10, 6 and 4 the sum
// is 20 and the takers need 12, so the first two fish pass with 16 and the first alone fails with
// 10.
TEST_F(ContentCheck, TheTutorialsBaitCatchesMostFishOfTheFirstWater) {
    const double all =
        real(db->query("SELECT SUM(POPULATION.OCCURRENCE) FROM POPULATION, FISH WHERE ID_LOC = 1 "
                       "AND FISH.ID_FISH = POPULATION.ID_FISH AND FISH.FISHER_LEVEL = 1")[0][0]);
    const double taking =
        real(db->query("SELECT SUM(POPULATION.OCCURRENCE) FROM POPULATION, FISH, FISH_BAIT WHERE "
                       "ID_LOC = 1 AND FISH.ID_FISH = POPULATION.ID_FISH AND FISH.FISHER_LEVEL = 1 "
                       "AND FISH_BAIT.ID_FISH = FISH.ID_FISH AND FISH_BAIT.ID_BAIT = 33")[0][0]);
    // SUM over no rows is NULL and reads as 0.0. Without this check an empty location would pass,
    // as 0 is at least 0.6 * 0.
    EXPECT_GT(all, 0.0);
    EXPECT_GE(taking, 0.6 * all) << "a new player's first casts with bait 33 should bring fish";
}

TEST_F(ContentCheck, EveryFishCanBeLandedWhereverItLives) {
    for (const auto& p : db->query("SELECT ID_FISH, ID_LOC FROM POPULATION ORDER BY ID_FISH, ID_LOC")) {
        const int level = landableLevel(p[0], p[1]);
        EXPECT_GT(level, 0) << "fish " << p[0] << " at location " << p[1] << " can never be landed";
        // MAX with two arguments is SQLite's per-row function, not the aggregate. landableLevel
        // starts from these same two levels, so a result that is not 0 can only equal or exceed
        // opens. With fish 5 and location 8, a line first sold at 9 gives 9 against 8 and fails.
        const long long opens = db->scalar(
            "SELECT MAX(FISH.FISHER_LEVEL, LOCATION.FISHER_LEVEL) FROM FISH, LOCATION WHERE ID_FISH = " +
            p[0] + " AND ID_LOC = " + p[1]);
        EXPECT_LE(level, opens) << "fish " << p[0] << " at location " << p[1]
                                << " bites before the tackle to land it is sold";
    }
}

// Plays through the quests in id order, with a running total of experience that decides which fish
// may be asked for. Adding, moving or cheapening a quest therefore affects each quest after it,
// and so does a change to a fish price or a level cost.
TEST_F(ContentCheck, EveryQuestCanBeDoneWhenItComesUp) {
    const auto quests = db->query(
        "SELECT ID_QUEST, ID_FISH, COUNT_FISH, PRICE_GOLD, EXPIRIENCE, "
        "(SELECT PRICE_SILVER FROM FISH WHERE FISH.ID_FISH = QUEST.ID_FISH) "
        "FROM QUEST ORDER BY ID_QUEST");
    ASSERT_GE(quests.size(), 40u);
    // The least experience a player can have when quest n comes up: the quests before it, their fish
    // counted at the lowest value a catch brings.
    long long total = 0;
    for (std::size_t i = 0; i < quests.size(); ++i) {
        const Row& q = quests[i];
        EXPECT_EQ(num(q[0]), static_cast<long long>(i) + 1) << "quest ids must run 1..N";
        const long long count = num(q[2]);
        EXPECT_GE(count, 1) << "quest " << q[0];
        EXPECT_LE(count, 10) << "quest " << q[0] << ": the dialog draws one picture per fish";
        EXPECT_GE(num(q[3]), count) << "quest " << q[0] << " would count as done before its last fish";
        // 0 means that no location and level allow the catch. The comparison with the player's
        // level would accept 0, so it is tested separately.
        const int needed = fishLevel(q[1]);
        EXPECT_GT(needed, 0) << "quest " << q[0] << " asks for a fish that cannot be landed";
        EXPECT_LE(needed, levelOfTotal(total))
            << "quest " << q[0] << " asks for fish " << q[1] << " before the player can catch it";
        // Added after the checks, so a quest is judged by the ones before it and the first by a
        // total of 0, which is level 1. Each fish counts with its PRICE_SILVER: 3 fish at 20 and a
        // reward of 50 add 3 * 20 + 50 = 110.
        total += count * num(q[5]) + num(q[4]);
    }
}

TEST_F(ContentCheck, CollectionsAreNumberedAndFoundRarely) {
    const auto collections =
        db->query("SELECT ID_COLLECTION, PRICE_GOLD FROM COLLECTION ORDER BY ID_COLLECTION");
    ASSERT_FALSE(collections.empty());
    for (std::size_t i = 0; i < collections.size(); ++i) {
        EXPECT_EQ(num(collections[i][0]), static_cast<long long>(i) + 1) << "collection ids must run 1..N";
        EXPECT_GT(num(collections[i][1]), 0);
    }
    // The span of the ids less the number of rows is 0 when distinct ids have no gaps. Ids 1, 2
    // and 4 would give 4 - 1 + 1 - 3 = 1.
    EXPECT_EQ(db->scalar("SELECT MAX(ID_ITEM) - MIN(ID_ITEM) + 1 - count(*) FROM COLLECTION_ITEM"), 0);
    for (const auto& r :
         db->query("SELECT ID_LOC, SUM(CHANCE), MIN(CHANCE) FROM ITEMS_IN_LOCATIONS GROUP BY ID_LOC")) {
        // The items of one location share this limit. Chances of 0.5 and 0.3 leave room for less
        // than 0.19 more, so adding an item may mean lowering the others.
        EXPECT_LT(real(r[1]), 0.99) << "location " << r[0];
        EXPECT_GT(real(r[2]), 0.0) << "location " << r[0];
    }
}

// The table list includes the CREATE text, so the schemas must agree to the letter. Each table is
// then compared without NAME and INFO, and those two are checked separately for being filled in.
TEST_F(ContentCheck, TheFiveVariantsDifferOnlyInTheirTexts) {
    const auto tables = db->query("SELECT name, sql FROM sqlite_master WHERE type = 'table' ORDER BY name");
    for (const auto& variant : kVariants) {
        Database other(kResources / "db" / variant.file);
        ASSERT_TRUE(other.isOpen()) << variant.file;
        EXPECT_EQ(other.query("SELECT name, sql FROM sqlite_master WHERE type = 'table' ORDER BY name"),
                  tables)
            << variant.file;
        for (const auto& t : tables) {
            // Builds the column list from the English schema. A table needs at least one column
            // besides NAME and INFO, or the SELECT below would have nothing to name.
            std::string columns;
            for (const auto& c : db->query("SELECT name FROM pragma_table_info('" + t[0] + "')")) {
                if (c[0] != "NAME" && c[0] != "INFO") {
                    columns += (columns.empty() ? "" : ", ") + c[0];
                }
            }
            // Sorting by the whole column list makes the comparison independent of the order in
            // which rows were stored.
            const std::string sql = "SELECT " + columns + " FROM " + t[0] + " ORDER BY " + columns;
            EXPECT_EQ(other.query(sql), db->query(sql)) << variant.file << " " << t[0];
            // Looks for the column names in the CREATE text, each followed by a space, so a schema
            // must write them in capitals with the type after a space. TABLE_NAMES is left out
            // because its NAME holds the name of a table, not a text to translate.
            if (t[1].find("NAME ") != std::string::npos && t[0] != "TABLE_NAMES") {
                const bool info = t[1].find("INFO ") != std::string::npos;
                EXPECT_EQ(other.scalar("SELECT count(*) FROM " + t[0] + " WHERE NAME IS NULL OR NAME = ''" +
                                       (info ? " OR INFO IS NULL OR INFO = ''" : "")),
                          0)
                    << variant.file << " " << t[0];
            }
        }
        if (std::string(variant.lang) != "en") {
            // Translated, not copied: most fish names differ from the English ones.
            long long same = 0;
            const auto en = db->query("SELECT NAME FROM FISH ORDER BY ID_FISH");
            const auto here = other.query("SELECT NAME FROM FISH ORDER BY ID_FISH");
            // Both lists are sorted by ID_FISH, so equal positions mean the same fish. Up to four
            // equal names are accepted, as some names may be the same in both languages.
            for (std::size_t i = 0; i < en.size() && i < here.size(); ++i) {
                same += en[i] == here[i] ? 1 : 0;
            }
            EXPECT_LT(same, 5) << variant.file;
        }
    }
}

TEST_F(ContentCheck, EveryPictureIsListedForTheArtists) {
    const std::string pictures = readText(kSources / "assets" / "content" / "pictures.txt");
    std::set<std::string> listed;
    std::istringstream lines(pictures);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line[0] != '#') {
            // The file name ends at the first space and the rest of the line is free for notes.
            // Without a space find returns npos and substr takes the whole line. A picture name
            // containing a space could not be matched.
            listed.insert(line.substr(0, line.find(' ')));
        }
    }
    const char* columns[] = {"SELECT IMG_FILE FROM FISH", "SELECT IMG_FILE FROM MAP",
                             "SELECT IMG_FILE FROM COLLECTION_ITEM", "SELECT IMG_BIG_FILE FROM BOAT"};
    // BOAT is read twice: IMG_BIG_FILE here and IMG_FILE through kProductTables. A new column that
    // holds a picture has to be added here to be checked.
    std::vector<std::string> queries(std::begin(columns), std::end(columns));
    for (const char* table : kProductTables) {
        queries.push_back(std::string("SELECT IMG_FILE FROM ") + table);
    }
    for (const auto& sql : queries) {
        for (const auto& r : db->query(sql)) {
            EXPECT_TRUE(listed.count(r[0])) << r[0] << " (" << sql << ") is missing from pictures.txt";
        }
    }
    // The fish art table has one row per species with the English name.
    const std::string art = readText(kSources / "assets" / "content" / "fish-art.tsv");
    for (const auto& f : db->query("SELECT ID_FISH, NAME FROM FISH")) {
        // The newline in front keeps id 1 from matching the end of 21, and the tab at the end
        // keeps a name from matching the start of a longer one. The first line of the file can
        // never match, so rows must follow a heading line.
        EXPECT_NE(art.find("\n" + f[0] + "\t" + f[1] + "\t"), std::string::npos)
            << "fish-art.tsv lacks fish " << f[0];
    }
}

// Works on a copy, since the inserts would otherwise leave a profile in the built template, which
// has to stay empty.
TEST_F(ContentCheck, TheProgressTemplateTakesTheFirstProfile) {
    const fs::path copy =
        fs::temp_directory_path() / ("brookvane_second_check_" + std::to_string(::getpid()) + ".sqlite");
    fs::copy_file(kResources / "db" / "brookvane_second.sqlite", copy, fs::copy_options::overwrite_existing);
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(copy.string().c_str(), &raw), SQLITE_OK);
    // Reports a failed statement and goes on, so one run can show several problems. The message is
    // allocated by SQLite and must be released with sqlite3_free, which accepts null.
    const auto run = [&](const std::string& sql) {
        char* message = nullptr;
        const int rc = sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, &message);
        EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (message ? message : "");
        sqlite3_free(message);
    };
    for (const char* table : {"CONFIG_SYSTEM", "FISHER", "FISHER_ROD", "FISHER_REEL", "FISHER_LINE",
                              "FISHER_HOOK", "FISHER_FLOAT", "FISHER_BAIT", "FISHER_LURE", "FISHER_BOAT",
                              "FISHER_LOCATION", "FISHER_ECHO", "FISHER_BOOK", "LOC_LURE", "LOGFISH",
                              "FISHER_QUEST", "FISHERS_COLLECTION_ITEM", "FISHER_KEYVALUE"}) {
        // Preparing the SELECT already fails when the table does not exist, so the first assertion
        // covers presence and the step after it covers emptiness.
        sqlite3_stmt* s = nullptr;
        ASSERT_EQ(
            sqlite3_prepare_v2(raw, (std::string("SELECT count(*) FROM ") + table).c_str(), -1, &s, nullptr),
            SQLITE_OK)
            << table << " is missing";
        ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(s, 0), 0) << table << " must start empty";
        sqlite3_finalize(s);
    }
    // The first profile as the game writes it, with every column of the full profile row.
    run("insert into FISHER( NAME, ID_FISHER_LEVEL ) values ( 'Vurar Adozoz', 1 );");
    run("insert into FISHER_BOAT( ID_FISHER, ID_BOAT,  STATE ) values ( 1, 1,  0 );");
    run("insert into FISHER_LOCATION( ID_FISHER, ID_LOC ) values ( 1, 1 );");
    // Names the columns in one statement, so a single column missing from the schema makes the
    // whole update fail. SQLite ignores case in table names, so "fisher" is the FISHER table.
    run("update fisher set ID_BOAT = 1,ID_HOOK = 1,ID_REEL = 1,ID_ROD = 1,ID_LINE = 1,ID_BAIT = 1,ID_LURE = "
        "1,"
        "ID_FISHER_LEVEL = 1,ID_LOC = 1,ID_FLOAT = 1,ID_QUEST = -1,ID_ECHO = 0,UDID = '',NAME = '',NICKNAME "
        "= '',"
        "EMAIL = '',LOGIN = '',PASSWORD = '',LEVEL_POINT = 0,LEVEL_CRC = 0,KARMA = 0,KARMA_CRC = 0,GOLD = "
        "2500,"
        "GOLD_CRC = 0,SILVER = 25000,SILVER_CRC = 0,TUTOR_STATE = 0,LEVEL_UP_TIME = "
        "0.000000,AUTOLOGIN_FACEBOOK = 0,"
        "VIBRATION_ON = 0 where ID_FISHER = 1;");
    // The first insert gave no ID_FISHER, so one changed row shows that the template numbered the
    // first profile 1. This must directly follow the update, since a later write would replace the
    // count.
    EXPECT_EQ(sqlite3_changes(raw), 1);
    // A boat and a location given without a count are held once, so the scene can load them.
    sqlite3_stmt* s = nullptr;
    // COUNT without parentheses is the column. The inserts above did not set it, so the value 1
    // has to come from the schema.
    ASSERT_EQ(
        sqlite3_prepare_v2(raw, "SELECT (SELECT COUNT FROM FISHER_BOAT), (SELECT COUNT FROM FISHER_LOCATION)",
                           -1, &s, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(s, 0), 1);
    EXPECT_EQ(sqlite3_column_int(s, 1), 1);
    sqlite3_finalize(s);
    // The statement is finalized first because sqlite3_close refuses to close a connection with
    // open statements. The copy is removed last, when nothing uses it.
    sqlite3_close(raw);
    fs::remove(copy);
}

TEST(LanguageFiles, HoldEveryStringTheGameShows) {
    std::vector<int> used;
    std::istringstream lines(readText(kSources / "assets" / "text" / "used.txt"));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line[0] != '#') {
            // stoi reads the number at the start of the line and ignores what follows, so a line
            // may carry a note after its number. A line that starts with other text makes it
            // throw. The numbers index the decoded strings directly and must lie within them.
            used.push_back(std::stoi(line));
        }
    }
    ASSERT_GT(used.size(), 130u);
    for (const char* lang : {"en", "ru", "ch", "es", "pt"}) {
        const langc::LangFile::Contents contents =
            langc::LangFile::decode(readText(kResources / "TEXT" / (std::string(lang) + ".lng")));
        EXPECT_TRUE(contents.recordsComplete) << lang;
        EXPECT_EQ(contents.lengthCount, langc::kStringCount) << lang;
        // What the game reads back is exactly what the source says.
        std::vector<std::u32string> source;
        std::vector<langc::LangSource::Error> errors;
        // Parses the source text independently of the built file, so the comparison below finds a
        // stale .lng as well as an encoding error.
        ASSERT_TRUE(langc::LangSource::parse(
            readText(kSources / "assets" / "text" / (std::string(lang) + ".txt")), source, errors))
            << lang;
        EXPECT_EQ(contents.strings, source) << lang;
        for (int n : used) {
            EXPECT_FALSE(contents.strings[n].empty()) << lang << ": string " << n << " is empty";
        }
        // The units the weight and length texts end with.
        for (int n : {32, 33, 34, 35}) {
            EXPECT_LE(contents.strings[n].size(), 3u) << lang << ": unit " << n;
        }
    }
}
