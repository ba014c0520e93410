#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shell/Helpers.h"

namespace {

TEST(UTF16to8Test, WritesEachCodePointInOneToFourBytes) {
    struct Case {
        std::wstring wide;
        std::string utf8;
    };
    const std::vector<Case> cases = {
        {L"", ""},
        {L"Bream", "Bream"},
        {std::wstring{0x00E9}, "\xC3\xA9"},
        {std::wstring{0x20AC}, "\xE2\x82\xAC"},
        {std::wstring{0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},
        {std::wstring{L'a', 0xD83D, 0xDE00, L'b'},
         "a\xF0\x9F\x98\x80"
         "b"},
        // A 32-bit unit above U+FFFF is already a whole code point.
        {std::wstring{0x1F41F}, "\xF0\x9F\x90\x9F"},
        // A high surrogate followed by a plain unit is dropped; a lone low surrogate becomes U+FFFD.
        {std::wstring{0xD83D, L'x'}, "x"},
        {std::wstring{0xDE00}, "\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UTF16to8(c.wide.c_str()), c.utf8);
    }
    EXPECT_EQ(UTF16to8(nullptr), "");
}

TEST(IsEmailValidTest, AcceptsOnlyWholeAddresses) {
    struct Case {
        const char* text;
        bool valid;
    };
    const std::vector<Case> cases = {
        {"angler@lake.com", true},
        {"big.pike@mail.example.org", true},
        {"big_pike@mail.ru", true},
        {"carp99@x.y", true},
        {"pike.@lake.com", true},
        {"a.b.c@lake.com", false},
        {"a..b@lake.com", false},
        // Underscore is a word character, so a dot may be followed by it.
        {"a._b@lake.com", true},
        {"angler@lakecom", false},
        {"angler@lake.", false},
        {"angler lake@mail.com", false},
        {" angler@lake.com", false},
        {"angler@lake.com ", false},
        {"@lake.com", false},
        {"angler.lake.com", false},
        {"", false},
        {"angler@@lake.com", false},
        {"angler-pike@lake.com", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_email_valid(c.text), c.valid) << c.text;
    }
}

}  // namespace
