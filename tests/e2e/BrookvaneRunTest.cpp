// The game binary on the built resources: a plain headless run, a script that casts, and the built-in
// player fishing thirty casts with the catches landing in the progress database.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <regex>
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

std::string describe(const RunResult& run) {
    return "exit " + std::to_string(run.exitCode) + "\nstdout:\n" + run.output + "\nstderr (end):\n" +
           run.errors.substr(run.errors.size() > 4000 ? run.errors.size() - 4000 : 0);
}

// Logged errors are faults of the game or its resources; the run must have none.
void expectNoErrors(const std::vector<e2e::TraceEvent>& events) {
    for (const e2e::TraceEvent& event : events) {
        EXPECT_NE(event.type, "error") << event.line;
    }
}

TEST(GameRun, HeadlessFramesExitCleanly) {
    TempFolder folder;
    std::vector<std::string> args = baseArgs(folder);
    args.insert(args.end(), {"--frames", "120"});
    RunResult run = e2e::runGame(args, folder.path());
    ASSERT_EQ(run.exitCode, 0) << describe(run);
    expectNoErrors(e2e::readTrace(folder.path() / "trace.jsonl"));
}

TEST(GameRun, RefusesABadScriptLineBeforeStarting) {
    TempFolder folder;
    const std::string script = (folder.path() / "bad.txt").string();
    std::ofstream(script) << "0 tap 0.5 0.5\n1 fling\n";
    std::vector<std::string> args = baseArgs(folder);
    args.insert(args.end(), {"--script", script});
    RunResult run = e2e::runGame(args, folder.path());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.errors.find(script + ":2: unknown command \"fling\""), std::string::npos) << run.errors;
}

TEST(GameRun, ScriptAimsFlicksAndQuitsThroughTheCastStates) {
    TempFolder folder;
    const std::string script = (folder.path() / "cast.txt").string();
    {
        std::ofstream out(script);
        // Touches on the lower middle of the screen: on the splash they go on, on the lake they aim. The
        // flicks cast once aiming has begun; later ones are not strikes.
        for (int i = 2; i <= 40; ++i) {
            out << i * 0.5 << " tap 0.5 0.3\n";
            out << i * 0.5 + 0.25 << " flick\n";
        }
        out << "40 quit\n";
    }
    std::vector<std::string> args = baseArgs(folder);
    args.insert(args.end(), {"--script", script, "--frames", "20000"});
    RunResult run = e2e::runGame(args, folder.path());
    ASSERT_EQ(run.exitCode, 0) << describe(run);
    const auto events = e2e::readTrace(folder.path() / "trace.jsonl");
    const auto states = e2e::stateSequence(events);
    EXPECT_TRUE(e2e::hasChain(states, {"ST_START", "ST_TARGET", "ST_SWING", "ST_CAST", "ST_WAIT"}))
        << folder.path() << " states: " << testing::PrintToString(states);
    // quit at 40 s ends the run long before the frame limit (20000 frames = 333 s).
    ASSERT_FALSE(events.empty());
    const std::string lastFrame = e2e::field(events.back().line, "frame");
    EXPECT_LT(std::atoi(lastFrame.c_str()), 2500);
    expectNoErrors(events);
}

int countRows(const std::string& database, const std::string& sql, std::set<int>* ids = nullptr) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return -1;
    }
    sqlite3_stmt* statement = nullptr;
    int rows = -1;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
        rows = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            ++rows;
            if (ids) {
                ids->insert(sqlite3_column_int(statement, 0));
            }
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

bool execute(const std::string& database, const std::string& sql) {
    sqlite3* db = nullptr;
    const bool ok = sqlite3_open(database.c_str(), &db) == SQLITE_OK &&
                    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK &&
                    sqlite3_changes(db) > 0;
    sqlite3_close(db);
    return ok;
}

TEST(GameRun, AutoplayThirtyCastsLandsFishAndLogsThem) {
    TempFolder folder;
    // A new player owns twenty baits and every bite takes one; thirty casts need more, which a player
    // would buy in the shop. The first run makes the profile, then the player's worms are topped up.
    const std::string progress = (folder.path() / "data" / "brookvane_second.sqlite").string();
    {
        std::vector<std::string> args = baseArgs(folder);
        args.insert(args.end(), {"--frames", "300"});
        RunResult first = e2e::runGame(args, folder.path());
        ASSERT_EQ(first.exitCode, 0) << describe(first);
        ASSERT_TRUE(execute(progress, "update FISHER_BAIT set COUNT = 40"));
    }
    std::vector<std::string> args = baseArgs(folder);
    args.insert(args.end(), {"--autoplay", "30", "--seed", "1"});
    RunResult run = e2e::runGame(args, folder.path(), 600);
    ASSERT_EQ(run.exitCode, 0) << describe(run);

    // The last line of the output is the player's summary.
    std::string output = run.output;
    while (!output.empty() && output.back() == '\n') {
        output.pop_back();
    }
    const std::string last =
        output.substr(output.rfind('\n') == std::string::npos ? 0 : output.rfind('\n') + 1);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(
        last, m,
        std::regex(R"(autoplay: casts=(\d+) catches=(\d+) lost=(\d+) silver=(\d+) gold=(\d+) level=(\d+))"
                   R"( upgrades=0 waters=0 gaveup=0)")))
        << last;
    EXPECT_EQ(std::stoi(m[1]), 30);
    const int catches = std::stoi(m[2]);
    const int lost = std::stoi(m[3]);
    EXPECT_GT(catches, 0);
    EXPECT_GE(std::stoi(m[6]), 1);

    const auto events = e2e::readTrace(folder.path() / "trace.jsonl");
    const auto states = e2e::stateSequence(events);
    EXPECT_TRUE(e2e::hasChain(states, {"ST_START", "ST_TARGET", "ST_SWING", "ST_CAST", "ST_WAIT", "ST_NIBBLE",
                                       "ST_ANGLING", "ST_CATCH"}))
        << testing::PrintToString(states);
    EXPECT_EQ(std::count(states.begin(), states.end(), "ST_SWING"), 30);
    // Every cast that started ended back in ST_START; the last state is ST_START or aiming for the next.
    ASSERT_FALSE(states.empty());
    EXPECT_TRUE(states.back() == "ST_START" || states.back() == "ST_TARGET") << states.back();

    std::set<int> caughtSpecies;
    int catchEvents = 0, lostEvents = 0, catchDialogs = 0;
    for (const e2e::TraceEvent& event : events) {
        if (event.type == "catch") {
            ++catchEvents;
            if (!event.item) {
                caughtSpecies.insert(event.fish);
            }
        } else if (event.type == "lost") {
            ++lostEvents;
        } else if (event.type == "dialog" && event.text == "DialogCatch" &&
                   e2e::field(event.line, "action") == "shown") {
            ++catchDialogs;
        }
    }
    EXPECT_EQ(catchEvents, catches);
    EXPECT_EQ(lostEvents, lost);
    EXPECT_EQ(catchDialogs, catches);
    expectNoErrors(events);

    // The catch log holds each species landed (one row per species: its best catch).
    std::set<int> loggedSpecies;
    const int rows = countRows(progress, "select ID_FISH from LOGFISH", &loggedSpecies);
    EXPECT_GT(rows, 0);
    EXPECT_EQ(loggedSpecies, caughtSpecies);
}

}  // namespace
