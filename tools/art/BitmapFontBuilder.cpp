/*
 * Turns a fixed list of characters into white pictures with a dark outline, packs them into one
 * page and writes that page as a PNG beside a text description. For each character, render runs
 * twice, once plain and once widened, and build lays the first over the second by their bearings.
 * Measuring must finish before packing, and packing before the header is written, because the
 * header states the page size. Glyphs, sizes and places share one index throughout.
 */
#include "tools/art/BitmapFontBuilder.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <vector>

#include "tools/art/Image.h"
#include "tools/art/SheetBuilder.h"
#include "tools/art/SheetPacker.h"

namespace art {

namespace {

// Eight-bit coverage stored row by row without padding. left is the offset from the pen to the
// first column, top the height of the first row above the baseline, counted upwards.
struct Coverage {
    int left = 0, top = 0, w = 0, h = 0;
    std::vector<uint8_t> pixels;
};

// Renders a glyph, optionally widened by the stroker, into an 8-bit coverage map.
bool render(FT_Library lib, FT_Face face, FT_UInt index, int border, Coverage& out) {
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP))
        return false;
    FT_Glyph glyph;
    if (FT_Get_Glyph(face->glyph, &glyph))
        return false;
    if (border > 0) {
        FT_Stroker stroker;
        FT_Stroker_New(lib, &stroker);
        // The radius is in 26.6 fixed point, so a border of 2 pixels is passed as 128.
        FT_Stroker_Set(stroker, border * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        // Taking the outside border gives the whole glyph grown, not a hollow ring. The last
        // argument frees the old glyph and leaves the stroked one in its place.
        FT_Glyph_StrokeBorder(&glyph, stroker, 0, 1);
        FT_Stroker_Done(stroker);
    }
    // On success the outline is replaced by a bitmap glyph, which makes the cast below valid. On
    // failure the outline is still owned here and has to be released.
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1)) {
        FT_Done_Glyph(glyph);
        return false;
    }
    auto* bmp = reinterpret_cast<FT_BitmapGlyph>(glyph);
    out.left = bmp->left;
    out.top = bmp->top;
    out.w = static_cast<int>(bmp->bitmap.width);
    out.h = static_cast<int>(bmp->bitmap.rows);
    out.pixels.assign(static_cast<size_t>(out.w) * out.h, 0);
    // Copied pixel by pixel because a FreeType row may be longer than its visible width.
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x)
            out.pixels[y * out.w + x] = bmp->bitmap.buffer[y * bmp->bitmap.pitch + x];
    FT_Done_Glyph(glyph);
    return true;
}

}  // namespace

const char* BitmapFontBuilder::characters() {
    return "0123456789+-:.,/x% ";
}

bool BitmapFontBuilder::build(const std::string& ttf, int pixelSize, int outline, const std::string& folder,
                              const std::string& name) {
    FT_Library lib;
    if (FT_Init_FreeType(&lib))
        return false;
    FT_Face face;
    if (FT_New_Face(lib, ttf.c_str(), 0, &face)) {
        std::fprintf(stderr, "cannot read the font %s\n", ttf.c_str());
        FT_Done_FreeType(lib);
        return false;
    }
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    // Face metrics are in 64ths of a pixel; 1856 becomes 29.
    int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    int lineHeight = static_cast<int>(face->size->metrics.height >> 6) + 2 * outline;
    // Distance from the top of the line to the baseline, with room for the outline above the
    // tallest letters.
    int base = ascender + outline;
    struct Glyph {
        unsigned code;
        Image image;
        int xoffset, yoffset, xadvance;
    };
    std::vector<Glyph> glyphs;
    for (const char* c = characters(); *c; ++c) {
        unsigned code = static_cast<unsigned char>(*c);
        FT_UInt index = FT_Get_Char_Index(face, code);
        Coverage fill, rim;
        // A character that cannot be rendered is left out and the build goes on.
        if (!render(lib, face, index, 0, fill) || !render(lib, face, index, outline, rim))
            continue;
        int advance = static_cast<int>(face->glyph->advance.x >> 6) + outline;
        // Digits share one width so counters do not jitter as values change.
        if (*c >= '0' && *c <= '9') {
            // Overwrites the face's glyph slot, which is harmless here since both coverage maps
            // are already copies.
            FT_Load_Char(face, '0', FT_LOAD_NO_BITMAP);
            advance = static_cast<int>(face->glyph->advance.x >> 6) + outline;
        }
        Image img(std::max(1, rim.w), std::max(1, rim.h));
        for (int y = 0; y < rim.h; ++y)
            for (int x = 0; x < rim.w; ++x) {
                uint8_t* p = img.at(x, y);
                p[0] = 0x14;
                p[1] = 0x24;
                p[2] = 0x34;
                p[3] = rim.pixels[y * rim.w + x];
            }
        Image white(fill.w, fill.h);
        for (int y = 0; y < fill.h; ++y)
            for (int x = 0; x < fill.w; ++x) {
                uint8_t* p = white.at(x, y);
                p[0] = p[1] = p[2] = 255;
                p[3] = fill.pixels[y * fill.w + x];
            }
        // Both bearings start at the same pen position. A fill at left 1, top 20 over a rim at
        // left -1, top 22 lands at 2, 2.
        img.composite(white, fill.left - rim.left, rim.top - fill.top);
        // The vertical offset runs down from the top of the line: base 32 and rim top 22 give 10.
        glyphs.push_back({code, img, rim.left, base - rim.top, advance});
        if (code == ' ')
            glyphs.back().image = Image(1, 1);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    std::vector<std::pair<int, int>> sizes;
    // Two spare pixels on each side keep filtering from picking up a neighbour; the same 2 is
    // added to each place below.
    for (auto& g : glyphs)
        sizes.push_back({g.image.width() + 4, g.image.height() + 4});
    std::vector<SheetPacker::Placement> places;
    int tw = 0, th = 0;
    if (!SheetPacker::pack(sizes, 1024, places, tw, th))
        return false;
    Image page(tw, th);
    std::ostringstream fnt;
    fnt << "info face=\"" << name << "\" size=" << pixelSize
        << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 "
        << "smooth=1 aa=1 padding=0,0,0,0 spacing=4,4 outline=" << outline << "\n"
        << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << tw << " scaleH=" << th
        << " pages=1 packed=0 alphaChnl=0 redChnl=0 greenChnl=0 blueChnl=0\n"
        << "page id=0 file=\"" << name << ".png\"\n"
        << "chars count=" << glyphs.size() << "\n";
    for (size_t i = 0; i < glyphs.size(); ++i) {
        auto& g = glyphs[i];
        int x = places[i].x + 2, y = places[i].y + 2;
        page.blit(g.image, x, y);
        fnt << "char id=" << g.code << " x=" << x << " y=" << y << " width=" << g.image.width()
            << " height=" << g.image.height() << " xoffset=" << g.xoffset << " yoffset=" << g.yoffset
            << " xadvance=" << g.xadvance << " page=0 chnl=15\n";
    }
    fnt << "kernings count=0\n";
    std::filesystem::create_directories(folder);
    if (!page.savePng(folder + "/" + name + ".png"))
        return false;
    // Reached only once the picture is saved, so a failed PNG leaves no new description behind.
    return SheetBuilder::writeFile(folder + "/" + name + ".fnt", fnt.str());
}

}  // namespace art
