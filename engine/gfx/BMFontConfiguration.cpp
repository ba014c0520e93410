/*
 * Reads text bitmap fonts line by line into page paths, glyphs and kerning amounts, and keeps the
 * parsed result per resolved path. getOrLoad looks in the cache, then reads the file and passes
 * its text through createWithText to parse. parse splits each line with fieldsOf and converts the
 * values with number and integer; the first bad value rejects the whole font. After parsing,
 * lookups are plain map searches.
 */
#include "engine/gfx/BMFontConfiguration.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/gfx/ResourceFiles.h"

namespace engine {

namespace {

// The map is built on the first call and shared by getOrLoad and purgeCache. It holds a reference
// to each font, so a font stays loaded until the cache is purged.
std::unordered_map<std::string, RefPtr<BMFontConfiguration>>& cache() {
    static std::unordered_map<std::string, RefPtr<BMFontConfiguration>> configurations;
    return configurations;
}

// The key=value pairs of one line ("char id=48 x=0 ..." or "page id=0 file=\"a b.png\"").
std::unordered_map<std::string, std::string> fieldsOf(const std::string& line, std::string& tag) {
    // For "char id=48 x=0" the tag becomes "char" and the fields id -> "48" and x -> "0". Each
    // round moves i past an '=', so the loop ends; a repeated key keeps its last value.
    std::unordered_map<std::string, std::string> fields;
    size_t i = 0;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
        ++i;
    }
    tag = line.substr(0, i);
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
        size_t eq = line.find('=', i);
        if (eq == std::string::npos) {
            break;
        }
        std::string key = line.substr(i, eq - i);
        i = eq + 1;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            size_t close = line.find('"', i + 1);
            // A quoted value may hold spaces, as file names do. Without a closing quote it takes
            // the rest of the line.
            value = line.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
            i = close == std::string::npos ? line.size() : close + 1;
        } else {
            // '\r' ends a value too, so the last number of a line with Windows line ends still
            // parses as an integer.
            size_t end = line.find_first_of(" \t\r", i);
            value = line.substr(i, end == std::string::npos ? std::string::npos : end - i);
            i = end == std::string::npos ? line.size() : end;
        }
        fields[key] = value;
    }
    return fields;
}

// Highest page id a font may use, and the highest code point.
constexpr long long kMaxPage = 255;
// This bound lets character ids be narrowed to 32-bit map keys without loss.
constexpr long long kMaxCodePoint = 0x10FFFF;

// A decimal number field (0 when absent); false when it is not a finite number.
bool number(const std::unordered_map<std::string, std::string>& fields, const char* key, float& out) {
    // The output is written before the lookup, so callers may pass an uninitialised variable.
    out = 0.f;
    auto it = fields.find(key);
    if (it == fields.end()) {
        return true;
    }
    out = std::strtof(it->second.c_str(), nullptr);
    // A value too large for a float, such as 1e99, comes back as infinity and is refused here.
    return std::isfinite(out);
}

// A whole-number field (0 when absent); false unless it is written as an integer within [low, high].
bool integer(const std::unordered_map<std::string, std::string>& fields, const char* key, long long low,
             long long high, long long& out) {
    out = 0;
    auto it = fields.find(key);
    if (it == fields.end()) {
        // An absent field counts as 0, which passes only if 0 itself lies in the range.
        return low <= 0 && 0 <= high;
    }
    const char* text = it->second.c_str();
    char* end = nullptr;
    // strtoll reports overflow through errno but does not clear it on success, so an old error
    // would otherwise reject a good number.
    errno = 0;
    out = std::strtoll(text, &end, 10);
    // The whole text must be used up: "48" passes, while "48x" stops at the x and an empty value
    // leaves end at text.
    return end != text && *end == '\0' && errno == 0 && out >= low && out <= high;
}

uint64_t pairKey(uint32_t first, uint32_t second) {
    // The first code goes in the high half, so the pair (65, 86) differs from (86, 65). Widening
    // before the shift matters, since shifting a 32-bit value by 32 is undefined.
    return (uint64_t(first) << 32) | second;
}

}  // namespace

