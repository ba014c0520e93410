#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The engine's language codes, as the game stores and compares them.
enum class LanguageType : int {
    ENGLISH = 0,
    CHINESE = 1,
    FRENCH = 2,
    ITALIAN = 3,
    GERMAN = 4,
    SPANISH = 5,
    DUTCH = 6,
    RUSSIAN = 7,
    KOREAN = 8,
    JAPANESE = 9,
    HUNGARIAN = 10,
    PORTUGUESE = 11,
    ARABIC = 12,
    NORWEGIAN = 13,
    POLISH = 14,
    TURKISH = 15,
    UKRAINIAN = 16,
    ROMANIAN = 17,
    BULGARIAN = 18,
    BELARUSIAN = 19,
};

/// What the game asks of the device it runs on: the player's language and the web browser. Main thread.
class Device {
  public:
    /// The player's language: the override when one is set, else the first of LANGUAGE (its first entry),
    /// LC_ALL, LC_MESSAGES and LANG that is set and not "C"/"POSIX"; English when none names a known one.
    static LanguageType getCurrentLanguage();
    /// The same as an int code (0 English ... 19 Belarusian).
    static int getCurrentLanguageCode() { return static_cast<int>(getCurrentLanguage()); }
    /// Makes getCurrentLanguage answer `language` whatever the environment says (the --language option).
    static void setLanguageOverride(LanguageType language);
    static void clearLanguageOverride();

    /// The language of a locale name ("ru_RU.UTF-8", "pt-BR", "zh_CN@pinyin", "de"), or none when the
    /// name is empty, "C"/"POSIX" or a language the game does not know.
    static std::optional<LanguageType> languageFromLocale(std::string_view locale);
    /// Reads a language option: a code "0".."19" or a locale name as above; none when it is neither.
    static std::optional<LanguageType> parseLanguage(std::string_view text);

    /// True when `url` is an absolute http or https address without spaces or control characters.
    static bool isOpenableUrl(std::string_view url);
    /// Opens `url` in the player's browser with xdg-open (run directly, no shell, detached). Only http and
    /// https addresses are opened; false when the address is refused or xdg-open cannot be started.
    static bool openURL(const std::string& url);

  private:
    static std::optional<LanguageType> override_;
};

}  // namespace engine
