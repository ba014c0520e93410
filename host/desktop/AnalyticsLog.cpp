/*
 * Turns each analytics event into one line of JSON and adds it to the end of a file. append builds
 * the whole line in memory, passing its texts through jsonString so that quotes, control
 * characters and broken UTF-8 cannot spoil it, then opens, writes and closes the file within the
 * same call. No handle is kept between events, so the path is the only state.
 */
#include "host/desktop/AnalyticsLog.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "engine/base/Log.h"

namespace host::desktop {

AnalyticsLog::AnalyticsLog(std::string path) : path_(std::move(path)) {}

std::string AnalyticsLog::jsonString(const std::string& text) {
    std::string out = "\"";
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c == '"' || c == '\\') {
                out += '\\';
                out += static_cast<char>(c);
            } else if (c == '\n') {
                out += "\\n";
            } else if (c < 0x20 || c == 0x7F) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        // A well-formed multi-byte sequence is copied; anything else becomes U+FFFD so the line stays valid.
        const int extra = c >= 0xC2 && c < 0xE0   ? 1
                          : c >= 0xE0 && c < 0xF0 ? 2
                          : c >= 0xF0 && c < 0xF5 ? 3
                                                  : 0;
        // A byte that cannot start a sequence, such as a stray 0x80, has extra 0 and is replaced
        // below.
        bool valid = extra > 0;
        for (int k = 1; valid && k <= extra; ++k) {
            // The length is tested first, so a text cut off inside a character is invalid and not
            // read past its end.
            valid = i + k < text.size() && (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        }
        if (valid && extra == 2) {
            const auto second = static_cast<unsigned char>(text[i + 1]);
            // Continuation bytes alone are not enough: E0 80 80 is an overlong form and ED A0 80 a
            // surrogate half.
            valid = !(c == 0xE0 && second < 0xA0) && !(c == 0xED && second >= 0xA0);
        } else if (valid && extra == 3) {
            const auto second = static_cast<unsigned char>(text[i + 1]);
            // Likewise F0 80 80 80 is overlong, and F4 90 80 80 lies above U+10FFFF.
            valid = !(c == 0xF0 && second < 0x90) && !(c == 0xF4 && second >= 0x90);
        }
        if (valid) {
            out.append(text, i, static_cast<size_t>(extra) + 1);
            i += static_cast<size_t>(extra) + 1;
        } else {
            out += "\xEF\xBF\xBD";
            // Only one byte is skipped, so readable text after a broken byte survives: E2 41 gives
            // U+FFFD and then "A".
            ++i;
        }
    }
    return out + "\"";
}

bool AnalyticsLog::append(const std::string& screen, const std::string& category, const std::string& action,
                          const std::string& label, int value) const {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    const std::string line = "{\"time\":\"" + std::string(stamp) + "\",\"screen\":" + jsonString(screen) +
                             ",\"category\":" + jsonString(category) + ",\"action\":" + jsonString(action) +
                             ",\"label\":" + jsonString(label) + ",\"value\":" + std::to_string(value) +
                             "}\n";

    std::error_code error;
    const auto folder = std::filesystem::path(path_).parent_path();
    if (!folder.empty()) {
        // The error is not examined here, because a folder that is still missing makes fopen fail
        // below.
        std::filesystem::create_directories(folder, error);
    }
    std::FILE* file = std::fopen(path_.c_str(), "ab");
    if (file == nullptr) {
        engine::log("AnalyticsLog: cannot open %s", path_.c_str());
        return false;
    }
    // One write per line, so a line is never split between two events.
    const bool written = std::fwrite(line.data(), 1, line.size(), file) == line.size();
    // fclose flushes the buffered line, so a full disk may show up only here; it runs even after a
    // short write, so the file is not left open.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        engine::log("AnalyticsLog: cannot write %s", path_.c_str());
        return false;
    }
    return true;
}

}  // namespace host::desktop
