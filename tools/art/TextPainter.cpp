/*
 * Blends single-colour text into an Image from FreeType glyph bitmaps. open() must succeed before
 * draw() has any effect; until then face_ is null and draw() returns at once. Both handles are
 * kept as void pointers, so the header needs no FreeType types, and the destructor releases them.
 */
#include "tools/art/TextPainter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace art {

// The face belongs to the library, so it has to go first; after a failed open() library_ may be
// set alone.
TextPainter::~TextPainter() {
    if (face_)
        FT_Done_Face(static_cast<FT_Face>(face_));
    if (library_)
        FT_Done_FreeType(static_cast<FT_Library>(library_));
}

bool TextPainter::open(const std::string& ttf) {
    FT_Library lib;
    if (FT_Init_FreeType(&lib))
        return false;
    library_ = lib;
    FT_Face face;
    if (FT_New_Face(lib, ttf.c_str(), 0, &face))
        return false;
    face_ = face;
    return true;
}

void TextPainter::draw(Image& img, int x, int y, const std::string& text, int size, uint8_t r, uint8_t g,
                       uint8_t b, int maxWidth) const {
    if (!face_)
        return;
    auto face = static_cast<FT_Face>(face_);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
    // FreeType metrics count 1/64 pixels, hence the shift by 6; adding the ascender turns the top
    // edge y into the baseline.
    int pen = x, base = y + static_cast<int>(face->size->metrics.ascender >> 6);
    for (unsigned char c : text) {
        if (FT_Load_Char(face, c, FT_LOAD_RENDER))
            continue;
        FT_Bitmap& bm = face->glyph->bitmap;
        int left = pen + face->glyph->bitmap_left, top = base - face->glyph->bitmap_top;
        if (pen + static_cast<int>(face->glyph->advance.x >> 6) > x + maxWidth)
            break;
        for (int j = 0; j < static_cast<int>(bm.rows); ++j)
            for (int i = 0; i < static_cast<int>(bm.width); ++i) {
                int px = left + i, py = top + j;
                if (px < 0 || py < 0 || px >= img.width() || py >= img.height())
                    continue;
                uint8_t cov = bm.buffer[j * bm.pitch + i];
                if (!cov)
                    continue;
                uint8_t* p = img.at(px, py);
                float a = cov / 255.0f;
                p[0] = static_cast<uint8_t>(p[0] * (1 - a) + r * a);
                p[1] = static_cast<uint8_t>(p[1] * (1 - a) + g * a);
                p[2] = static_cast<uint8_t>(p[2] * (1 - a) + b * a);
                // Coverage can raise alpha but not lower it: 128 over 255 stays 255, 128 over 0
                // gives 128.
                p[3] = std::max(p[3], cov);
            }
        pen += static_cast<int>(face->glyph->advance.x >> 6);
    }
}

}  // namespace art
