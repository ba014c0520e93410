/*
 * Keeps key/value settings in memory and mirrors them to a text file. Construction loads the file
 * through parse(), which accepts it whole or not at all; a rejected file is renamed and the map
 * stays empty. The typed setters turn their value into text and share set(), which rewrites the
 * complete file through save(), while the typed getters parse that text on each read. A failed
 * write leaves dirty_ set, so the next set, delete that removes a key, or flush() tries again.
 */
#include "engine/platform/SettingsStore.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

SettingsStore* gSettingsStore = nullptr;

constexpr const char* kFileName = "settings.txt";
constexpr const char* kFooter = "# end";

// Keeps each entry on one line with one unescaped '=' ending the key. Key "a=b" with value "c=d"
// becomes "a\=b=c=d"; only keys need '=' escaped, because the value runs to the end of the line.
std::string escape(const std::string& text, bool isKey) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '=':
                out += isKey ? "\\=" : "=";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Reads escaped text from `line` at `pos` up to an unescaped '=' (keys) or the end; nullopt on a bad escape.
std::optional<std::string> unescape(const std::string& line, size_t& pos, bool isKey) {
    std::string out;
    while (pos < line.size()) {
        char c = line[pos];
        // Stops on the separator without consuming it, so pos tells parse() where the key ended.
        if (c == '=' && isKey) {
            return out;
        }
        if (c == '\\') {
            if (pos + 1 >= line.size()) {
                return std::nullopt;
            }
            char e = line[pos + 1];
            if (e == '\\') {
                out += '\\';
            } else if (e == 'n') {
                out += '\n';
            } else if (e == 'r') {
                out += '\r';
            } else if (e == '=') {
                out += '=';
            } else {
                return std::nullopt;
            }
            pos += 2;
            continue;
        }
        out += c;
        ++pos;
    }
    // A key that reaches the end of the line had no separator, so the line is not an entry.
    if (isKey) {
        return std::nullopt;
    }
    return out;
}

// The entries of a settings file, or nullopt when the text is not one (damaged or cut short).
std::optional<std::map<std::string, std::string>> parse(const std::string& text, const std::string& header) {
    std::map<std::string, std::string> values;
    size_t start = 0;
    bool headerSeen = false, footer = false;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // save() ends every line with a line break, so a last line without one means the text was
        // cut short.
        if (end == std::string::npos) {
            return std::nullopt;
        }
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!headerSeen) {
            // The header must match exactly, including the app name. A file written under another
            // name is treated as damaged.
            if (line != header) {
                return std::nullopt;
            }
            headerSeen = true;
            continue;
        }
        if (footer) {
            return std::nullopt;
        }
        if (line == kFooter) {
            footer = true;
            continue;
        }
        size_t pos = 0;
        std::optional<std::string> key = unescape(line, pos, true);
        if (!key || key->empty()) {
            return std::nullopt;
        }
        // Steps over the '=' at which the key stopped. For "a\=b=c=d" the key is "a=b", pos moves
        // from 4 to 5, and the value is "c=d".
        ++pos;
        std::optional<std::string> value = unescape(line, pos, false);
        if (!value) {
            return std::nullopt;
        }
        // If a key appears twice, the later line wins.
        values[*key] = *value;
    }
    // Empty text also ends here, since the loop never ran and no header was seen. A missing footer
    // means entries may have been lost from the end.
    if (!headerSeen || !footer) {
        return std::nullopt;
    }
    return values;
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The result is 8 digits, a hyphen and 6 digits: 15 characters plus the terminator, well
    // within the buffer.
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

}  // namespace

SettingsStore* SettingsStore::getInstance() {
    if (!gSettingsStore) {
        gSettingsStore = new SettingsStore();
    }
    return gSettingsStore;
}

void SettingsStore::resetInstance() {
    // Retries a write that failed earlier, as the values exist only in memory until a write
    // succeeds. The result is not checked, and the store is deleted either way.
    if (gSettingsStore) {
        gSettingsStore->flush();
    }
    delete gSettingsStore;
    gSettingsStore = nullptr;
}

// Path and header are fixed here, so the app name and writable folder must be set before the first
// getInstance(). Both must be ready before load() uses them.
SettingsStore::SettingsStore()
    : path_(FileUtils::getInstance()->getWritablePath() + kFileName),
      header_("# " + FileUtils::getInstance()->getAppName() + " settings 1") {
    load();
}

void SettingsStore::load() {
    FileUtils* files = FileUtils::getInstance();
    // No file yet is the normal first run: the store starts empty and nothing is logged.
    if (!files->isFileExist(path_)) {
        return;
    }
    std::string text = files->getStringFromFile(path_);
    if (std::optional<std::map<std::string, std::string>> values = parse(text, header_)) {
        values_ = std::move(*values);
        return;
    }
    std::string aside = path_ + ".damaged-" + timestamp();
    // renameFile() replaces an existing target, so a free name is sought first to keep earlier
    // damaged copies. If the plain name is taken, the next tries end in "-2", then "-3".
    for (int n = 2; files->isFileExist(aside); ++n) {
        aside = path_ + ".damaged-" + timestamp() + "-" + std::to_string(n);
    }
    if (files->renameFile(path_, aside)) {
        log("SettingsStore: %s is damaged; moved it to %s and started with empty settings", path_.c_str(),
            aside.c_str());
    } else {
        log("SettingsStore: %s is damaged and could not be moved aside; starting with empty settings",
            path_.c_str());
    }
}

bool SettingsStore::save() {
    std::string text = header_ + "\n";
    for (const auto& [key, value] : values_) {
        text += escape(key, true) + "=" + escape(value, false) + "\n";
    }
    text += std::string(kFooter) + "\n";
    // On failure the new values stay in values_ and dirty_ records that the file is behind them.
    dirty_ = !FileUtils::getInstance()->writeStringToFile(text, path_);
    return !dirty_;
}

bool SettingsStore::flush() {
    return dirty_ ? save() : true;
}

void SettingsStore::set(const std::string& key, std::string value) {
    if (key.empty()) {
        log("SettingsStore: an empty key is not stored");
        return;
    }
    auto it = values_.find(key);
    // Setting an unchanged value costs no write, unless an earlier write failed; then it serves as
    // another attempt.
    if (it != values_.end() && it->second == value && !dirty_) {
        return;
    }
    values_[key] = std::move(value);
    save();
}

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    // An empty value must be caught here: strtol would return 0 with end at the terminator, which
    // would pass the checks below.
    if (it == values_.end() || it->second.empty()) {
        return defaultValue;
    }
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(it->second.c_str(), &end, 10);
    // The whole text must be a number that fits an int. "12x" leaves end at 'x'; "3000000000" fits
    // a 64-bit long but exceeds INT_MAX; both give the default.
    if (errno != 0 || *end != '\0' || value < INT_MIN || value > INT_MAX) {
        return defaultValue;
    }
    return static_cast<int>(value);
}

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return defaultValue;
    }
    if (it->second == "true") {
        return true;
    }
    if (it->second == "false") {
        return false;
    }
    // The match is exact, so "1" or "TRUE" also yields the default.
    return defaultValue;
}

void SettingsStore::setStringForKey(const std::string& key, const std::string& value) {
    set(key, value);
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) {
    set(key, std::to_string(value));
}

void SettingsStore::setBoolForKey(const std::string& key, bool value) {
    set(key, value ? "true" : "false");
}

void SettingsStore::deleteValueForKey(const std::string& key) {
    if (values_.erase(key) > 0) {
        save();
    }
}

}  // namespace engine
