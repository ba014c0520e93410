// The balance run on a tiny seeded run: two profiles of a few casts played by the casual player through
// the game binary, read back from their progress databases and traces into the report's tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/e2e/GameRun.h"

namespace {

bool have(const char* tool) {
    return std::system((std::string("command -v ") + tool + " > /dev/null 2>&1").c_str()) == 0;
}

TEST(BalanceReport, ATinySeededRunFillsEveryTableOfTheReport) {
    if (!have("sqlite3") || !have("jq")) {
        GTEST_SKIP() << "the balance run needs sqlite3 and jq (scripts/install-deps)";
    }
    e2e::TempFolder folder;
    const std::filesystem::path out = folder.path() / "balance";
    const std::string command = std::string(BROOKVANE_SOURCE_DIR) +
                                "/scripts/balance --profiles 2 --casts 3 --seed 7" + " --binary " +
                                BROOKVANE_GAME_BINARY + " --out " + out.string() + " > " +
                                (folder.path() / "output.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << e2e::readFile(folder.path() / "output.txt");
    const std::string report = e2e::readFile(out / "report.md");

    // Each table's header, and a row of the water both profiles fished.
    const std::vector<std::string> headers = {
        "| level | profiles reaching it | casts (mean) | minutes of play (mean) |",
        "| profile | level | casts | silver from catches | silver per cast | purse at the end |",
        "| kind | equipped holds (g) | next piece | level | holds (g) | price (silver) | casts of income |",
        "| water | casts | bites | missed bites | fights | landed | lost | loss rate | bait cost / mean "
        "catch silver |",
        "| weight / weakest limit | landed fights | seconds (mean) |",
        "| species | landed | weight (mean g) | seconds (mean) |",
        "| water | species caught | species living there |",
        "| water | item | designed chance | draws there | drawn | share / chance | landed | chance alone (95 "
        "%) |",
        "| weight / weakest limit | fights | lost | loss rate |",
        "| species | fights | lost | loss rate | weight (mean g) | landed fight seconds (mean) |",
        "| level | bites | landed | mean catch silver | one bait (mean silver) | bait / mean catch |",
        "| start level | profiles | minutes of play (mean) | experience per minute | level | minutes in it at "
        "that rate |",
    };
    for (const std::string& header : headers) {
        EXPECT_NE(report.find(header), std::string::npos) << header;
    }
    EXPECT_NE(report.find("2 profiles of 3 casts with the `casual` player"), std::string::npos);
    // Both profiles played their three casts, seen in the silver table and the water's casts.
    EXPECT_NE(report.find("| 7 | 1 | 3 |"), std::string::npos) << report;
    EXPECT_NE(report.find("| 1000007 | 1 | 3 |"), std::string::npos) << report;
    EXPECT_NE(report.find("| Willow Pond | 6 |"), std::string::npos) << report;
    // Every draw counts toward the items' shares, whatever came of the bite: one as each cast's wait
    // begins and one more after each missed bite.
    std::smatch water;
    ASSERT_TRUE(std::regex_search(report, water, std::regex(R"(\| Willow Pond \| 6 \| \d+ \| (\d+) \|)")))
        << report;
    const std::string draws = std::to_string(6 + std::stoi(water[1]));
    EXPECT_NE(report.find("| Willow Pond | Rusty spoon lure | 0.0138 | " + draws + " |"), std::string::npos)
        << report;
    if (have("gnuplot")) {
        EXPECT_TRUE(std::filesystem::exists(out / "fights.png"));
    }
}

TEST(BalanceReport, AStartLevelPreparesTheProfileThroughTheGame) {
    if (!have("sqlite3") || !have("jq")) {
        GTEST_SKIP() << "the balance run needs sqlite3 and jq (scripts/install-deps)";
    }
    e2e::TempFolder folder;
    const std::filesystem::path out = folder.path() / "balance";
    const std::string command = std::string(BROOKVANE_SOURCE_DIR) +
                                "/scripts/balance --profiles 1 --casts 2 --seed 3 --start-level 20" +
                                " --binary " + BROOKVANE_GAME_BINARY + " --out " + out.string() + " > " +
                                (folder.path() / "output.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << e2e::readFile(folder.path() / "output.txt");
    // The profile was made at level 20 on the newest water open there, with that level's tackle.
    const std::string made = e2e::readFile(out / "profile-3" / "start.txt");
    EXPECT_NE(made.find("profile at level 20 (1 experience), water 5,"), std::string::npos) << made;
    const std::string report = e2e::readFile(out / "report.md");
    // It played its two casts there and the experience table starts at level 20.
    EXPECT_NE(report.find("| 3 | 20 | 2 |"), std::string::npos) << report;
    EXPECT_NE(report.find("| Seagull Bay | "), std::string::npos) << report;
    EXPECT_NE(report.find("| 20 | 1 | "), std::string::npos) << report;
}

}  // namespace
