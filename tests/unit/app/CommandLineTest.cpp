// The command line is read strictly: a value is all digits or a plain decimal, nothing more, and an empty
// folder or file name is a mistake; every refusal names the option and shows the value safely.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"

namespace {

// Puts a program name in front, since argument lists start with one. The vector is taken by value,
// so the caller's case keeps its own arguments unchanged.
app::ParseResult parse(std::vector<const char*> args) {
    args.insert(args.begin(), "brookvane");
    return app::parseOptions(int(args.size()), args.data());
}

TEST(CommandLine, RefusesValuesThatAreNotPlainNumbersOrNames) {
    struct Case {
        std::vector<const char*> args;
        const char* message;
    };
    // The sizes 63 and 8193 lie one step outside the accepted 64 to 8192. The leading blanks, plus
    // signs and the hexadecimal 0x1p-4 (0.0625) are forms that strtol or strtod would take, so a
    // parser resting on those alone fails here. The twenty nines exceed 64 bits.
    const Case cases[] = {
        // 4294967360 is 2^32 + 64: read into 32 bits it would become 64.
        {{"--size", "4294967360x100"}, "--size expects WIDTHxHEIGHT"},
        {{"--size", "100x4294967360"}, "--size expects WIDTHxHEIGHT"},
        {{"--size", " 100x100"}, "--size expects WIDTHxHEIGHT"},
        {{"--size", "100x 100"}, "--size expects WIDTHxHEIGHT"},
        {{"--size", "100x100 "}, "--size expects WIDTHxHEIGHT"},
        {{"--size", "+100x+100"}, "--size expects WIDTHxHEIGHT"},
        {{"--size", "-100x100"}, "--size expects WIDTHxHEIGHT"},
        {{"--size", "100X100"}, "--size expects WIDTHxHEIGHT"},
        {{"--size", "100x100x1"}, "--size expects WIDTHxHEIGHT"},
        {{"--size", "x100"}, "--size expects WIDTHxHEIGHT"},
        {{"--size", "63x100"}, "--size expects WIDTHxHEIGHT"},
        {{"--size", "100x8193"}, "--size expects WIDTHxHEIGHT"},
        {{"--frames", "+5"}, "--frames expects a whole number"},
        {{"--frames", " 5"}, "--frames expects a whole number"},
        {{"--frames", "5 "}, "--frames expects a whole number"},
        {{"--frames", "99999999999999999999"}, "--frames expects a whole number"},
        {{"--seed", "0x10"}, "--seed expects a whole number"},
        {{"--dt", "+0.02"}, "--dt expects seconds"},
        {{"--dt", " 0.02"}, "--dt expects seconds"},
        {{"--dt", "0x1p-4"}, "--dt expects seconds"},
        {{"--dt", "inf"}, "--dt expects seconds"},
        {{"--dt", "nan"}, "--dt expects seconds"},
        {{"--dt", "0"}, "--dt expects seconds"},
        {{"--data", ""}, "--data needs a folder"},
        {{"--data="}, "--data needs a folder"},
        {{"--resources", ""}, "--resources needs a folder"},
        {{"--lang", ""}, "--lang needs a language code"},
        {{"--autoplay", "1", "--autoplay-shots", ""}, "--autoplay-shots needs a folder"},
        {{"--screenshot", "", "--frames", "1"}, "--screenshot needs a file name"},
    };
    for (const Case& c : cases) {
        const app::ParseResult r = parse(c.args);
        EXPECT_FALSE(r.ok()) << c.message;
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test; the rest of the error is free to show the value.
        EXPECT_EQ(r.error.rfind(c.message, 0), 0u) << r.error;
    }
}

TEST(CommandLine, ReadsPlainValuesAtTheirLimits) {
    // Mixes the two ways of giving a value, as the next argument and after an equals sign. Zero
    // frames is a valid count, and .5 needs no digit before the point.
    const app::ParseResult r = parse({"--size", "64x8192", "--frames", "0", "--dt", ".5", "--seed",
                                      "1000000000", "--data", "d", "--resources=r", "--lang", "ru"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.width, 64);
    EXPECT_EQ(r.options.height, 8192);
    EXPECT_EQ(r.options.frames, 0);
    EXPECT_FLOAT_EQ(r.options.dt, 0.5f);
    EXPECT_EQ(r.options.seed, 1000000000L);
    EXPECT_EQ(r.options.dataDir, "d");
    EXPECT_EQ(r.options.resourcesDir, "r");
    EXPECT_EQ(r.options.language, "ru");
}

TEST(CommandLine, EchoesBadTokensWithoutTerminalControls) {
    // The value would clear a terminal and move its cursor home if printed raw. Each escape byte
    // must come back as the four visible characters \x1B.
    const app::ParseResult clear = parse({"--size", "\x1b[2J\x1b[H100x100"});
    ASSERT_FALSE(clear.ok());
    EXPECT_NE(clear.error.find("\"\\x1B[2J\\x1B[H100x100\""), std::string::npos) << clear.error;
    // The literal is in two pieces because a hex escape swallows every hex digit after it: written
    // as one, the 3 and 1 would join \x9b. Here the bad byte sits in the option's name, not in a
    // value.
    const app::ParseResult option =
        parse({"--\x9b"
               "31m"});
    ASSERT_FALSE(option.ok());
    EXPECT_EQ(option.error, "unknown option: --\\x9B31m");
    for (const app::ParseResult* r : {&clear, &option}) {
        // Reading bytes as unsigned gives those above 0x7f their true value, 0x9b being 155,
        // whether or not plain char is signed.
        for (unsigned char c : r->error) {
            EXPECT_TRUE(c >= 0x20 && c < 0x7f) << int(c) << " in " << r->error;
        }
    }
}

}  // namespace
