// The built-in player fishing past the starting bait: when it runs out, the player goes to the shop through
// the bottom menu, buys bait it can afford and fishes on with it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <set>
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

// The first column of every row of `sql` on the database file `database`; empty when it cannot be read.
std::set<int> column(const std::string& database, const std::string& sql) {
    std::set<int> values;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                values.insert(sqlite3_column_int(statement, 0));
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return values;
}

bool execute(const std::string& database, const std::string& sql) {
    sqlite3* db = nullptr;
    const bool ok = sqlite3_open(database.c_str(), &db) == SQLITE_OK &&
                    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// A short first run that makes the new profile in `folder`.
void makeProfile(const TempFolder& folder) {
    std::vector<std::string> args = baseArgs(folder);
    args.insert(args.end(), {"--frames", "300"});
    RunResult first = e2e::runGame(args, folder.path());
    ASSERT_EQ(first.exitCode, 0) << first.errors;
}

}  // namespace

TEST(AutoplayRestock, SixtyCastsFromANewProfileBuyBaitInTheShopAndFishOnWithIt) {
    TempFolder folder;
    const std::string progress = (folder.path() / "data" / "brookvane_second.sqlite").string();
    // A first short run makes the new profile, so the baits it starts with are known.
    ASSERT_NO_FATAL_FAILURE(makeProfile(folder));
    const std::set<int> starting = column(progress, "select ID_BAIT from FISHER_BAIT where COUNT > 0");
    ASSERT_FALSE(starting.empty());

    std::vector<std::string> args = baseArgs(folder);
    args.insert(args.end(), {"--autoplay", "60", "--seed", "3"});
    RunResult run = e2e::runGame(args, folder.path(), 900);
    EXPECT_NE(run.exitCode, 3) << "the player could afford no bait:\n" << run.errors;
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_NE(run.output.find("autoplay: casts=60 "), std::string::npos) << run.output;

    std::set<int> bought;
    for (int bait : column(progress, "select ID_BAIT from FISHER_BAIT")) {
        if (starting.count(bait) == 0) {
            bought.insert(bait);
        }
    }
    ASSERT_FALSE(bought.empty()) << "no bait bought beyond the starting ones";
    // The bought bait was put in use: fish were caught with it.
    const std::set<int> fishedWith = column(progress, "select ID_BAIT from LOGFISH");
    EXPECT_TRUE(
        std::any_of(bought.begin(), bought.end(), [&](int bait) { return fishedWith.count(bait) > 0; }));

    const std::vector<std::string> states = e2e::stateSequence(e2e::readTrace(folder.path() / "trace.jsonl"));
    EXPECT_TRUE(e2e::hasChain(states, {"ST_START", "ST_SHOP", "ST_START", "ST_TARGET"}))
        << testing::PrintToString(states);
}

TEST(AutoplayRestock, APlayerWhoCanAffordNoBaitStopsWithStatusThreeFromTheShop) {
    TempFolder folder;
    const std::string progress = (folder.path() / "data" / "brookvane_second.sqlite").string();
    ASSERT_NO_FATAL_FAILURE(makeProfile(folder));
    // Past the tutorial, which would hand a player without tackle a first set.
    ASSERT_TRUE(execute(
        progress,
        "update FISHER set SILVER = 0, GOLD = 0, TUTOR_STATE = 5; update FISHER_BAIT set COUNT = 0;"));

    std::vector<std::string> args = baseArgs(folder);
    args.insert(args.end(), {"--autoplay", "5", "--seed", "3"});
    RunResult run = e2e::runGame(args, folder.path(), 300);
    EXPECT_EQ(run.exitCode, 3) << run.output << run.errors;
    EXPECT_NE(run.errors.find("out of money: no bait it can afford"), std::string::npos) << run.errors;
    EXPECT_NE(run.output.find("autoplay: casts=0 "), std::string::npos) << run.output;
    const std::vector<std::string> states = e2e::stateSequence(e2e::readTrace(folder.path() / "trace.jsonl"));
    EXPECT_NE(std::find(states.begin(), states.end(), "ST_SHOP"), states.end())
        << testing::PrintToString(states);
}
