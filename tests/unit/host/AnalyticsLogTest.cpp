/*
 * Appends events to a log in a temporary folder and reads the file back, checking the JSON line of
 * each event, the escaping of awkward text, and the plain false returned when the file cannot be
 * written.
 */
#include "host/desktop/AnalyticsLog.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "HostTestFolder.h"

namespace {

using brookvane::testing::readFile;
using brookvane::testing::TemporaryFolder;
using host::desktop::AnalyticsLog;

// The newline that ends the text adds no empty entry, so the number of entries is the number of
// events.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        out.push_back(line);
    }
    return out;
}

TEST(AnalyticsLogTest, EachEventIsOneJsonLine) {
    TemporaryFolder folder;
    // The "data" folder does not exist yet, so the first append has to create it.
    AnalyticsLog log(folder.path("data/analytics.jsonl"));
    ASSERT_TRUE(log.append("CATCHING", "FISH_LOC", "FISH_CATCH_LOC_2", "14", 0));
    ASSERT_TRUE(log.append("IDLE", "DAILY_BONUS", "GOT_BONUS", "empty", 3));
    const auto written = lines(readFile(log.getPath()));
    ASSERT_EQ(written.size(), 2u);
    // The time is matched by its shape because it changes with each run; regex_match also demands
    // that nothing precedes or follows the object.
    const std::regex first(
        R"(\{"time":"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ","screen":"CATCHING","category":"FISH_LOC",)"
        R"("action":"FISH_CATCH_LOC_2","label":"14","value":0\})");
    EXPECT_TRUE(std::regex_match(written[0], first)) << written[0];
    EXPECT_NE(written[1].find(R"("category":"DAILY_BONUS","action":"GOT_BONUS","label":"empty","value":3})"),
              std::string::npos)
        << written[1];
}

TEST(AnalyticsLogTest, TextsAreEscapedSoEveryLineStaysValid) {
    struct Case {
        std::string text;
        std::string json;
    };
    // Valid UTF-8 passes through, while each byte that cannot be decoded becomes its own U+FFFD:
    // two for FF C3, three for the encoded surrogate ED A0 80.
    const std::vector<Case> cases = {
        {"plain", R"("plain")"},
        {"say \"hi\"\\", R"("say \"hi\"\\")"},
        {"two\nlines\ttab", R"("two\nlines\u0009tab")"},
        {"Щука €", "\"Щука €\""},
        {"bad \xFF\xC3 end", "\"bad \xEF\xBF\xBD\xEF\xBF\xBD end\""},
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnalyticsLog::jsonString(c.text), c.json) << c.text;
    }
}

TEST(AnalyticsLogTest, UnwritableFileIsReportedNotThrown) {
    TemporaryFolder folder;
    // A regular file stands where the log needs a folder, so neither creating the folder nor
    // opening the log can succeed.
    brookvane::testing::writeFile(folder.path("file"), "x");
    AnalyticsLog log(folder.path("file/analytics.jsonl"));
    EXPECT_FALSE(log.append("s", "c", "a", "l", 1));
}

}  // namespace
