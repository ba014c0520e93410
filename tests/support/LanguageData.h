#pragma once

#include <map>
#include <string>

#include "game/shell/Lang.h"

namespace test_support {

/// The bytes of a language file (the two records: all texts, then one character per text whose code is the
/// text's length in characters) holding `strings` by number; every other number is empty. For tests that
/// load texts with Lang::loadFromData.
inline std::string languageData(const std::map<int, std::string>& strings) {
    auto appendUtf8 = [](std::string& out, unsigned code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    };
    auto characters = [](const std::string& utf8) {
        unsigned count = 0;
        for (unsigned char byte : utf8) {
            count += (byte & 0xC0) != 0x80;
        }
        return count;
    };
    std::string text;
    std::string lengths;
    for (int i = 0; i < Lang::kStringCount; ++i) {
        auto found = strings.find(i);
        const std::string s = found != strings.end() ? found->second : std::string();
        text += s;
        appendUtf8(lengths, characters(s));
    }
    auto record = [](const std::string& bytes) {
        std::string out;
        out += static_cast<char>((bytes.size() >> 8) & 0xFF);
        out += static_cast<char>(bytes.size() & 0xFF);
        return out + bytes;
    };
    return record(text) + record(lengths);
}

}  // namespace test_support
