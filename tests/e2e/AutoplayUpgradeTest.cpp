// The built-in player shopping for upgrades (--autoplay-upgrade): a level-4 fisher with the starting tackle
// and silver to spare buys the new water open at that level and the strongest rod and reel sold for silver
// there, through the tackle box and the shop, moves to the new water and fishes with them; the purse pays
// exactly the shop's prices. Without the option the same fisher buys nothing.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/e2e/GameRun.h"

using e2e::RunResult;
using e2e::TempFolder;

namespace {

const std::string kResources = BROOKVANE_RESOURCES_DIR;
constexpr int kLevel = 4;
constexpr int kSilver = 6000;

std::vector<std::string> baseArgs(const TempFolder& folder) {
    return {"--headless", "--data",  (folder.path() / "data").string(),        "--resources",
            kResources,   "--trace", (folder.path() / "trace.jsonl").string(), "--seed",
            "5"};
}

// The first column of the first row of `sql` on `database` (with the content database attached as
// "content" when given); -1 when there is none.
long long scalar(const std::string& database, const std::string& sql, const std::string& content = "") {
    long long value = -1;
    sqlite3* db = nullptr;
    if (sqlite3_open(database.c_str(), &db) == SQLITE_OK &&
        (content.empty() || sqlite3_exec(db, ("attach '" + content + "' as content").c_str(), nullptr,
                                         nullptr, nullptr) == SQLITE_OK)) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 0) != SQLITE_NULL) {
            value = sqlite3_column_int64(statement, 0);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
}

