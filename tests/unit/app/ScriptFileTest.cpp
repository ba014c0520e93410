// A script must be a readable regular file, its numbers plain decimals, and what it echoes safe to print.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/Script.h"

namespace {

// Hands app::loadScript paths that hold no script and app::parseScript short texts, then checks
// the result's ok flag, its error text and, for good input, the parsed commands. The second
// argument of parseScript is the name that starts an error, followed by the line number, so the
// parsing tests need no file on disk. The tests share no state and may run in any order.
TEST(ScriptFile, RefusesWhatIsNoReadableRegularFile) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    struct Case {
        std::string path;
        std::string error;
    };
    const Case cases[] = {
        {folder.string(), folder.string() + ": cannot read the script: not a regular file"},
        {"/dev/null", "/dev/null: cannot read the script: not a regular file"},
        {"/nonexistent/play.txt", "/nonexistent/play.txt: cannot read the script"},
    };
    for (const Case& c : cases) {
        const app::ScriptParseResult result = app::loadScript(c.path);
        EXPECT_FALSE(result.ok()) << c.path;
        EXPECT_EQ(result.error, c.error);
    }
}

TEST(ScriptFile, ReadsOnlyPlainDecimalNumbers) {
    struct Case {
        const char* line;
        bool ok;
    };
    // A minus sign passes in an accel value and a bare leading point in a tap, while a plus sign,
    // a hexadecimal prefix and inf are refused in whichever field they are tried.
    const Case cases[] = {
        {"0.5 tap .5 0.25", true},  {"1e1 accel -0.5 -1 2", true}, {"+1 tap 0.5 0.5", false},
        {"0x1 tap 0.5 0.5", false}, {"1 tap +0.5 0.5", false},     {"1 tap 0x0.8p0 0.5", false},
        {"inf quit", false},        {"1 accel -inf 0 0", false},   {"1 tap -.5 0.5", false},
    };
    for (const Case& c : cases) {
        const app::ScriptParseResult result = app::parseScript(c.line, "s");
        EXPECT_EQ(result.ok(), c.ok) << c.line << ": " << result.error;
    }
}

TEST(ScriptFile, EchoesBadTokensAndFileNamesEscaped) {
    const app::ScriptParseResult result = app::parseScript("1 \x1b]0;owned\x07 0.5\n", "a\nb.txt");
    ASSERT_FALSE(result.ok());
    // rfind with start 0 can match at the very beginning only, so this pins the start of the
    // message and leaves the wording after the quoted token free.
    EXPECT_EQ(result.error.rfind("a\\nb.txt:1: unknown command \"\\x1B]0;owned\\x07\"", 0), 0u)
        << result.error;
}

TEST(ScriptFile, FocusGoesOffOrOn) {
    const app::ScriptParseResult good = app::parseScript("1 focus off\n2 focus on\n", "s");
    ASSERT_TRUE(good.ok()) << good.error;
    ASSERT_EQ(good.commands.size(), 2u);
    EXPECT_EQ(good.commands[0].kind, app::ScriptCommand::Kind::Focus);
    EXPECT_EQ(good.commands[0].text, "off");
    EXPECT_EQ(good.commands[1].text, "on");
    const app::ScriptParseResult bad = app::parseScript("1 focus away\n", "s");
    EXPECT_EQ(bad.error, "s:1: focus: expected \"off\" or \"on\", got \"away\"");
}

}  // namespace
