/*
 * Feeds text sources to a parser that returns either 400 strings or a list of errors with line
 * numbers. The helpers build a complete valid source and swap or drop single lines, so a failing
 * case differs from good input just where the test says. The cases cover order, escapes, character
 * width, error positions, numbers that may be left out and the size limit of the text record.
 */
#include <gtest/gtest.h>

#include <string>

#include "tools/langc/LangFile.h"
#include "tools/langc/LangSource.h"
#include "tools/langc/Utf8.h"

using langc::kStringCount;
using langc::LangSource;

namespace {

// A complete source: every number with the text "s<number>", with replacements for some numbers.
std::string source(const std::vector<std::pair<int, std::string>>& lines = {}, int skip = -1) {
    std::string text = "# test source\n";
    for (int i = 0; i < kStringCount; ++i) {
        if (i == skip) {
            continue;
        }
        std::string line = std::to_string(i) + "\ts" + std::to_string(i);
        for (const auto& [n, replacement] : lines) {
            if (n == i) {
                // A replacement is the whole line, number included, and may hold a newline itself:
                // "3\tx\n3\ty" turns one line into two and moves the later strings down by one.
                line = replacement;
            }
        }
        text += line + "\n";
    }
    return text;
}

struct Parsed {
    bool ok;
    std::vector<std::u32string> strings;
    std::vector<LangSource::Error> errors;
};

Parsed parse(const std::string& text) {
    Parsed p;
    p.ok = LangSource::parse(text, p.strings, p.errors);
    return p;
}

}  // namespace

TEST(LangSource, ParsesEveryNumberInAnyOrderWithEscapesAndEmptyStrings) {
    // String 5 has no tab at all and string 6 a tab with nothing after it; both must read as
    // empty. The closing \s in string 7 stands for a space at the end of the text.
    std::string text = source({{5, "5"}, {6, "6\t"}, {7, "7\tone\\ntwo\\\\three\\s"}});
    // Numbers may come in any order: move string 0 to the end.
    text.erase(text.find("0\ts0\n"), 5);
    // The carriage return must not end up in the string, so a source with CRLF line ends reads
    // like one with LF.
    text += "0\tfirst\r\n";
    const Parsed p = parse(text);
    ASSERT_TRUE(p.ok) << (p.errors.empty() ? "" : p.errors[0].message);
    ASSERT_EQ(p.strings.size(), static_cast<std::size_t>(kStringCount));
    EXPECT_EQ(p.strings[0], U"first");
    EXPECT_EQ(p.strings[5], U"");
    EXPECT_EQ(p.strings[6], U"");
    EXPECT_EQ(p.strings[7], U"one\ntwo\\three ");
    EXPECT_EQ(p.strings[237], U"s237");
}

TEST(LangSource, KeepsThreeByteCharacters) {
    const Parsed p = parse(source({{1, "1\tРыба 鱼 €"}}));
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.strings[1], U"Рыба 鱼 €");
}

TEST(LangSource, RejectsBadSourcesNamingTheLine) {
    struct Case {
        const char* what;
        std::string text;
        int line;
        const char* message;
    };
    // The header comment is line 1, so string n sits on line n + 2.
    const Case cases[] = {
        {"missing number", source({}, 17), 0, "string 17 is missing"},
        {"duplicate", source({{3, "3\tx\n3\ty"}}), 6, "string 3 appears twice (first on line 5)"},
        {"out of range", source({{3, "3\tx\n400\ty"}}), 6, "string number 400 is out of range 0..399"},
        {"no number", source({{3, "3\tx\nhello"}}), 6, "expected a string number"},
        {"above U+FFFF", source({{9, "9\tfish \xF0\x9F\x90\x9F"}}), 11, "character U+1F41F is above U+FFFF"},
        {"invalid UTF-8", source({{9, "9\tbad \xC3("}}), 11, "not valid UTF-8"},
        {"surrogate in UTF-8", source({{9, "9\t\xED\xA0\x80"}}), 11, "not valid UTF-8"},
        {"unknown escape", source({{9, "9\tx\\q"}}), 11, "unknown escape"},
        {"too long", source({{200, "200\t" + std::string(70000, 'a')}}), 202, "too long"},
    };
    for (const auto& c : cases) {
        const Parsed p = parse(c.text);
        EXPECT_FALSE(p.ok) << c.what;
        ASSERT_FALSE(p.errors.empty()) << c.what;
        EXPECT_EQ(p.errors[0].line, c.line) << c.what;
        EXPECT_NE(p.errors[0].message.find(c.message), std::string::npos)
            << c.what << ": " << p.errors[0].message;
    }
}

TEST(LangSource, TheGamesOwnNumbersMayBeLeftOutAndReadEmpty) {
    // These two parses hold the boundary from both sides: number kRequiredStrings may be absent,
    // the number just below it may not.
    const Parsed without = parse(source({}, langc::kRequiredStrings));
    ASSERT_TRUE(without.ok) << (without.errors.empty() ? "" : without.errors[0].message);
    EXPECT_EQ(without.strings[langc::kRequiredStrings], U"");
    EXPECT_EQ(without.strings[kStringCount - 1], U"s" + std::u32string(U"399"));
    const Parsed lastRequired = parse(source({}, langc::kRequiredStrings - 1));
    EXPECT_FALSE(lastRequired.ok);
}

TEST(LangSource, AcceptsTextThatJustFillsTheRecord) {
    // 399 strings of "sN" plus one filler that brings record 1 to exactly 65535 bytes.
    std::size_t used = 0;
    // Starts at 1 because string 0 is the filler. The digits take 9 + 180 + 900 = 1089 bytes and
    // the letters 399, so used is 1488 and 64047 bytes remain.
    for (int i = 1; i < kStringCount; ++i) {
        used += 1 + std::to_string(i).size();
    }
    const std::string filler(langc::kMaxRecordBytes - used, 'x');
    const Parsed fits = parse(source({{0, "0\t" + filler}}));
    EXPECT_TRUE(fits.ok);
    const Parsed over = parse(source({{0, "0\t" + filler + "x"}}));
    EXPECT_FALSE(over.ok);
}