bool execute(const std::string& database, const std::string& sql, const std::string& content) {
    sqlite3* db = nullptr;
    const std::string script = "attach '" + content + "' as content;" + sql;
    const bool ok = sqlite3_open(database.c_str(), &db) == SQLITE_OK &&
                    sqlite3_exec(db, script.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// What the fisher has in use, from the progress database.
struct InUse {
    long long water = -1, rod = -1, reel = -1, line = -1, hook = -1, silver = -1;
};

InUse inUse(const std::string& progress) {
    auto field = [&](const char* column) {
        return scalar(progress, std::string("select ") + column + " from FISHER limit 1");
    };
    return {field("ID_LOC"),  field("ID_ROD"),  field("ID_REEL"),
            field("ID_LINE"), field("ID_HOOK"), field("SILVER")};
}

// Silver the catches of the run paid, from its trace.
long long caughtSilver(const std::filesystem::path& trace) {
    long long silver = 0;
    for (const e2e::TraceEvent& event : e2e::readTrace(trace)) {
        if (event.type == "catch") {
            silver += std::atoll(e2e::field(event.line, "silver").c_str());
        }
    }
    return silver;
}

class AutoplayUpgrade : public testing::Test {
  protected:
    void SetUp() override {
        std::vector<std::string> first = baseArgs(folder_);
        first.insert(first.end(), {"--frames", "300"});
        RunResult made = e2e::runGame(first, folder_.path());
        ASSERT_EQ(made.exitCode, 0) << made.errors;
        // Level 4 past the tutorial at the first water, with the starting tackle and silver to spare.
        ASSERT_TRUE(execute(progress_,
                            "update FISHER set ID_FISHER_LEVEL = " + std::to_string(kLevel) +
                                ", LEVEL_POINT = 1 + (select sum(EXPERIENCE) from content.FISHER_LEVEL where "
                                "ID_FISHER_LEVEL < " +
                                std::to_string(kLevel) + "), SILVER = " + std::to_string(kSilver) +
                                ", GOLD = 0, TUTOR_STATE = 5;",
                            content_));
        before_ = inUse(progress_);
        ASSERT_EQ(before_.water, 1);
    }

    // The strongest item of `table` (key `key`) sold for silver at the fisher's level.
    long long strongest(const std::string& table, const std::string& key) const {
        return scalar(progress_,
                      "select " + key + " from content." + table +
                          " where PRICE_GOLD = 0 and PRICE_SILVER > 0 and FISHER_LEVEL <= " +
                          std::to_string(kLevel) + " order by WEIGHT_MAX desc, PRICE_SILVER limit 1",
                      content_);
    }
    long long price(const std::string& table, const std::string& key, long long id) const {
        return scalar(
            progress_,
            "select PRICE_SILVER from content." + table + " where " + key + " = " + std::to_string(id),
            content_);
    }

    TempFolder folder_;
    const std::string progress_ = (folder_.path() / "data" / "brookvane_second.sqlite").string();
    const std::string content_ = (folder_.path() / "data" / "brookvane_first.sqlite").string();
    InUse before_;
};

TEST_F(AutoplayUpgrade, BuysTheNewWaterAndTheStrongestRodAndReelThroughTheShopAndPaysTheirPrices) {
    const long long water =
        scalar(progress_,
               "select ID_LOC from content.LOCATION where PRICE_GOLD = 0 and FISHER_LEVEL <= " +
                   std::to_string(kLevel) + " order by FISHER_LEVEL desc, ID_LOC desc limit 1",
               content_);
    ASSERT_GT(water, 1) << "no new water opens by level " << kLevel;
    const long long rod = strongest("ROD", "ID_ROD");
    const long long reel = strongest("REEL", "ID_REEL");
    const long long line = strongest("LINE", "ID_LINE");
    // The strongest hook at this level keeps no fish off (WEIGHT_MIN 0), so the player takes it.
    const long long hook = strongest("HOOK", "ID_HOOK");
    ASSERT_EQ(scalar(progress_, "select WEIGHT_MIN from content.HOOK where ID_HOOK = " + std::to_string(hook),
                     content_),
              0);
    for (const auto& [bought, started] : {std::pair{rod, before_.rod}, std::pair{reel, before_.reel},
                                          std::pair{line, before_.line}, std::pair{hook, before_.hook}}) {
        ASSERT_NE(bought, started);
    }

    std::vector<std::string> args = baseArgs(folder_);
    args.insert(args.end(), {"--autoplay", "1", "--autoplay-upgrade"});
    RunResult run = e2e::runGame(args, folder_.path(), 600);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_TRUE(
        std::regex_search(run.output, std::regex(R"(autoplay: casts=1 .* upgrades=4 waters=1 gaveup=0)")))
        << run.output;

    const InUse after = inUse(progress_);
    EXPECT_EQ(after.water, water);
    EXPECT_EQ(after.rod, rod);
    EXPECT_EQ(after.reel, reel);
    EXPECT_EQ(
        scalar(progress_, "select count(*) from FISHER_LOCATION where ID_LOC = " + std::to_string(water)), 1);
    EXPECT_EQ(after.line, line);
    EXPECT_EQ(after.hook, hook);
    // The fish of the cast (the seeded expert lands it) was caught at the new water with the new rod and
    // reel.
    EXPECT_NE(run.output.find("autoplay: casts=1 catches=1 "), std::string::npos) << run.output;
    EXPECT_EQ(scalar(progress_, "select count(*) from LOGFISH where ID_LOC = " + std::to_string(water) +
                                    " and ID_ROD = " + std::to_string(rod) +
                                    " and ID_REEL = " + std::to_string(reel)),
              scalar(progress_, "select count(*) from LOGFISH"));
    EXPECT_EQ(scalar(progress_, "select count(*) from LOGFISH"), 1);

    // Every purchase paid the shop's price, once: what the new pieces cost, less what the catches paid.
    const long long spent = price("LOCATION", "ID_LOC", water) + price("ROD", "ID_ROD", rod) +
                            price("REEL", "ID_REEL", reel) + price("LINE", "ID_LINE", line) +
                            price("HOOK", "ID_HOOK", hook);
    EXPECT_EQ(after.silver, kSilver - spent + caughtSilver(folder_.path() / "trace.jsonl"));

    // The errands went through the box and the shop, and the move back to the lake before the cast.
    const std::vector<std::string> states =
        e2e::stateSequence(e2e::readTrace(folder_.path() / "trace.jsonl"));
    EXPECT_TRUE(e2e::hasChain(states, {"ST_TARGET", "ST_OPEN_BOX", "ST_SHOP", "ST_START", "ST_TARGET"}))
        << testing::PrintToString(states);
    EXPECT_TRUE(e2e::hasChain(states, {"ST_SHOP", "ST_OPEN_BOX", "ST_START", "ST_TARGET", "ST_SWING"}))
        << testing::PrintToString(states);
}

TEST_F(AutoplayUpgrade, WithoutTheOptionTheSameFisherBuysNothing) {
    std::vector<std::string> args = baseArgs(folder_);
    args.insert(args.end(), {"--autoplay", "1"});
    RunResult run = e2e::runGame(args, folder_.path(), 600);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_NE(run.output.find(" upgrades=0 waters=0 gaveup=0"), std::string::npos) << run.output;
    const InUse after = inUse(progress_);
    EXPECT_EQ(after.water, before_.water);
    EXPECT_EQ(after.rod, before_.rod);
    EXPECT_EQ(after.reel, before_.reel);
    EXPECT_EQ(after.line, before_.line);
    EXPECT_EQ(after.hook, before_.hook);
    EXPECT_EQ(after.silver, kSilver + caughtSilver(folder_.path() / "trace.jsonl"));
}

}  // namespace
