/*
 * Converts between a list of strings and the bytes of a language file. Encoding joins all strings
 * into one record and stores their lengths in a second; decoding cuts the joined text apart again
 * by those lengths. Both count characters, not bytes, so the two records must agree on what one
 * character is, and decodeRecord defines that for reading.
 */
#include "tools/langc/LangFile.h"

#include "tools/langc/Utf8.h"

namespace langc {

namespace {

// Writes the size high byte first: 300 bytes give the prefix 0x01 0x2C. The record must not exceed
// kMaxRecordBytes, since higher bits of the size would be dropped.
void appendRecord(std::string& bytes, const std::string& record) {
    bytes.push_back(static_cast<char>((record.size() >> 8) & 0xFF));
    bytes.push_back(static_cast<char>(record.size() & 0xFF));
    bytes += record;
}

// Reads one record starting at pos; false when the prefix or the body is cut short.
bool readRecord(const std::string& bytes, std::size_t& pos, std::size_t& begin, std::size_t& end) {
    if (pos + 2 > bytes.size()) {
        return false;
    }
    const std::size_t length =
        (static_cast<unsigned char>(bytes[pos]) << 8) | static_cast<unsigned char>(bytes[pos + 1]);
    begin = pos + 2;
    end = begin + length;
    if (end > bytes.size()) {
        return false;
    }
    pos = end;
    return true;
}

}  // namespace

bool LangFile::encode(const std::vector<std::u32string>& strings, std::string& bytes, std::string& error) {
    if (strings.size() > static_cast<std::size_t>(kStringCount)) {
        error = "more than " + std::to_string(kStringCount) + " strings";
        return false;
    }
    std::string text;
    std::u32string lengths;
    for (std::size_t i = 0; i < static_cast<std::size_t>(kStringCount); ++i) {
        const std::u32string empty;
        const std::u32string& s = i < strings.size() ? strings[i] : empty;
        for (char32_t cp : s) {
            // The decoder reads sequences of up to three bytes, which end at U+FFFF, and
            // surrogates are not characters in UTF-8.
            if (cp > 0xFFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
                error = "string " + std::to_string(i) + " has a character outside U+0000..U+FFFF";
                return false;
            }
        }
        text += Utf8::encode(s);
        // The length is stored as a character code: "é" adds two bytes to the text but the single
        // code 1 here. Strings that were not given add a 0, so there are always kStringCount
        // lengths.
        lengths.push_back(static_cast<char32_t>(s.size()));
    }
    const std::string lengthRecord = Utf8::encode(lengths);
    if (text.size() > kMaxRecordBytes) {
        error = "the strings need " + std::to_string(text.size()) + " bytes; a language file holds at most " +
                std::to_string(kMaxRecordBytes);
        return false;
    }
    bytes.clear();
    appendRecord(bytes, text);
    appendRecord(bytes, lengthRecord);
    return true;
}

// The range must lie inside bytes. The bytes E2 82 AC start with the value 2 and two bytes to
// follow, then grow to 0x82 and 0x20AC. In C3 41 the lead finds no continuation byte, so it
// becomes U+FFFD and 41 is read as its own character.
std::u32string LangFile::decodeRecord(const std::string& bytes, std::size_t begin, std::size_t end) {
    std::u32string out;
    std::size_t i = begin;
    auto continuation = [&](std::size_t at) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        return byte >= 0x80 && byte < 0xC0;
    };
    while (i < end) {
        const auto lead = static_cast<unsigned char>(bytes[i++]);
        if (lead >= 0x80 && lead < 0xC0) {
            continue;  // a stray continuation byte is not a character
        }
        // As the game reads it: the lead and every continuation byte after it make one character, which is
        // U+FFFD unless the lead announced exactly that many (a four-byte lead announces none it can read).
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : -1;
        char32_t cp = lead < 0x80 ? lead : lead < 0xE0 ? (lead & 0x1F) : (lead & 0x0F);
        int taken = 0;
        for (; i < end && continuation(i); ++i, ++taken) {
            // Surplus continuation bytes are consumed without changing the value, but they still
            // raise taken, so the comparison after the loop fails and the character becomes
            // U+FFFD.
            if (taken < extra) {
                cp = (cp << 6) | (static_cast<unsigned char>(bytes[i]) & 0x3F);
            }
        }
        out.push_back(taken == extra ? cp : U'\uFFFD');
    }
    return out;
}

LangFile::Contents LangFile::decode(const std::string& bytes) {
    Contents contents;
    contents.strings.assign(kStringCount, std::u32string());
    std::size_t pos = 0;
    std::size_t textBegin = 0, textEnd = 0, lengthsBegin = 0, lengthsEnd = 0;
    if (!readRecord(bytes, pos, textBegin, textEnd) || !readRecord(bytes, pos, lengthsBegin, lengthsEnd)) {
        return contents;
    }
    contents.recordsComplete = true;
    const std::u32string text = decodeRecord(bytes, textBegin, textEnd);
    const std::u32string lengths = decodeRecord(bytes, lengthsBegin, lengthsEnd);
    contents.lengthCount = static_cast<int>(lengths.size());
    std::size_t p = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(kStringCount) && i < lengths.size(); ++i) {
        const std::size_t n = lengths[i];
        // Stops once the text is used up, and also keeps substr from throwing on a start beyond
        // the end. For the text "abcd" and the lengths 3 and 2, the strings are "abc" and the
        // shortened "d"; p is then 5 and the rest stay empty.
        if (p >= text.size()) {
            break;
        }
        contents.strings[i] = text.substr(p, n);
        p += n;
    }
    return contents;
}

}  // namespace langc
