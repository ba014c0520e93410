/*
 * Works out the player's language and opens web addresses in the desktop's browser. Locale names
 * from the environment and the text of a language option are narrowed to the same table of codes,
 * and an override skips the environment altogether. To open an address, openURL checks it, forks
 * twice and runs xdg-open in the grandchild, then waits on a pipe to learn whether that program
 * started, not for it to finish.
 */
#include "engine/device/Device.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/base/Log.h"

namespace engine {

namespace {

struct LanguageName {
    const char* iso;
    LanguageType language;
};

// ISO 639-1 codes; Norwegian has three (the macrolanguage, Bokmål and Nynorsk).
constexpr LanguageName kLanguages[] = {
    {"en", LanguageType::ENGLISH},    {"zh", LanguageType::CHINESE},   {"fr", LanguageType::FRENCH},
    {"it", LanguageType::ITALIAN},    {"de", LanguageType::GERMAN},    {"es", LanguageType::SPANISH},
    {"nl", LanguageType::DUTCH},      {"ru", LanguageType::RUSSIAN},   {"ko", LanguageType::KOREAN},
    {"ja", LanguageType::JAPANESE},   {"hu", LanguageType::HUNGARIAN}, {"pt", LanguageType::PORTUGUESE},
    {"ar", LanguageType::ARABIC},     {"no", LanguageType::NORWEGIAN}, {"nb", LanguageType::NORWEGIAN},
    {"nn", LanguageType::NORWEGIAN},  {"pl", LanguageType::POLISH},    {"tr", LanguageType::TURKISH},
    {"uk", LanguageType::UKRAINIAN},  {"ro", LanguageType::ROMANIAN},  {"bg", LanguageType::BULGARIAN},
    {"be", LanguageType::BELARUSIAN},
};

// The upper bound for numeric codes; it holds as long as BELARUSIAN stays the last value and the
// codes have no gaps.
constexpr int kLastLanguageCode = static_cast<int>(LanguageType::BELARUSIAN);

std::string_view env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

}  // namespace

std::optional<LanguageType> Device::override_;

std::optional<LanguageType> Device::languageFromLocale(std::string_view locale) {
    // "pt_BR.UTF-8" is cut to "pt", and a name without a separator is taken whole. The length
    // check then turns away "C" and "POSIX".
    const std::string_view language = locale.substr(0, locale.find_first_of("_-.@"));
    if (language.size() < 2 || language.size() > 3) {
        return std::nullopt;
    }
    std::string lower;
    for (char c : language) {
        lower.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
    }
    for (const LanguageName& entry : kLanguages) {
        if (lower == entry.iso) {
            return entry.language;
        }
    }
    return std::nullopt;
}

std::optional<LanguageType> Device::parseLanguage(std::string_view text) {
    // Two digits at most keep atoi within range. "19" is accepted and "20" gives none at once,
    // while "007" goes on to the locale lookup and matches nothing there.
    if (!text.empty() && text.size() <= 2 && text.find_first_not_of("0123456789") == std::string_view::npos) {
        const int code = std::atoi(std::string(text).c_str());
        if (code <= kLastLanguageCode) {
            return static_cast<LanguageType>(code);
        }
        return std::nullopt;
    }
    return languageFromLocale(text);
}

LanguageType Device::getCurrentLanguage() {
    if (override_) {
        return *override_;
    }
    // LANGUAGE is a list of preferences ("pt_BR:pt:en"): the first one the game speaks wins.
    std::string_view preferences = env("LANGUAGE");
    while (!preferences.empty()) {
        const size_t colon = preferences.find(':');
        if (auto language = languageFromLocale(preferences.substr(0, colon))) {
            return *language;
        }
        // Without the npos case, colon + 1 would wrap to 0 and the last unknown entry would be
        // read again forever.
        preferences = colon == std::string_view::npos ? std::string_view() : preferences.substr(colon + 1);
    }
    // Otherwise the locale of messages decides, in the usual order of precedence.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string_view value = env(name);
        if (!value.empty()) {
            // The first variable that is set decides, even if its language is unknown: LC_ALL=C
            // gives English although LANG names Russian.
            return languageFromLocale(value).value_or(LanguageType::ENGLISH);
        }
    }
    return LanguageType::ENGLISH;
}

void Device::setLanguageOverride(LanguageType language) {
    override_ = language;
}

void Device::clearLanguageOverride() {
    override_.reset();
}

bool Device::isOpenableUrl(std::string_view url) {
    std::string lower;
    for (char c : url.substr(0, 8)) {
        lower.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
    }
    size_t rest = 0;
    if (lower.rfind("https://", 0) == 0) {
        rest = 8;
    } else if (lower.rfind("http://", 0) == 0) {
        rest = 7;
    } else {
        return false;
    }
    if (url.size() <= rest || url[rest] == '/') {
        return false;
    }
    for (char c : url) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and count as control
        // characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) {
            return false;
        }
    }
    return true;
}

bool Device::openURL(const std::string& url) {
    if (!isOpenableUrl(url)) {
        log("Device::openURL: refused to open a non-web address");
        return false;
    }
    // Everything the child needs is prepared before fork: between fork and exec only plain system calls.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    // Close-on-exec makes a successful exec shut the grandchild's write end, which the parent
    // reads as end of file.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        log("Device::openURL: cannot start the browser: %s", std::strerror(errno));
        return false;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(report[0]);
        ::close(report[1]);
        log("Device::openURL: cannot start the browser: %s", std::strerror(errno));
        return false;
    }
    if (child == 0) {
        // The intermediate child exits at once, so the browser is adopted by init and never a zombie of
        // the game, and lives on when the game ends.
        ::setsid();
        const pid_t grandchild = ::fork();
        // The child leaves through _exit, which skips the exit handlers and stdio buffers it
        // inherited from the game.
        if (grandchild != 0) {
            if (grandchild < 0) {
                const int error = errno;
                [[maybe_unused]] auto n = ::write(report[1], &error, sizeof error);
            }
            ::_exit(0);
        }
        const int devNull = ::open("/dev/null", O_RDONLY);
        if (devNull >= 0) {
            ::dup2(devNull, STDIN_FILENO);
        }
        ::execvp(argv[0], argv);
        const int error = errno;
        [[maybe_unused]] auto n = ::write(report[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(report[1]);
    // The parent's own write end is closed by now; otherwise the read below would never see end of
    // file. This wait reaps the intermediate child.
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The pipe closes without a word when exec succeeded; otherwise it carries the errno.
    int error = 0;
    ssize_t got;
    while ((got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    if (got > 0) {
        log("Device::openURL: cannot run xdg-open: %s", std::strerror(error));
        return false;
    }
    return true;
}

}  // namespace engine
