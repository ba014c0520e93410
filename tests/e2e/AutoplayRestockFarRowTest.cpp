// The built-in player restocking from a row far down the shop's list: a level-5 fisher out of bait finds the
// cheapest bait of use at the lake well below the first screen of the bait list, drags the list to it,
// opens it, buys it and fishes on.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/GameRun.h"

using e2e::RunResult;
using e2e::TempFolder;

namespace {

const std::string kResources = BROOKVANE_RESOURCES_DIR;

std::vector<std::string> baseArgs(const TempFolder& folder) {
    return {"--headless", "--data",  (folder.path() / "data").string(),       "--resources",
            kResources,   "--trace", (folder.path() / "trace.jsonl").string()};
}

// Bait id to count owned, from the progress database `database`; empty when it cannot be read.
std::map<int, int> baitCounts(const std::string& database) {
    std::map<int, int> counts;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "select ID_BAIT, COUNT from FISHER_BAIT", -1, &statement, nullptr) ==
            SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                counts[sqlite3_column_int(statement, 0)] = sqlite3_column_int(statement, 1);
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return counts;
}

bool execute(const std::string& database, const std::string& sql) {
    sqlite3* db = nullptr;
    const bool ok = sqlite3_open(database.c_str(), &db) == SQLITE_OK &&
                    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

}  // namespace

// Which baits the fisher has owned before and used up (rows kept with COUNT 0): the rows of owned items
// show their count, so each case lays the list out differently under the player's drags.
struct UsedUp {
    const char* name;
    const char* sql;
};

void PrintTo(const UsedUp& usedUp, std::ostream* out) {
    *out << usedUp.name;
}

class AutoplayRestockFarRow : public testing::TestWithParam<UsedUp> {};

TEST_P(AutoplayRestockFarRow, ALevelFiveFisherOutOfBaitBuysTheBaitFarDownTheListAndFishesOn) {
    TempFolder folder;
    const std::string progress = (folder.path() / "data" / "brookvane_second.sqlite").string();
    std::vector<std::string> first = baseArgs(folder);
    first.insert(first.end(), {"--frames", "300"});
    RunResult made = e2e::runGame(first, folder.path());
    ASSERT_EQ(made.exitCode, 0) << made.errors;
    // Level 5 at the first lake, past the tutorial, with every bait used up and nothing in use.
    ASSERT_TRUE(
        execute(progress,
                "update FISHER set ID_FISHER_LEVEL = 5, LEVEL_POINT = 190, ID_BAIT = -1, TUTOR_STATE = 5;"
                "update FISHER_BAIT set COUNT = 0;"));
    ASSERT_TRUE(execute(progress, "attach '" + (folder.path() / "data" / "brookvane_first.sqlite").string() +
                                      "' as content;" + GetParam().sql));
    const std::map<int, int> before = baitCounts(progress);
    ASSERT_FALSE(before.empty());

    std::vector<std::string> args = baseArgs(folder);
    args.insert(args.end(), {"--autoplay", "3", "--seed", "11"});
    RunResult run = e2e::runGame(args, folder.path(), 300);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_NE(run.output.find("autoplay: casts=3 "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(" level=5"), std::string::npos) << run.output;

    // A bait was bought: owned now, after three casts with it, where none was before.
    int bought = -1;
    for (const auto& [bait, count] : baitCounts(progress)) {
        if (count > 0) {
            bought = bait;
        }
    }
    ASSERT_NE(bought, -1) << "no bait owned after the run";
    EXPECT_EQ(before.count(bought) ? before.at(bought) : 0, 0);

    const std::vector<std::string> states = e2e::stateSequence(e2e::readTrace(folder.path() / "trace.jsonl"));
    EXPECT_TRUE(e2e::hasChain(states, {"ST_START", "ST_SHOP", "ST_START", "ST_TARGET", "ST_SWING"}))
        << testing::PrintToString(states);
}

// Bait 33 is the red worms, 8 the inline spinner (the cheapest bait of use to a level-5 fisher at the lake).
INSTANTIATE_TEST_SUITE_P(
    UsedUp, AutoplayRestockFarRow,
    testing::Values(
        UsedUp{"OnlyTheStartingBaits", ""},
        UsedUp{"RedWormsAndSpinners",
               "insert into FISHER_BAIT select 1, ID_BAIT, 0, 0 from content.BAIT "
               "where ID_BAIT in (33, 8);"},
        UsedUp{"EveryBaitUpToLevelFive",
               "insert into FISHER_BAIT select 1, ID_BAIT, 0, 0 from content.BAIT "
               "where FISHER_LEVEL <= 5 and ID_BAIT not in (select ID_BAIT from main.FISHER_BAIT);"}),
    [](const testing::TestParamInfo<UsedUp>& info) { return std::string(info.param.name); });
