// A new player who has only the keyboard: Enter goes on from the splash and through the first lesson (it
// aims, casts and strikes through the highlighted pictures), the reel key winds the fish in, and Enter takes
// the catch's silver. No touch, no flick and no jerk is made.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/e2e/GameRun.h"

using e2e::RunResult;
using e2e::TempFolder;

namespace {

// The first lesson's state in the profile, or -1 when it cannot be read.
int tutorState(const std::string& database) {
    sqlite3* db = nullptr;
    int state = -1;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "select TUTOR_STATE from FISHER", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        state = sqlite3_column_int(statement, 0);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return state;
}

TEST(KeyboardPlay, ANewPlayerGoesFromTheSplashThroughTheFirstLessonToALandedFishWithKeysAlone) {
    TempFolder folder;
    const std::string script = (folder.path() / "keys.txt").string();
    {
        // A player who presses Enter once a second and taps the reel key five times a second; the reel key
        // does nothing outside a fight.
        std::multimap<double, std::string> lines;
        for (int i = 0; i < 88; ++i) {
            lines.emplace(2.0 + i, "key enter");
        }
        for (int i = 0; i < 440; ++i) {
            lines.emplace(2.05 + 0.2 * i, "key reel");
        }
        lines.emplace(90.0, "quit");
        std::ofstream out(script);
        for (const auto& [time, command] : lines) {
            out << time << ' ' << command << '\n';
        }
    }
    const std::string data = (folder.path() / "data").string();
    const std::vector<std::string> args = {"--headless",
                                           "--data",
                                           data,
                                           "--resources",
                                           BROOKVANE_RESOURCES_DIR,
                                           "--trace",
                                           (folder.path() / "trace.jsonl").string(),
                                           "--script",
                                           script,
                                           "--seed",
                                           "3"};
    RunResult run = e2e::runGame(args, folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.errors.substr(run.errors.size() > 4000 ? run.errors.size() - 4000 : 0);

    const auto events = e2e::readTrace(folder.path() / "trace.jsonl");
    const auto states = e2e::stateSequence(events);
    EXPECT_TRUE(e2e::hasChain(states, {"ST_START", "ST_TARGET", "ST_SWING", "ST_CAST", "ST_WAIT", "ST_NIBBLE",
                                       "ST_ANGLING", "ST_CATCH", "ST_START"}))
        << testing::PrintToString(states);
    int catches = 0;
    bool catchClosed = false;
    for (const e2e::TraceEvent& event : events) {
        EXPECT_NE(event.type, "error") << event.line;
        catches += event.type == "catch" ? 1 : 0;
        catchClosed = catchClosed || (event.type == "dialog" && event.text == "DialogCatch" &&
                                      e2e::field(event.line, "action") == "closed");
    }
    EXPECT_GE(catches, 1);
    EXPECT_TRUE(catchClosed) << "Enter takes the catch's reward";
    // The fishing lesson is behind the player; the next lessons follow.
    EXPECT_GE(tutorState((folder.path() / "data" / "brookvane_second.sqlite").string()), 1);
}

}  // namespace