RefPtr<BMFontConfiguration> BMFontConfiguration::getOrLoad(const std::string& fntFile) {
    // Keying by resolved path lets different names for the same file share one configuration.
    std::string key = resolveResourcePath(fntFile);
    if (auto it = cache().find(key); it != cache().end()) {
        return it->second;
    }
    std::vector<uint8_t> bytes;
    if (!readResourceFile(fntFile, bytes)) {
        log("BMFont: cannot read font '%s'", fntFile.c_str());
        return nullptr;
    }
    RefPtr<BMFontConfiguration> config =
        createWithText(std::string(bytes.begin(), bytes.end()), directoryOf(fntFile));
    if (!config) {
        log("BMFont: '%s' is not a text bitmap font", fntFile.c_str());
        return nullptr;
    }
    // Only a successful load is stored, so a font that failed is tried again at the next call.
    cache()[key] = config;
    return config;
}

RefPtr<BMFontConfiguration> BMFontConfiguration::createWithText(const std::string& text,
                                                                const std::string& folder) {
    RefPtr<BMFontConfiguration> config = createWithInit<BMFontConfiguration>();
    // init accepts everything; parse decides. When it fails, the partly filled object is released
    // on return.
    return config->parse(text, folder) ? config : nullptr;
}

void BMFontConfiguration::purgeCache() {
    // Drops the cache's references only; a configuration still held elsewhere lives on, and the
    // next getOrLoad parses a fresh one.
    cache().clear();
}

bool BMFontConfiguration::parse(const std::string& text, const std::string& folder) {
    std::istringstream in(text);
    std::string line, tag;
    int lineNumber = 0;
    // Captures by reference, so the message carries the line being read at that moment, counted
    // from 1. It returns false so that parse can log and fail in one statement.
    auto bad = [&](const char* what) {
        log("BMFont: line %d: %s", lineNumber, what);
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNumber;
        auto fields = fieldsOf(line, tag);
        if (tag == "common") {
            if (!number(fields, "lineHeight", lineHeight_) || !number(fields, "base", base_)) {
                return bad("line height or base is not a number");
            }
        } else if (tag == "page") {
            long long id = 0;
            if (!integer(fields, "id", 0, kMaxPage, id)) {
                return bad("page id is not a whole number from 0 to 255");
            }
            // Pages may come in any order. If id 2 comes first, the list grows to three entries,
            // with 0 and 1 left empty until their lines are read.
            if (pages_.size() <= size_t(id)) {
                pages_.resize(size_t(id) + 1);
            }
            pages_[size_t(id)] = folder + fields["file"];
        } else if (tag == "char") {
            Glyph glyph;
            long long id = 0, page = 0;
            if (!integer(fields, "id", 0, kMaxCodePoint, id) || !integer(fields, "page", 0, kMaxPage, page)) {
                return bad("character id or page out of range");
            }
            float x, y, width, height;
            if (!number(fields, "x", x) || !number(fields, "y", y) || !number(fields, "width", width) ||
                !number(fields, "height", height) || !number(fields, "xoffset", glyph.xOffset) ||
                !number(fields, "yoffset", glyph.yOffset) || !number(fields, "xadvance", glyph.xAdvance)) {
                return bad("character with a field that is not a number");
            }
            glyph.source = Rect(x, y, width, height);
            glyph.page = int(page);
            // A character listed twice keeps its last entry.
            glyphs_[uint32_t(id)] = glyph;
        } else if (tag == "kerning") {
            long long first = 0, second = 0;
            float amount = 0.f;
            if (!integer(fields, "first", 0, kMaxCodePoint, first) ||
                !integer(fields, "second", 0, kMaxCodePoint, second) || !number(fields, "amount", amount)) {
                return bad("kerning pair out of range");
            }
            kerning_[pairKey(uint32_t(first), uint32_t(second))] = amount;
        }
    }
    // Lines with other tags were passed over, so text of another kind can get this far; it fails
    // here for want of glyphs, pages or a positive line height.
    return !glyphs_.empty() && !pages_.empty() && lineHeight_ > 0.f;
}

const BMFontConfiguration::Glyph* BMFontConfiguration::findGlyph(uint32_t code) const {
    auto it = glyphs_.find(code);
    // The pointer leads into the map, so it is good only while the configuration is alive.
    return it == glyphs_.end() ? nullptr : &it->second;
}

float BMFontConfiguration::getKerning(uint32_t first, uint32_t second) const {
    auto it = kerning_.find(pairKey(first, second));
    return it == kerning_.end() ? 0.f : it->second;
}

}  // namespace engine
