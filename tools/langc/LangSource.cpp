/*
 * Reads the numbered source of one language into a table of strings indexed by number. Each line
 * passes its checks in turn: number, range, duplicate, UTF-8, storable characters and escapes, and
 * the first that fails gives the line's only error. Checks on the whole source follow, first for
 * missing strings and then for the total size, so that an accepted source has a text that fits
 * into one record of a language file.
 */
#include "tools/langc/LangSource.h"

#include <cstdio>

#include "tools/langc/LangFile.h"
#include "tools/langc/Utf8.h"

namespace langc {

namespace {

std::string hex(char32_t cp) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(cp));
    return buffer;
}

// Turns the escapes of a source line into the characters they stand for; false on an unknown escape.
bool unescape(const std::u32string& raw, std::u32string& out, std::string& error) {
    out.clear();
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != U'\\') {
            out.push_back(raw[i]);
            continue;
        }
        if (i + 1 >= raw.size()) {
            error = "a backslash ends the line (write \\\\ for a backslash)";
            return false;
        }
        const char32_t next = raw[++i];
        if (next == U'n') {
            out.push_back(U'\n');
        } else if (next == U't') {
            out.push_back(U'\t');
        } else if (next == U'\\') {
            out.push_back(U'\\');
        } else if (next == U's') {
            out.push_back(U' ');
        } else {
            error = "unknown escape \\" + Utf8::encode(std::u32string(1, next));
            return false;
        }
    }
    return true;
}

}  // namespace

bool LangSource::parse(std::string_view source, std::vector<std::u32string>& strings,
                       std::vector<Error>& errors) {
    errors.clear();
    strings.assign(kStringCount, std::u32string());
    // Holds the line each number was found on. Lines count from 1, so 0 means not seen, which
    // serves both the duplicate check and the search for missing strings.
    std::vector<int> lineOf(kStringCount, 0);
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < source.size()) {
        std::size_t end = source.find('\n', start);
        if (end == std::string_view::npos) {
            end = source.size();
        }
        std::string_view line = source.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        std::size_t digits = 0;
        while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') {
            ++digits;
        }
        // Six digits at most keep stoi from overflowing, and leading zeros are accepted, so 000012
        // is string 12. A line may end right after the number, but anything else there must be a
        // tab.
        if (digits == 0 || digits > 6 || (digits < line.size() && line[digits] != '\t')) {
            errors.push_back({lineNumber, "expected a string number, a tab and the text"});
            continue;
        }
        const int number = std::stoi(std::string(line.substr(0, digits)));
        if (number >= kStringCount) {
            errors.push_back({lineNumber, "string number " + std::to_string(number) + " is out of range 0.." +
                                              std::to_string(kStringCount - 1)});
            continue;
        }
        if (lineOf[number] != 0) {
            errors.push_back({lineNumber, "string " + std::to_string(number) +
                                              " appears twice (first on line " +
                                              std::to_string(lineOf[number]) + ")"});
            continue;
        }
        // Set before the text is checked, so a line with bad text is not reported a second time as
        // a missing string.
        lineOf[number] = lineNumber;
        const std::string_view text = digits < line.size() ? line.substr(digits + 1) : std::string_view();
        std::u32string raw;
        std::size_t bad = 0;
        if (!Utf8::decode(text, raw, bad)) {
            errors.push_back({lineNumber, "the text is not valid UTF-8 (byte " +
                                              std::to_string(digits + 2 + bad) + " of the line)"});
            continue;
        }
        bool representable = true;
        // Checking before the escapes are resolved is enough, because they only produce a line
        // break, a tab, a backslash or a space.
        for (char32_t cp : raw) {
            if (cp > 0xFFFF) {
                errors.push_back(
                    {lineNumber,
                     "character " + hex(cp) + " is above U+FFFF and cannot be stored in a language file"});
                representable = false;
                break;
            }
            if (cp == 0) {
                errors.push_back({lineNumber, "the text contains a NUL character"});
                representable = false;
                break;
            }
        }
        std::string escapeError;
        if (representable && !unescape(raw, strings[number], escapeError)) {
            errors.push_back({lineNumber, escapeError});
        }
    }
    for (int i = 0; i < kRequiredStrings; ++i) {
        if (lineOf[i] == 0) {
            errors.push_back({0, "string " + std::to_string(i) + " is missing"});
        }
    }
    // The size only means something when every string was read in full, so it is skipped after any
    // other error.
    if (errors.empty()) {
        // Record 1 holds every string in number order, so name the string that makes it overflow.
        std::size_t bytes = 0;
        for (int i = 0; i < kStringCount; ++i) {
            // Counts the bytes after the escapes are resolved: \n takes two bytes in the source
            // but one in the file. An absent optional string adds nothing and cannot cross the
            // limit, so the string named here always has a line.
            bytes += Utf8::encode(strings[i]).size();
            if (bytes > kMaxRecordBytes) {
                errors.push_back({lineOf[i], "string " + std::to_string(i) +
                                                 " makes the text too long: a language file holds at most " +
                                                 std::to_string(kMaxRecordBytes) + " bytes of text"});
                break;
            }
        }
    }
    return errors.empty();
}

}  // namespace langc
