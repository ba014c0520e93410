// A new player who has only the keyboard plays the whole tutorial. First run: Enter goes on from the
// splash and through the fishing lesson (it aims, casts and strikes through the highlighted pictures), the
// reel key winds the fish in, Enter takes the catch's silver and goes through the controls lesson; the
// player leaves as the shopping lesson begins. Second run of the same profile: the shopping lesson again
// from its start, Enter opening the tackle box, the lure shop and its first row and buying two lures;
// then, in the shop, the arrows lead to the previous category (baits), to its first row and its buy
// button, Enter buys, Back leaves the shop and the box, and Enter throws a lure in and ends the lesson.
// No touch, no flick and no jerk is made.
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

/// One number a query on `database` gives, or -1 when it cannot be read.
int queryInt(const std::string& database, const std::string& sql) {
    sqlite3* db = nullptr;
    int value = -1;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        value = sqlite3_column_int(statement, 0);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

/// The profile's money and the tackle the shopping lesson deals in, as the progress database has them.
struct Purse {
    int tutorState = -1;
    int silver = -1;
    int gold = -1;
    int lures = -1;  ///< of the shop's first lure
    std::map<int, int> baits;
};

Purse readPurse(const std::string& database) {
    Purse purse;
    purse.tutorState = queryInt(database, "select TUTOR_STATE from FISHER");
    purse.silver = queryInt(database, "select SILVER from FISHER");
    purse.gold = queryInt(database, "select GOLD from FISHER");
    purse.lures = queryInt(database, "select coalesce(sum(COUNT), 0) from FISHER_LURE where ID_LURE = 1");
    for (int id = 1; id <= 40; ++id) {
        const int count =
            queryInt(database,
                     "select coalesce(sum(COUNT), 0) from FISHER_BAIT where ID_BAIT = " + std::to_string(id));
        if (count > 0) {
            purse.baits[id] = count;
        }
    }
    return purse;
}

/// Writes `lines` (time, command) as a script file.
void writeScript(const std::string& path, const std::multimap<double, std::string>& lines) {
    std::ofstream out(path);
    for (const auto& [time, command] : lines) {
        out << time << ' ' << command << '\n';
    }
}

RunResult play(const TempFolder& folder, const std::string& script, const std::string& trace) {
    const std::vector<std::string> args = {"--headless",
                                           "--data",
                                           (folder.path() / "data").string(),
                                           "--resources",
                                           BROOKVANE_RESOURCES_DIR,
                                           "--trace",
                                           (folder.path() / trace).string(),
                                           "--script",
                                           (folder.path() / script).string(),
                                           "--seed",
                                           "3"};
    return e2e::runGame(args, folder.path());
}

std::string tail(const std::string& text) {
    return text.substr(text.size() > 4000 ? text.size() - 4000 : 0);
}

TEST(KeyboardPlay, ANewPlayerPlaysTheTutorialWithKeysAloneToALandedFishAndABoughtBait) {
    TempFolder folder;
    const std::string progress = (folder.path() / "data" / "brookvane_second.sqlite").string();
    const std::string content = std::string(BROOKVANE_RESOURCES_DIR) + "/db/brookvane_first_en.sqlite";
    {
        // A player who presses Enter once a second and taps the reel key five times a second; the reel key
        // does nothing outside a fight.
        std::multimap<double, std::string> lines;
        for (int i = 0; i < 52; ++i) {
            lines.emplace(2.0 + i, "key enter");
        }
        for (int i = 0; i < 260; ++i) {
            lines.emplace(2.05 + 0.2 * i, "key reel");
        }
        lines.emplace(53.5, "quit");
        writeScript((folder.path() / "first.txt").string(), lines);
    }
    RunResult run = play(folder, "first.txt", "first.jsonl");
    ASSERT_EQ(run.exitCode, 0) << tail(run.errors);

    const auto events = e2e::readTrace(folder.path() / "first.jsonl");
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
    const Purse before = readPurse(progress);
    // The fishing and controls lessons are behind the player; the shopping lesson is next.
    ASSERT_EQ(before.tutorState, 2);

    {
        std::multimap<double, std::string> lines;
        // The splash, then the shopping lesson's steps up to the one that waits on the lake: the speech,
        // the box, the lure slot, the first row, its panel, two purchases, the picture, the last speech.
        for (int i = 0; i < 19; ++i) {
            lines.emplace(2.0 + i, "key enter");
        }
        // In the lure shop: the first arrow shows the focus (on the buy button), the next one reaches the
        // header's arrow to the baits; Enter, down to the first bait, right to its buy button, Enter; Back
        // out of the shop and the box; Enter on the bottom menu's lure and through the last two speeches.
        const char* keys[] = {"up",   "up",   "enter", "down",  "right", "enter",
                              "back", "back", "enter", "enter", "enter"};
        double at = 21.0;
        for (const char* key : keys) {
            lines.emplace(at, std::string("key ") + key);
            at += 1.0;
        }
        lines.emplace(at + 1.0, "quit");
        writeScript((folder.path() / "second.txt").string(), lines);
    }
    run = play(folder, "second.txt", "second.jsonl");
    ASSERT_EQ(run.exitCode, 0) << tail(run.errors);
    for (const e2e::TraceEvent& event : e2e::readTrace(folder.path() / "second.jsonl")) {
        EXPECT_NE(event.type, "error") << event.line;
    }

    const Purse after = readPurse(progress);
    EXPECT_EQ(after.tutorState, 5) << "the tutorial is done";
    // Two lures bought in the lesson, one thrown in from the bottom menu.
    EXPECT_EQ(after.lures, before.lures + 1);
    int bought = 0;
    for (const auto& [id, count] : after.baits) {
        const auto had = before.baits.find(id);
        if (count > (had == before.baits.end() ? 0 : had->second)) {
            EXPECT_EQ(bought, 0) << "one bait bought";
            bought = id;
        }
    }
    ASSERT_GT(bought, 0) << "a bait was bought";
    const std::string bait = " from BAIT where ID_BAIT = " + std::to_string(bought);
    const auto found = before.baits.find(bought);
    EXPECT_EQ(after.baits.at(bought), (found == before.baits.end() ? 0 : found->second) +
                                          queryInt(content, "select QUANTITY" + bait));
    ASSERT_EQ(queryInt(content, "select PRICE_GOLD" + bait), 0) << "the first bait sells for silver";
    EXPECT_EQ(after.silver, before.silver -
                                2 * queryInt(content, "select PRICE_SILVER from LURE where ID_LURE = 1") -
                                queryInt(content, "select PRICE_SILVER" + bait))
        << "silver down by the shop's prices of two lures and the bait";
    EXPECT_EQ(after.gold, before.gold);
}

}  // namespace
