/*
 * Tests which addresses UrlOpener accepts and how it hands them to a launcher program. A small
 * shell script stands in for the launcher and writes each argument to a record file, which the
 * tests then read. The launcher may still be running when open() returns, so a test polls for the
 * expected lines, or waits a moment when nothing should appear.
 */
#include "host/desktop/UrlOpener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "HostTestFolder.h"

namespace brookvane::testing {

/// A launcher script that appends each argument it gets, one per line, to `record`; its path.
std::string makeRecordingLauncher(const TemporaryFolder& folder, const std::string& record) {
    const std::string script = folder.path("launcher.sh");
    // The quoted "$@" keeps an argument with spaces in one piece, so an address split in two would
    // show up as two lines.
    writeFile(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + record + "'; done\n");
    // The script needs the execute bit to be started as a program.
    chmod(script.c_str(), 0755);
    return script;
}

/// Waits up to two seconds for `path` to hold `lines` lines; its text.
std::string waitForLines(const std::string& path, size_t lines) {
    std::string text;
    for (int i = 0; i < 200; ++i) {
        text = readFile(path);
        // Counting line ends rather than text means a half-written last line does not end the
        // wait.
        if (static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) >= lines) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // After 200 tries of 10 ms the text so far is returned, and the caller's comparison reports
    // the difference.
    return text;
}

}  // namespace brookvane::testing

namespace {

using brookvane::testing::readFile;
using brookvane::testing::TemporaryFolder;
using host::desktop::UrlOpener;

TEST(UrlOpenerTest, OnlyWebAndFileAddressesAreAccepted) {
    struct Case {
        std::string url;
        bool safe;
    };
    // Schemes match in lower case only, and a line break refuses an otherwise accepted address.
    const std::vector<Case> cases = {
        {"https://example.org/privacy", true},
        {"http://example.org/a?b=c&d=e;f", true},
        {"file:///tmp/page.txt", true},
        {"--help", false},
        {"-e https://example.org", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"https://example.org/\nrm -rf", false},
        {"", false},
        {"HTTPS://EXAMPLE.ORG", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UrlOpener::isSafeUrl(c.url), c.safe) << c.url;
    }
}

TEST(UrlOpenerTest, LauncherGetsTheAddressAsOneArgumentWithoutAShell) {
    TemporaryFolder folder;
    const std::string record = folder.path("opened.txt");
    UrlOpener opener({brookvane::testing::makeRecordingLauncher(folder, record)});
    // A shell would split this at the space and run the touch command; the record and the absent
    // file show that neither happened.
    const std::string url = "https://example.org/a b?x=$(touch " + folder.path("pwned") + ")&y=`id`";
    ASSERT_TRUE(opener.open(url));
    EXPECT_EQ(brookvane::testing::waitForLines(record, 1), url + "\n");
    EXPECT_FALSE(std::filesystem::exists(folder.path("pwned")));
}

TEST(UrlOpenerTest, RefusedAddressesAndMissingLaunchersOpenNothing) {
    TemporaryFolder folder;
    const std::string record = folder.path("opened.txt");
    UrlOpener opener({brookvane::testing::makeRecordingLauncher(folder, record)});
    EXPECT_FALSE(opener.open("--version"));
    EXPECT_FALSE(UrlOpener(std::vector<std::string>{}).open("https://example.org"));
    EXPECT_FALSE(UrlOpener({folder.path("no-such-launcher")}).open("https://example.org"));
    // Gives a launcher started by mistake time to write before the record is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(readFile(record), "");
}

}  // namespace
