#include "engine/gfx/BMFontConfiguration.h"

#include <cstdlib>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/gfx/ResourceFiles.h"

namespace engine {

namespace {

std::unordered_map<std::string, RefPtr<BMFontConfiguration>>& cache() {
    static std::unordered_map<std::string, RefPtr<BMFontConfiguration>> configurations;
    return configurations;
}

// The key=value pairs of one line ("char id=48 x=0 ..." or "page id=0 file=\"a b.png\"").
std::unordered_map<std::string, std::string> fieldsOf(const std::string& line, std::string& tag) {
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
            value = line.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
            i = close == std::string::npos ? line.size() : close + 1;
        } else {
            size_t end = line.find_first_of(" \t\r", i);
            value = line.substr(i, end == std::string::npos ? std::string::npos : end - i);
            i = end == std::string::npos ? line.size() : end;
        }
        fields[key] = value;
    }
    return fields;
}

float number(const std::unordered_map<std::string, std::string>& fields, const char* key) {
    auto it = fields.find(key);
    return it == fields.end() ? 0.f : std::strtof(it->second.c_str(), nullptr);
}

uint64_t pairKey(uint32_t first, uint32_t second) {
    return (uint64_t(first) << 32) | second;
}

}  // namespace

RefPtr<BMFontConfiguration> BMFontConfiguration::getOrLoad(const std::string& fntFile) {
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
    cache()[key] = config;
    return config;
}

RefPtr<BMFontConfiguration> BMFontConfiguration::createWithText(const std::string& text,
                                                                const std::string& folder) {
    RefPtr<BMFontConfiguration> config = createWithInit<BMFontConfiguration>();
    return config->parse(text, folder) ? config : nullptr;
}

void BMFontConfiguration::purgeCache() {
    cache().clear();
}

bool BMFontConfiguration::parse(const std::string& text, const std::string& folder) {
    std::istringstream in(text);
    std::string line, tag;
    while (std::getline(in, line)) {
        auto fields = fieldsOf(line, tag);
        if (tag == "common") {
            lineHeight_ = number(fields, "lineHeight");
            base_ = number(fields, "base");
        } else if (tag == "page") {
            size_t id = size_t(number(fields, "id"));
            if (id > 255) {
                return false;
            }
            if (pages_.size() <= id) {
                pages_.resize(id + 1);
            }
            pages_[id] = folder + fields["file"];
        } else if (tag == "char") {
            Glyph glyph;
            glyph.source = Rect(number(fields, "x"), number(fields, "y"), number(fields, "width"),
                                number(fields, "height"));
            glyph.xOffset = number(fields, "xoffset");
            glyph.yOffset = number(fields, "yoffset");
            glyph.xAdvance = number(fields, "xadvance");
            glyph.page = int(number(fields, "page"));
            glyphs_[uint32_t(number(fields, "id"))] = glyph;
        } else if (tag == "kerning") {
            kerning_[pairKey(uint32_t(number(fields, "first")), uint32_t(number(fields, "second")))] =
                number(fields, "amount");
        }
    }
    return !glyphs_.empty() && !pages_.empty() && lineHeight_ > 0.f;
}

const BMFontConfiguration::Glyph* BMFontConfiguration::findGlyph(uint32_t code) const {
    auto it = glyphs_.find(code);
    return it == glyphs_.end() ? nullptr : &it->second;
}

float BMFontConfiguration::getKerning(uint32_t first, uint32_t second) const {
    auto it = kerning_.find(pairKey(first, second));
    return it == kerning_.end() ? 0.f : it->second;
}

}  // namespace engine
