// The input script: which lines are read and how, which are refused and with what message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/Script.h"

using app::ScriptCommand;
using Kind = ScriptCommand::Kind;

namespace {

// What one script line must parse to. Numbers a command does not use stay 0 and an unused text
// argument stays empty, so the test can compare all fields for any command.
struct GoodLine {
    const char* text;
    double time;
    Kind kind;
    float x, y, z;
    const char* arg;
};

// Besides plain commands, these cover tabs and repeated spaces, a trailing comment, a time with an
// exponent (1e1 is 10), "down" as a key name as well as a command, and the ends of the ranges: 0
// and 1 for positions, -2 and 2 for accel.
const GoodLine kGood[] = {
    {"0 tap 0.5 0.3", 0.0, Kind::Tap, 0.5f, 0.3f, 0.f, ""},
    {"1.25 down 0 1", 1.25, Kind::Down, 0.f, 1.f, 0.f, ""},
    {"2 move 1 0", 2.0, Kind::Move, 1.f, 0.f, 0.f, ""},
    {"  3\tup   0.25 0.75  ", 3.0, Kind::Up, 0.25f, 0.75f, 0.f, ""},
    {"4 key back", 4.0, Kind::Key, 0, 0, 0, "back"},
    {"4 key enter # confirm", 4.0, Kind::Key, 0, 0, 0, "enter"},
    {"5 key down", 5.0, Kind::Key, 0, 0, 0, "down"},
    {"6 accel 0 -0.55 -0.835", 6.0, Kind::Accel, 0.f, -0.55f, -0.835f, ""},
    {"6 accel -2 2 0", 6.0, Kind::Accel, -2.f, 2.f, 0.f, ""},
    {"7 flick", 7.0, Kind::Flick, 0, 0, 0, ""},
    {"8.5 jerk", 8.5, Kind::Jerk, 0, 0, 0, ""},
    {"9 screenshot shots/bite.png", 9.0, Kind::Screenshot, 0, 0, 0, "shots/bite.png"},
    {"1e1 quit", 10.0, Kind::Quit, 0, 0, 0, ""},
};

TEST(ScriptParser, ReadsEveryCommandWithItsArguments) {
    for (const GoodLine& good : kGood) {
        SCOPED_TRACE(good.text);
        app::ScriptParseResult result = app::parseScript(good.text, "s.txt");
        ASSERT_TRUE(result.ok()) << result.error;
        ASSERT_EQ(result.commands.size(), 1u);
        const ScriptCommand& command = result.commands[0];
        EXPECT_DOUBLE_EQ(command.time, good.time);
        EXPECT_EQ(command.kind, good.kind);
        EXPECT_FLOAT_EQ(command.x, good.x);
        EXPECT_FLOAT_EQ(command.y, good.y);
        EXPECT_FLOAT_EQ(command.z, good.z);
        EXPECT_EQ(command.text, good.arg);
        // Line numbers start at 1.
        EXPECT_EQ(command.line, 1);
    }
}

struct BadLine {
    const char* text;
    const char* message;  // part of the error after "FILE:LINE: "
};

// "-1" and "nan" would convert to numbers but are not accepted as times, and "1s" fails because
// the whole word must be a number. Command names are case-sensitive, so "TAP" is unknown. Surplus
// arguments are refused rather than ignored, as in "1 quit 0".
const BadLine kBad[] = {
    {"tap 0.5 0.5", "must start with a time"},
    {"-1 tap 0.5 0.5", "must start with a time"},
    {"nan tap 0.5 0.5", "must start with a time"},
    {"1s tap 0.5 0.5", "must start with a time"},
    {"1", "a command must follow the time"},
    {"1 click 0.5 0.5", "unknown command \"click\""},
    {"1 TAP 0.5 0.5", "unknown command \"TAP\""},
    {"1 tap 0.5", "tap: too few arguments: expected \"tap X Y\""},
    {"1 tap 0.5 0.5 0.5", "tap: too many arguments"},
    {"1 tap 1.5 0.5", "tap: X must be a fraction of the window from 0 to 1, got \"1.5\""},
    {"1 move 0.5 -0.1", "move: Y must be a fraction"},
    {"1 down x 0.5", "down: X must be a fraction"},
    {"1 key escape", "key: unknown key \"escape\""},
    {"1 key", "key: too few arguments: expected \"key NAME\""},
    {"1 accel 0 3 0", "accel: Y must be in g from -2 to 2, got \"3\""},
    {"1 accel 0 0", "accel: too few arguments"},
    {"1 flick now", "flick: too many arguments: expected \"flick\""},
    {"1 screenshot", "screenshot: too few arguments: expected \"screenshot FILE\""},
    {"1 quit 0", "quit: too many arguments"},
};

TEST(ScriptParser, RefusesBadLinesNamingFileLineAndFault) {
    for (const BadLine& bad : kBad) {
        SCOPED_TRACE(bad.text);
        // The bad line comes third, after a comment and a good line, so the line number is checked too.
        const std::string text = std::string("# setup\n0 tap 0.5 0.5\n") + bad.text + "\n2 quit\n";
        app::ScriptParseResult result = app::parseScript(text, "play.txt");
        ASSERT_FALSE(result.ok());
        // One bad line rejects the whole script: the good tap before it is not returned either.
        EXPECT_TRUE(result.commands.empty());
        // rfind with position 0 can match only at the start, so this checks the prefix.
        EXPECT_EQ(result.error.rfind("play.txt:3: ", 0), 0u) << result.error;
        EXPECT_NE(result.error.find(bad.message), std::string::npos) << result.error;
    }
}

TEST(ScriptParser, SkipsBlankAndCommentLinesAndKeepsLineNumbers) {
    app::ScriptParseResult result = app::parseScript("\n# aim\r\n   \n0.5 tap 0.5 0.3\r\n\n1 flick\n", "s");
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.commands.size(), 2u);
    EXPECT_EQ(result.commands[0].line, 4);
    EXPECT_EQ(result.commands[1].line, 6);
    EXPECT_EQ(result.commands[1].kind, Kind::Flick);
}

