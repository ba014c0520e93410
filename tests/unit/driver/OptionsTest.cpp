// The command line of the driving options: values read, and mistakes refused with a message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"

namespace {

// Puts a program name in front, since parseOptions takes an argv whose first entry is not an
// option. The list is taken by value because it is changed here.
app::ParseResult parse(std::vector<const char*> args) {
    args.insert(args.begin(), "brookvane");
    return app::parseOptions(int(args.size()), args.data());
}

// Mixes both spellings, "--script a.txt" and "--trace=t.jsonl", with options that take no value.
TEST(DriverOptions, ReadsScriptTraceAutoplayAndSeed) {
    app::ParseResult r =
        parse({"--headless", "--script", "a.txt", "--trace=t.jsonl", "--autoplay", "30", "--autoplay-lose",
               "3", "--autoplay-shots", "shots", "--autoplay-upgrade", "--seed", "42"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.script, "a.txt");
    EXPECT_EQ(r.options.trace, "t.jsonl");
    EXPECT_EQ(r.options.autoplay, 30);
    EXPECT_EQ(r.options.autoplayLoseEvery, 3);
    EXPECT_EQ(r.options.autoplayShots, "shots");
    EXPECT_TRUE(r.options.autoplayUpgrade);
    EXPECT_EQ(r.options.seed, 42);
}

TEST(DriverOptions, DefaultsLeaveEverythingOff) {
    app::ParseResult r = parse({});
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.options.script.empty());
    EXPECT_TRUE(r.options.trace.empty());
    // 0 can mean off because --autoplay accepts 1 and up; likewise seed -1 lies below 0, the
    // smallest seed accepted.
    EXPECT_EQ(r.options.autoplay, 0);
    EXPECT_FALSE(r.options.autoplayUpgrade);
    EXPECT_EQ(r.options.seed, -1);
}

TEST(DriverOptions, RefusesBadValues) {
    struct Case {
        std::vector<const char*> args;
        const char* message;
    };
    // An empty file name is refused in both spellings. "-5" is read as the seed's value, not as
    // another option, and then fails the range. The autoplay extras are refused without --autoplay
    // itself, and "--autoplay-loose" shows that a near miss is not taken for a known name.
    const Case cases[] = {
        {{"--autoplay", "0"}, "--autoplay expects a whole number of at least 1"},
        {{"--autoplay", "many"}, "--autoplay expects a whole number"},
        {{"--autoplay"}, "--autoplay needs a value (N)"},
        {{"--script="}, "--script needs a file name"},
        {{"--trace", ""}, "--trace needs a file name"},
        {{"--seed", "-5"}, "--seed expects a whole number of at least 0"},
        {{"--autoplay-lose", "2"}, "--autoplay-lose and --autoplay-shots need --autoplay N"},
        {{"--autoplay-shots", "d"}, "--autoplay-lose and --autoplay-shots need --autoplay N"},
        {{"--autoplay-upgrade"}, "--autoplay-upgrade needs --autoplay N"},
        {{"--autoplay", "3", "--autoplay-upgrade=yes"}, "--autoplay-upgrade takes no value"},
        {{"--autoplay-loose", "2"}, "unknown option: --autoplay-loose"},
    };
    for (const Case& c : cases) {
        app::ParseResult r = parse(c.args);
        EXPECT_FALSE(r.ok()) << c.message;
        // Looks for a part of the error, so a case may give just the start of a message, as "many"
        // does.
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    }
}

TEST(DriverOptions, HelpListsTheDrivingOptions) {
    const std::string help = app::usageText("brookvane");
    // The placeholder is part of the search: "--autoplay N" cannot be satisfied by the
    // "--autoplay-lose K" entry.
    for (const char* option : {"--script FILE", "--trace FILE", "--autoplay N", "--autoplay-lose K",
                               "--autoplay-shots DIR", "--autoplay-upgrade", "--seed N"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

}  // namespace
