#include <gtest/gtest.h>

#include <string>

#include "tools/langc/LangFile.h"
#include "tools/langc/Utf8.h"

using langc::kStringCount;
using langc::LangFile;

namespace {

std::string record(const std::string& body) {
    return std::string{static_cast<char>(body.size() >> 8), static_cast<char>(body.size() & 0xFF)} + body;
}

}  // namespace

TEST(LangFile, WritesTwoRecordsWithBigEndianLengths) {
    std::vector<std::u32string> strings(kStringCount);
    strings[0] = U"Hi";
    strings[1] = U"鱼";
    strings[237] = U"!";
    std::string bytes, error;
    ASSERT_TRUE(LangFile::encode(strings, bytes, error)) << error;
    std::string lengths(kStringCount, '\0');
    lengths[0] = 2;
    lengths[1] = 1;
    lengths[237] = 1;
    EXPECT_EQ(bytes, record("Hi\xE9\xB1\xBC!") + record(lengths));
}

TEST(LangFile, RoundTripsEveryKindOfString) {
    std::vector<std::u32string> strings(kStringCount);
    for (int i = 0; i < kStringCount; ++i) {
        strings[i] = U"string " + std::u32string(static_cast<std::size_t>(i % 7), U'é');
    }
    strings[3] = U"";                          // zero length, must not shift the next one
    strings[4] = U"Поклёвка! 咬钩了 ¡Pican!";  // two- and three-byte characters
    strings[5] = std::u32string(300, U'ж');    // a length above 255 needs a two-byte length character
    strings[6] = std::u32string(2100, U'a');   // and above 2047 a three-byte one
    strings[7] = U"line\nbreak";
    std::string bytes, error;
    ASSERT_TRUE(LangFile::encode(strings, bytes, error)) << error;
    const LangFile::Contents read = LangFile::decode(bytes);
    EXPECT_TRUE(read.recordsComplete);
    EXPECT_EQ(read.lengthCount, kStringCount);
    EXPECT_EQ(read.strings, strings);
}

TEST(LangFile, ReadsAShortLengthTableLeavingTheLastStringsEmpty) {
    std::string lengths;
    std::string text;
    for (int i = 0; i < kStringCount - 1; ++i) {
        text += "ab";
        lengths.push_back(2);
    }
    const LangFile::Contents read = LangFile::decode(record(text) + record(lengths));
    EXPECT_EQ(read.lengthCount, kStringCount - 1);
    EXPECT_EQ(read.strings[kStringCount - 2], U"ab");
    EXPECT_EQ(read.strings[kStringCount - 1], U"");
}

TEST(LangFile, ReadsNothingFromATruncatedFile) {
    std::vector<std::u32string> strings(kStringCount, U"abc");
    std::string bytes, error;
    ASSERT_TRUE(LangFile::encode(strings, bytes, error));
    bytes.pop_back();
    const LangFile::Contents read = LangFile::decode(bytes);
    EXPECT_FALSE(read.recordsComplete);
    EXPECT_EQ(read.strings[0], U"");
}

TEST(LangFile, RefusesWhatTheFormatCannotHold) {
    std::vector<std::u32string> strings(kStringCount);
    std::string bytes, error;
    strings[10] = U"\U0001F41F";
    EXPECT_FALSE(LangFile::encode(strings, bytes, error));
    strings[10] = std::u32string(30000, U'ж');  // 60000 bytes
    strings[11] = std::u32string(6000, U'a');   // 66000 in all
    EXPECT_FALSE(LangFile::encode(strings, bytes, error));
    EXPECT_NE(error.find("65535"), std::string::npos);
}

TEST(LangFile, ReadsBrokenSequencesAsTheGameDoes) {
    // The game reads every lead byte with the continuation bytes after it as one character, U+FFFD unless
    // the lead announced exactly that many; a stray continuation byte is no character.
    struct Case {
        std::string bytes;
        std::u32string read;
    };
    const Case cases[] = {
        {"a\xC3\xA9\xE9\xB1\xBC", U"aé鱼"},
        {"\xD0", U"\uFFFD"},  // a two-byte lead at the end
        {"\xD0"
         "a",
         U"\uFFFDa"},  // ... or before a plain character
        {"\xE9\xB1"
         "b",
         U"\uFFFDb"},  // a three-byte sequence one short
        {"\xC3\xA9\xA9"
         "c",
         U"\uFFFDc"},  // one continuation byte too many
        {"\xF0\x9F\x90\x9F"
         "d",
         U"\uFFFDd"},  // a four-byte character
        {"\xF8"
         "e",
         U"\uFFFDe"},
        {"\x80\xBF"
         "f",
         U"f"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(LangFile::decodeRecord(c.bytes, 0, c.bytes.size()), c.read);
    }
    // A broken length character is U+FFFD too, so the string takes the rest of the text.
    const LangFile::Contents read = LangFile::decode(record("abc") + record("\x01\xD0"));
    EXPECT_EQ(read.strings[0], U"a");
    EXPECT_EQ(read.strings[1], U"bc");
}