// Only an earlier time is refused; equal times are allowed, and the runner test below relies on
// that.
TEST(ScriptParser, RefusesTimesGoingBackwards) {
    app::ScriptParseResult result = app::parseScript("2 flick\n1 jerk\n", "s");
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error.find("s:2: time 1 is earlier than the line before"), std::string::npos)
        << result.error;
}

TEST(ScriptParser, ReportsAnUnreadableFile) {
    app::ScriptParseResult result = app::loadScript("/nonexistent/folder/script.txt");
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error, "/nonexistent/folder/script.txt: cannot read the script");
}

TEST(ScriptParser, LoadsAFile) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "brookvane_script_test.txt";
    {
        // The inner block closes the stream, so the text is on disk before loadScript reads it.
        std::ofstream out(path);
        out << "0 tap 0.5 0.3\n0.5 flick\nbad line\n";
    }
    app::ScriptParseResult result = app::loadScript(path.string());
    // Removed before the checks, because a failed ASSERT leaves the test at once.
    std::filesystem::remove(path);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error.rfind(path.string() + ":3: ", 0), 0u) << result.error;
}

TEST(ScriptRunner, HandsOutCommandsOnTheFirstFrameThatReachesTheirTime) {
    app::ScriptParseResult parsed = app::parseScript("0 tap 0.5 0.5\n1 flick\n1 jerk\n2.5 quit\n", "s");
    ASSERT_TRUE(parsed.ok());
    app::ScriptRunner runner(std::move(parsed.commands));
    ASSERT_EQ(runner.due(0.0).size(), 1u);
    // Sixty frames of 1/60 s in float steps add up to a hair below or above 1; either way it is 1 s.
    float t = 0.f;
    // After 59 frames the time is about 0.983, one frame short of the flick. The runner's
    // tolerance for rounding must therefore stay well below a frame.
    for (int i = 0; i < 59; ++i) {
        t += 1.f / 60.f;
        EXPECT_TRUE(runner.due(t).empty()) << "frame " << i;
    }
    float frameDt = 1.f / 60.f;
    auto atOne = runner.due(double(t) + double(frameDt) - 1e-7);
    // Both commands set for 1 s come out of the same call, in script order.
    ASSERT_EQ(atOne.size(), 2u);
    EXPECT_EQ(atOne[0]->kind, Kind::Flick);
    EXPECT_EQ(atOne[1]->kind, Kind::Jerk);
    EXPECT_TRUE(runner.due(2.49).empty());
    // The quit at 2.5 is still waiting, and 2.49 is too early for it.
    EXPECT_FALSE(runner.finished());
    // A long frame that jumps past a command's time still runs it, once.
    ASSERT_EQ(runner.due(10.0).size(), 1u);
    // Commands are handed out once, so a later time brings nothing back, and with none left the
    // runner is finished.
    EXPECT_TRUE(runner.due(11.0).empty());
    EXPECT_TRUE(runner.finished());
}

}  // namespace
