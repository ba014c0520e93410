// The window losing the focus sends the game to the background as a phone does: it pauses until the focus
// comes back, so the splash's way to the lake is late by just the time away.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/e2e/GameRun.h"

namespace {

// Game seconds at which the lake first waits for a cast (ST_START), with the focus away from `away` to
// `back` (no focus change when away < 0); -1 when the lake never came.
double lakeTime(double away, double back) {
    e2e::TempFolder folder;
    const std::string script = (folder.path() / "focus.txt").string();
    {
        std::ofstream out(script);
        for (int i = 2; i <= 70; ++i) {
            if (away >= 0 && away <= i * 0.5 && away > (i - 1) * 0.5) {
                out << away << " focus off\n";
            }
            if (away >= 0 && back <= i * 0.5 && back > (i - 1) * 0.5) {
                out << back << " focus on\n";
            }
            out << i * 0.5 << " tap 0.5 0.5\n";  // the splash goes on at a touch once it has loaded
        }
        out << "40 quit\n";
    }
    const std::string trace = (folder.path() / "trace.jsonl").string();
    const e2e::RunResult run =
        e2e::runGame({"--headless", "--data", (folder.path() / "data").string(), "--resources",
                      BROOKVANE_RESOURCES_DIR, "--script", script, "--trace", trace, "--frames", "5000"},
                     folder.path(), 120);
    EXPECT_EQ(run.exitCode, 0) << run.errors.substr(run.errors.size() > 2000 ? run.errors.size() - 2000 : 0);
    for (const e2e::TraceEvent& event : e2e::readTrace(trace)) {
        if (event.type == "state" && event.state == "ST_START") {
            return std::atof(e2e::field(event.line, "t").c_str());
        }
    }
    return -1.0;
}

TEST(FocusPause, TheGameWaitsWhileTheWindowHasNoFocus) {
    const double always = lakeTime(-1, -1);
    ASSERT_GT(always, 0.0);
    const double away = lakeTime(0.75, 12.25);
    ASSERT_GT(away, 0.0) << "the game never came back from the background";
    EXPECT_NEAR(away - always, 11.5, 1.0);
}

}  // namespace
