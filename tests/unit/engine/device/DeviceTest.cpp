/*
 * Checks how the device layer picks the language from locale names, environment variables and an
 * override, and which addresses it hands to the browser. Both depend on process-wide state, so the
 * fixture saves the locale variables and PATH, starts each test with the locale variables unset,
 * and restores everything afterwards. The browser tests point PATH at a folder with a script named
 * xdg-open, which records its arguments in a file that the test waits for.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "engine/device/Device.h"

namespace fs = std::filesystem;
using engine::Device;
using engine::LanguageType;

namespace {

// The order matters: the precedence test fills these variables by index from its own list of
// values.
const char* const kLocaleVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

class DeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : kLocaleVariables) {
            if (const char* value = std::getenv(name)) {
                // Copied into strings, because the pointer from getenv may not stay valid once the
                // variable is unset.
                saved_.emplace_back(name, value);
            }
            ::unsetenv(name);
        }
        if (const char* path = std::getenv("PATH")) {
            path_ = path;
        }
    }
    void TearDown() override {
        // The override is static and would otherwise carry over into the next test.
        Device::clearLanguageOverride();
        // Unset first and then restored from saved_, so a variable that a test set but that was
        // absent at the start does not stay behind.
        for (const char* name : kLocaleVariables) {
            ::unsetenv(name);
        }
        for (const auto& [name, value] : saved_) {
            ::setenv(name.c_str(), value.c_str(), 1);
        }
        ::setenv("PATH", path_.c_str(), 1);
        // Empty unless fakeBrowser() ran, so the other tests delete nothing.
        if (!dir_.empty()) {
            fs::remove_all(dir_);
        }
    }

    // A folder with a stand-in xdg-open that writes its arguments, one per line, to "opened".
    fs::path fakeBrowser() {
        // The process id keeps test programs running at the same time out of each other's folder.
        dir_ = fs::temp_directory_path() / ("brookvane-device-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        const fs::path script = dir_ / "xdg-open";
        // The script writes to opened.tmp and then renames it, so whoever waits for "opened" never
        // reads half a file. mv needs its full path because PATH will hold nothing but this
        // folder.
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                              << (dir_ / "opened.tmp").string() << "\"\n/bin/mv \""
                              << (dir_ / "opened.tmp").string() << "\" \"" << (dir_ / "opened").string()
                              << "\"\n";
        // Without the execute permission the script could not be started as a program.
        fs::permissions(script, fs::perms::owner_all);
        ::setenv("PATH", dir_.c_str(), 1);
        return dir_ / "opened";
    }

    static std::optional<std::string> waitForFile(const fs::path& path) {
        // The script runs in a process of its own, so the file is polled for: 500 waits of 10 ms,
        // about 5 s at most, then nullopt.
        for (int i = 0; i < 500 && !fs::exists(path); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!fs::exists(path)) {
            return std::nullopt;
        }
        std::stringstream text;
        text << std::ifstream(path).rdbuf();
        return text.str();
    }

    std::vector<std::pair<std::string, std::string>> saved_;
    std::string path_;
    fs::path dir_;
};

TEST_F(DeviceTest, LocaleNamesMapToTheGamesLanguageCodes) {
    struct Case {
        const char* locale;
        int code;  // -1: not a language of the game
    };
    // Only the language part decides; region, charset and modifier are ignored. '_' and '-' both
    // separate, and case doesn't matter (RU_ru). It must match as a whole: "english" is not "en".
    // The three Norwegian names share code 13.
    const Case cases[] = {
        {"en_US.UTF-8", 0},  {"zh_CN.UTF-8", 1},  {"zh_TW", 1},  {"fr_FR", 2},
        {"it_IT", 3},        {"de_DE.UTF-8", 4},  {"es_ES", 5},  {"es-419", 5},
        {"nl_BE", 6},        {"ru_RU.KOI8-R", 7}, {"ko_KR", 8},  {"ja_JP.eucJP", 9},
        {"hu_HU", 10},       {"pt_BR.UTF-8", 11}, {"pt", 11},    {"ar_EG", 12},
        {"nb_NO", 13},       {"nn_NO", 13},       {"no", 13},    {"pl_PL", 14},
        {"tr_TR", 15},       {"uk_UA.UTF-8", 16}, {"ro_RO", 17}, {"bg_BG", 18},
        {"be_BY.UTF-8", 19}, {"sr_RS@latin", -1}, {"RU_ru", 7},  {"C", -1},
        {"POSIX", -1},       {"C.UTF-8", -1},     {"", -1},      {"english", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        const auto language = Device::languageFromLocale(c.locale);
        EXPECT_EQ(language ? static_cast<int>(*language) : -1, c.code);
    }
}

TEST_F(DeviceTest, TheEnvironmentIsReadInItsOrderOfPrecedence) {
    struct Case {
        const char* language;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        LanguageType expected;
    };
    // LANGUAGE is a list separated by colons: "sr:eo:es" skips two languages the game lacks and
    // takes es, while "sr" alone falls through to LANG. Among the other three, the first one set
    // decides, so LC_ALL=C gives English even with a Russian LANG. Empty values count as unset,
    // and English is the last resort.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, LanguageType::ENGLISH},
        {nullptr, nullptr, nullptr, "ru_RU.UTF-8", LanguageType::RUSSIAN},
        {nullptr, nullptr, "uk_UA.UTF-8", "ru_RU.UTF-8", LanguageType::UKRAINIAN},
        {nullptr, "be_BY.UTF-8", "uk_UA.UTF-8", "ru_RU.UTF-8", LanguageType::BELARUSIAN},
        {"pt_BR:pt:en", "be_BY.UTF-8", nullptr, "ru_RU.UTF-8", LanguageType::PORTUGUESE},
        {"sr:eo:es", nullptr, nullptr, "ru_RU.UTF-8", LanguageType::SPANISH},
        {"sr", nullptr, nullptr, "zh_CN.UTF-8", LanguageType::CHINESE},
        {nullptr, "C", nullptr, "ru_RU.UTF-8", LanguageType::ENGLISH},
        {nullptr, nullptr, nullptr, "sr_RS", LanguageType::ENGLISH},
        {"", "", "", "es_MX.UTF-8", LanguageType::SPANISH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.language ? c.language : "-") << " " << (c.lcAll ? c.lcAll : "-") << " "
                     << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-"));
        const char* values[] = {c.language, c.lcAll, c.lcMessages, c.lang};
        for (int i = 0; i < 4; ++i) {
            // A null entry unsets the variable, whereas "" sets it to an empty string; the table
            // covers both.
            values[i] ? ::setenv(kLocaleVariables[i], values[i], 1) : ::unsetenv(kLocaleVariables[i]);
        }
        EXPECT_EQ(Device::getCurrentLanguage(), c.expected);
        EXPECT_EQ(Device::getCurrentLanguageCode(), static_cast<int>(c.expected));
    }
}

TEST_F(DeviceTest, TheOverrideWinsUntilCleared) {
    ::setenv("LANG", "ru_RU.UTF-8", 1);
    Device::setLanguageOverride(LanguageType::CHINESE);
    EXPECT_EQ(Device::getCurrentLanguageCode(), 1);
    Device::clearLanguageOverride();
    // LANG was set all along, so clearing the override brings Russian, code 7, back.
    EXPECT_EQ(Device::getCurrentLanguageCode(), 7);
}

TEST_F(DeviceTest, LanguageOptionsTakeCodesOrLocaleNames) {
    EXPECT_EQ(Device::parseLanguage("0"), LanguageType::ENGLISH);
    EXPECT_EQ(Device::parseLanguage("19"), LanguageType::BELARUSIAN);
    EXPECT_EQ(Device::parseLanguage("11"), LanguageType::PORTUGUESE);
    EXPECT_EQ(Device::parseLanguage("ru"), LanguageType::RUSSIAN);
    EXPECT_EQ(Device::parseLanguage("es_ES.UTF-8"), LanguageType::SPANISH);
    // 20 is one past the last code, 19. "1x" must fail as a whole rather than be read as 1.
    for (const char* bad : {"20", "99", "-1", "", "klingon", "1x"}) {
        EXPECT_EQ(Device::parseLanguage(bad), std::nullopt) << bad;
    }
}

TEST_F(DeviceTest, OnlyWebAddressesAreOpenable) {
    for (const char* good :
         {"https://example.org/privacy", "http://example.org", "HTTPS://Example.org/a?b=c#d"}) {
        EXPECT_TRUE(Device::isOpenableUrl(good)) << good;
    }
    // Refused are other schemes, a missing host, blanks and line breaks, a missing scheme, and a
    // leading '-', which a program could take for an option.
    for (const char* bad :
         {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.org", "https://", "https:///path",
          "-https://example.org", "https://exa mple.org", "https://a\nb", "example.org", ""}) {
        EXPECT_FALSE(Device::isOpenableUrl(bad)) << bad;
    }
}

TEST_F(DeviceTest, OpenURLRunsTheBrowserWithTheAddressAsItIs) {
    const fs::path opened = fakeBrowser();
    // This file would appear only if a shell expanded the $(touch ...) part of the address. ${IFS}
    // stands in for the blank there, because an address with a real blank is refused.
    const fs::path planted = dir_ / "planted";
    const std::string url = "https://example.org/p?a=$(touch${IFS}" + planted.string() + ")&b=`id`;c|d";
    ASSERT_TRUE(Device::openURL(url));
    const auto got = waitForFile(opened);
    ASSERT_TRUE(got.has_value()) << "the browser was not started";
    // The script prints one line per argument, so an address split in two would show up as an
    // extra line.
    EXPECT_EQ(*got, url + "\n") << "one argument, unchanged";
    EXPECT_FALSE(fs::exists(planted)) << "no shell saw the address";
}

TEST_F(DeviceTest, OpenURLRefusesOtherAddressesAndReportsAMissingBrowser) {
    const fs::path opened = fakeBrowser();
    EXPECT_FALSE(Device::openURL("file:///etc/passwd"));
    // Nothing should happen, so there is no file to wait for; the pause gives a wrongly started
    // script time to leave its mark.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(fs::exists(opened)) << "a refused address starts nothing";

    ::setenv("PATH", (dir_ / "empty").c_str(), 1);
    // PATH now names a folder that doesn't exist, so xdg-open can't be found, and openURL has to
    // report that in its return value.
    EXPECT_FALSE(Device::openURL("https://example.org"));
}

}  // namespace
