// Text echoed to the terminal keeps printable text and valid UTF-8 and shows every other byte as an escape.
#include <gtest/gtest.h>

#include <string>

#include "app/TerminalText.h"

namespace {

TEST(TerminalText, EscapesControlsAndBrokenUtf8AndKeepsTheRest) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"plain 100x100", "plain 100x100"},
        {"a\nb\tc\rd", "a\\nb\\tc\\rd"},
        {"\x1b[31mred\x7f", "\\x1B[31mred\\x7F"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"back\\slash", "back\\\\slash"},
        {"Привет €5 鱼", "Привет €5 鱼"},
        {"\xff\xfe", "\\xFF\\xFE"},
        {"cut \xe2\x82", "cut \\xE2\\x82"},   // a character cut short
        {"\xc0\xaf", "\\xC0\\xAF"},           // an overlong '/'
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},  // a lone surrogate
        {"\xc2\x9b"
         "2J",
         "\\xC2\\x9B2J"},                              // the one-byte CSI of C1 controls, as UTF-8
        {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // above U+10FFFF
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::escapeForTerminal(c.in), c.out);
    }
}

TEST(TerminalText, QuotesWithInnerQuotesEscaped) {
    EXPECT_EQ(app::quoteForTerminal("say \"hi\"\n"), "\"say \\\"hi\\\"\\n\"");
}

}  // namespace
