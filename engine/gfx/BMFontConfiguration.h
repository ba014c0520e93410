#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Rect.h"

namespace engine {

/// A bitmap font read from a text ".fnt" file: line height, base line, the page pictures (file names as
/// written, relative to the ".fnt" file's folder), one entry per character and optional kerning pairs.
class BMFontConfiguration : public Ref {
  public:
    struct Glyph {
        Rect source;           ///< rectangle in the page picture, pixels from its top-left corner
        float xOffset = 0.f;   ///< from the pen to the glyph's left edge
        float yOffset = 0.f;   ///< from the line's top down to the glyph's top edge
        float xAdvance = 0.f;  ///< how far the pen moves after the glyph
        int page = 0;
    };

    /// The configuration of `fntFile`, parsed once and cached. Null (logged) when the file cannot be read
    /// or has no characters.
    static RefPtr<BMFontConfiguration> getOrLoad(const std::string& fntFile);
    /// Parses the text of a ".fnt" file; `folder` is prefixed to the page file names. Null on bad input.
    static RefPtr<BMFontConfiguration> createWithText(const std::string& text, const std::string& folder);
    /// Forgets every cached configuration.
    static void purgeCache();

    float getLineHeight() const { return lineHeight_; }
    float getBase() const { return base_; }
    /// Page picture paths (folder included), by page id.
    const std::vector<std::string>& getPages() const { return pages_; }
    /// The glyph of a code point, or null.
    const Glyph* findGlyph(uint32_t code) const;
    /// Extra advance between two code points (0 when no pair is listed).
    float getKerning(uint32_t first, uint32_t second) const;
    bool hasKerning() const { return !kerning_.empty(); }

  protected:
    BMFontConfiguration() = default;
    friend struct Creator;
    bool init() { return true; }

  private:
    bool parse(const std::string& text, const std::string& folder);

    float lineHeight_ = 0.f;
    float base_ = 0.f;
    std::vector<std::string> pages_;
    std::unordered_map<uint32_t, Glyph> glyphs_;
    std::unordered_map<uint64_t, float> kerning_;
};

}  // namespace engine
