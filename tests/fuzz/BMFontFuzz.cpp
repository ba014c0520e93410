// Bitmap-font descriptions (".fnt" text): every font that parses is usable by a label.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "engine/gfx/BMFontConfiguration.h"

// Parses the raw bytes as font text, ends early without complaint when no font comes back, and
// otherwise checks the line height, the page list and the glyphs and kernings of low character
// codes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::RefPtr<engine::BMFontConfiguration> font =
        engine::BMFontConfiguration::createWithText(text, "fonts/");
    if (!font) {
        return 0;
    }
    FUZZ_CHECK(font->getLineHeight() > 0.f && std::isfinite(font->getLineHeight()));
    FUZZ_CHECK(!font->getPages().empty() && font->getPages().size() <= 256);
    // Kerning is checked even for codes without a glyph; the last pair is 255 with 256.
    for (uint32_t code = 0; code < 256; ++code) {
        if (const engine::BMFontConfiguration::Glyph* glyph = font->findGlyph(code)) {
            FUZZ_CHECK(glyph->page >= 0 && glyph->page <= 255);
            FUZZ_CHECK(std::isfinite(glyph->source.size.width) && std::isfinite(glyph->xAdvance));
        }
        FUZZ_CHECK(std::isfinite(font->getKerning(code, code + 1)));
    }
    return 0;
}
