/*
 * Checks the loading of language files and the lookup of their strings by number. The helpers
 * build a file in memory, write() puts it in a folder of the test's own, Lang::load() reads it,
 * and getStrWide() or getStrUtf8() gives the texts back. Lang keeps its strings in state shared by
 * the whole process, so each test ends with destroy(). The log hook lets the tests see what a load
 * complained about.
 */
#include "game/shell/Lang.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/shell/Helpers.h"

namespace {

// Writes a language file: the concatenated texts, then one character per string whose code is its length.
std::string makeLanguageFile(const std::vector<std::wstring>& strings) {
    std::string text;
    std::string lengths;
    for (const auto& s : strings) {
        text += UTF16to8(s.c_str());
        // A zero length is a zero byte, which a zero-terminated conversion would drop.
        const wchar_t length[] = {static_cast<wchar_t>(s.size()), 0};
        // The length counts wide characters, not UTF-8 bytes: two Chinese characters are written
        // as length 2 although they take six bytes in the text. Lengths up to 127 fit in one byte.
        lengths += s.empty() ? std::string(1, '\0') : UTF16to8(length);
    }
    // A record is its byte count in two bytes, high byte first, and then the bytes. A record of
    // 300 bytes starts with 0x01 0x2C. The count can't express more than 65535.
    auto record = [](const std::string& bytes) {
        std::string out;
        out.push_back(static_cast<char>((bytes.size() >> 8) & 0xFF));
        out.push_back(static_cast<char>(bytes.size() & 0xFF));
        return out + bytes;
    };
    return record(text) + record(lengths);
}

// The texts differ in both content and length (s9, s10, s100), so a lookup that is off by one
// string or one character shows up.
std::vector<std::wstring> numberedStrings(int count) {
    std::vector<std::wstring> strings;
    for (int i = 0; i < count; ++i) {
        strings.push_back(L"s" + std::to_wstring(i));
    }
    return strings;
}

class LangTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the path, so tests don't read each other's files.
        folder_ = std::filesystem::temp_directory_path() /
                  ("brookvane-lang-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        // The hook holds a pointer to this fixture and must be removed before the fixture is
        // destroyed.
        engine::setLogHook({});
        Lang::destroy();
        std::filesystem::remove_all(folder_);
    }
    std::string write(const std::string& name, const std::string& bytes) {
        const auto path = folder_ / name;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned. Binary mode keeps the length bytes unchanged.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    // Collects the log from now on.
    void captureLog() {
        log_.clear();
        engine::setLogHook([this](const std::string& line) { log_ += line + "\n"; });
    }

    std::filesystem::path folder_;
    std::string log_;
};

TEST_F(LangTest, LoadsEveryStringOfAFullFile) {
    auto strings = numberedStrings(Lang::kStringCount);
    strings[5] = L"Привет, рыбак!";
    strings[7] = L"钓鱼";
    Lang::load(write("full.lng", makeLanguageFile(strings)).c_str());
    EXPECT_EQ(Lang::getStrWide(0), L"s0");
    EXPECT_EQ(Lang::getStrWide(5), L"Привет, рыбак!");
    EXPECT_EQ(Lang::getStrUtf8(7), "\xE9\x92\x93\xE9\xB1\xBC");
    EXPECT_EQ(Lang::getStrWide(237), L"s237");
}

TEST_F(LangTest, ShortLengthTableFillsWhatItCoversAndLeavesTheLastStringEmpty) {
    captureLog();
    // 237 strings have the numbers 0 to 236, so 236 is the last one filled and 237 stays empty.
    Lang::load(write("short.lng", makeLanguageFile(numberedStrings(237))).c_str());
    EXPECT_NE(log_.find("Lang::load  Wrong string count:=237 [400]"), std::string::npos) << log_;
    EXPECT_EQ(Lang::getStrWide(0), L"s0");
    EXPECT_EQ(Lang::getStrWide(236), L"s236");
    EXPECT_EQ(Lang::getStrWide(237), L"");
}

TEST_F(LangTest, EmptyStringDoesNotShiftTheFollowingOnes) {
    auto strings = numberedStrings(Lang::kStringCount);
    strings[3] = L"";
    Lang::load(write("gap.lng", makeLanguageFile(strings)).c_str());
    EXPECT_EQ(Lang::getStrWide(2), L"s2");
    EXPECT_EQ(Lang::getStrWide(3), L"");
    EXPECT_EQ(Lang::getStrWide(4), L"s4");
}

TEST_F(LangTest, Utf8StringsTakenOneAfterAnotherBothStayRight) {
    auto strings = numberedStrings(Lang::kStringCount);
    strings[11] = L"Щука";
    Lang::load(write("full.lng", makeLanguageFile(strings)).c_str());
    // These are references, not copies. The loop then asks for every string once more, which would
    // overwrite the earlier results if they shared one buffer.
    const std::string& first = Lang::getStrUtf8(10);
    const std::string& second = Lang::getStrUtf8(11);
    const std::string& outside = Lang::getStrUtf8(Lang::kStringCount);
    for (int i = 0; i < Lang::kStringCount; ++i) {
        Lang::getStrUtf8(i);
    }
    EXPECT_EQ(first, "s10");
    EXPECT_EQ(second, "\xD0\xA9\xD1\x83\xD0\xBA\xD0\xB0");
    EXPECT_EQ(outside, "");
    // A new language file gives new texts.
    strings[10] = L"ten";
    Lang::load(write("other.lng", makeLanguageFile(strings)).c_str());
    EXPECT_EQ(Lang::getStrUtf8(10), "ten");
}

TEST_F(LangTest, BrokenFilesLeaveEveryStringEmpty) {
    const std::string good = makeLanguageFile(numberedStrings(Lang::kStringCount));
    struct Case {
        const char* name;
        std::string bytes;
        bool logsNotFound;
    };
    // The cuts fall at different depths: inside the first two-byte count, inside the text, and
    // three bytes before the end of the length table. The empty bytes of the first case mean that
    // no file is written.
    const std::vector<Case> cases = {
        {"missing", "", true},
        {"only-length-byte", std::string(1, '\x01'), false},
        {"text-cut-short", good.substr(0, 40), false},
        {"length-table-cut-short", good.substr(0, good.size() - 3), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A good file is loaded before each broken one, so strings left over from it would be
        // noticed. A failed load must empty them all.
        Lang::load(write("full.lng", good).c_str());
        ASSERT_EQ(Lang::getStrWide(1), L"s1");
        std::string path = (folder_ / "absent.lng").string();
        if (!c.bytes.empty()) {
            path = write(std::string(c.name) + ".lng", c.bytes);
        }
        captureLog();
        Lang::load(path.c_str());
        EXPECT_EQ(log_.find(" openfile:" + path + " NOT FOUND") != std::string::npos, c.logsNotFound) << log_;
        for (int i : {0, 1, 100, 237}) {
            EXPECT_EQ(Lang::getStrWide(i), L"") << i;
        }
    }
}

TEST_F(LangTest, BeforeAnyLoadAndAfterDestroyStringsAreEmpty) {
    EXPECT_EQ(Lang::getStrUtf8(0), "");
    Lang::load(write("full.lng", makeLanguageFile(numberedStrings(Lang::kStringCount))).c_str());
    EXPECT_EQ(Lang::getStrUtf8(0), "s0");
    Lang::destroy();
    EXPECT_EQ(Lang::getStrWide(0), L"");
    // Numbers on either side of the valid range give an empty string too.
    EXPECT_EQ(Lang::getStrWide(-1), L"");
    EXPECT_EQ(Lang::getStrWide(Lang::kStringCount), L"");
}

}  // namespace
