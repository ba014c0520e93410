/*
 * Cuts one language file into its strings and keeps them for the whole process. A file holds two
 * records: the text of all strings run together, and a list in which each character's code is the
 * length of one string. Loading first puts an empty table in place, then decodes both records,
 * cuts the text by the lengths and encodes every piece as UTF-8, so that reading a string is only
 * a lookup. A failed load therefore leaves empty strings, never the previous language.
 */
#include "game/shell/Lang.h"

#include <array>
#include <cstdint>
#include <optional>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "game/shell/Helpers.h"

struct Lang::Table {
    std::array<std::wstring, kStringCount> strings;
    // The same strings in UTF-8, kept beside the wide ones so that every caller gets a lasting reference.
    std::array<std::string, kStringCount> utf8;
};

std::unique_ptr<Lang> Lang::instance_;

namespace {

// Returned by reference for a bad index or without a table, so they need static storage.
const std::wstring kEmpty;
const std::string kEmptyUtf8;

// One record of a language file: a 16-bit big-endian byte count, then that many bytes.
std::optional<std::string_view> readRecord(std::string_view data, size_t& offset) {
    if (data.size() < offset + 2) {
        return std::nullopt;
    }
    // Bytes 01 2C announce 300 bytes. The record is a view into `data`, not a copy.
    const size_t length = (static_cast<uint8_t>(data[offset]) << 8) | static_cast<uint8_t>(data[offset + 1]);
    offset += 2;
    if (data.size() < offset + length) {
        return std::nullopt;
    }
    std::string_view record = data.substr(offset, length);
    offset += length;
    return record;
}

bool isContinuation(uint8_t byte) {
    return byte >= 0x80 && byte < 0xC0;
}

// Language files hold sequences of one to three bytes. Every byte that is not a continuation byte starts a
// character, so a broken or four-byte sequence still counts as one character (U+FFFD) and the lengths of
// the following strings stay aligned.
std::wstring decodeUtf8(std::string_view bytes) {
    std::wstring text;
    text.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        const uint8_t lead = static_cast<uint8_t>(bytes[i++]);
        // Only stray bytes at the very start get here, since the loop below takes those behind a
        // lead byte.
        if (isContinuation(lead)) {
            continue;
        }
        int extra = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            code = lead;
        } else if (lead < 0xE0) {
            extra = 1;
            code = lead & 0x1F;
        } else if (lead < 0xF0) {
            extra = 2;
            code = lead & 0x0F;
        } else {
            // Matches no count of continuation bytes, so a lead from 0xF0 up ends as U+FFFD.
            extra = -1;
        }
        int taken = 0;
        // Surplus continuation bytes are taken too but not added to the code: C3 A9 gives U+00E9,
        // C3 A9 A9 gives one U+FFFD.
        while (i < bytes.size() && isContinuation(static_cast<uint8_t>(bytes[i]))) {
            if (taken < extra) {
                code = (code << 6) | (static_cast<uint8_t>(bytes[i]) & 0x3F);
            }
            ++taken;
            ++i;
        }
        if (extra < 0 || taken != extra) {
            code = 0xFFFD;
        }
        text.push_back(static_cast<wchar_t>(code));
    }
    return text;
}

}  // namespace

Lang::Lang() : table_(std::make_unique<Table>()) {}

// Defined here because the unique_ptr needs the complete Table to delete it.
Lang::~Lang() = default;

void Lang::load(const char* path) {
    const char* name = path != nullptr ? path : "";
    const std::string data =
        *name != 0 ? engine::FileUtils::getInstance()->getStringFromFile(name) : std::string();
    if (data.empty()) {
        destroy();
        instance_.reset(new Lang());
        engine::log(" openfile:%s NOT FOUND", name);
        return;
    }
    loadFromData(data);
}

void Lang::loadFromData(std::string_view data) {
    destroy();
    instance_.reset(new Lang());

    size_t offset = 0;
    const auto text = readRecord(data, offset);
    const auto lengths = text ? readRecord(data, offset) : std::nullopt;
    if (!text || !lengths) {
        return;
    }
    const std::wstring characters = decodeUtf8(*text);
    const std::wstring lengthTable = decodeUtf8(*lengths);
    if (lengthTable.size() != kStringCount) {
        engine::log("Lang::load  Wrong string count:=%d [%d]\n", static_cast<int>(lengthTable.size()),
                    kStringCount);
    }

    auto& strings = instance_->table_->strings;
    size_t position = 0;
    // Lengths 3, 0, 5 give characters 0 to 2, an empty string and characters 3 to 7. A short
    // length table leaves the remaining strings empty; extra entries are ignored.
    for (size_t i = 0; i < strings.size() && i < lengthTable.size(); ++i) {
        const size_t length = static_cast<uint32_t>(lengthTable[i]);
        // substr throws when the start lies past the end, but shortens a length that runs over it.
        if (position < characters.size()) {
            strings[i] = characters.substr(position, length);
        }
        position += length;
    }
    for (size_t i = 0; i < strings.size(); ++i) {
        instance_->table_->utf8[i] = utf8encode(strings[i]);
    }
}

const std::wstring& Lang::getStrWide(int index) {
    if (!instance_ || index < 0 || index >= kStringCount) {
        return kEmpty;
    }
    return instance_->table_->strings[static_cast<size_t>(index)];
}

const std::string& Lang::getStrUtf8(int index) {
    if (!instance_ || index < 0 || index >= kStringCount) {
        return kEmptyUtf8;
    }
    return instance_->table_->utf8[static_cast<size_t>(index)];
}

std::string Lang::utf8encode(const std::wstring& text) {
    return UTF16to8(text.c_str());
}

void Lang::destroy() {
    instance_.reset();
}
