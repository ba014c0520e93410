/*
 * Paints the demo's sprite sheet and digit font in memory and writes them out as four files: a PNG
 * and a plist for the sheet, a PNG and a .fnt for the font. The pixel helpers return packed
 * colours, with 0 for a transparent pixel, and makeDemoAssets copies them into the images. It has
 * to run before any example is built, because the examples look up sheet frames by name in the
 * shared frame cache and one of them opens demo_digits.fnt.
 */
#include <SDL_ttf.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "DemoExample.h"
#include "engine/base/Log.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/TextureCache.h"

namespace demo {

using namespace engine;

namespace {

// Red goes in the top byte and alpha in the lowest: (255, 170, 40) gives 0xFFAA28FF. Nothing is
// clamped, so a value above 255 would spill into the channel beside it.
uint32_t rgba(int r, int g, int b, int a = 255) {
    return (uint32_t(r) << 24) | (uint32_t(g) << 16) | (uint32_t(b) << 8) | uint32_t(a);
}

// A fish facing right in a w x h box: an oval body, a triangle tail and an eye.
uint32_t fishPixel(int x, int y, int w, int h) {
    // Half a pixel is added to sample at pixel centres, then the position is scaled to 0..1 across
    // the box. The body's ellipse is centred at (0.58, 0.5) and reaches from u = 0.20 to 0.96.
    float u = (float(x) + 0.5f) / float(w), v = (float(y) + 0.5f) / float(h);
    float bx = (u - 0.58f) / 0.38f, by = (v - 0.5f) / 0.36f;
    // The eye lies inside the body, so it has to be tested first or the body colour would cover
    // it.
    if ((u - 0.8f) * (u - 0.8f) + (v - 0.42f) * (v - 0.42f) < 0.003f) {
        return rgba(20, 20, 30);
    }
    if (bx * bx + by * by <= 1.f) {
        return v < 0.5f ? rgba(255, 170, 40) : rgba(240, 120, 20);
    }
    // The tail is highest at the left edge, 0.384 to each side of the middle, and narrows to a
    // point at u = 0.24. That is past the body's left end at 0.20, so the two parts join.
    if (u < 0.24f && std::fabs(v - 0.5f) < (0.24f - u) * 1.6f) {
        return rgba(230, 90, 20);
    }
    return 0;
}

uint32_t discPixel(int x, int y, int size, uint32_t color) {
    float dx = float(x) + 0.5f - float(size) / 2.f, dy = float(y) + 0.5f - float(size) / 2.f;
    float r = float(size) / 2.f;
    float d = std::sqrt(dx * dx + dy * dy);
    if (d > r) {
        return 0;
    }
    // The outer 1.5 pixels are half transparent to soften the edge: for a 48-pixel disc, distances
    // above 22.5 and up to 24. The alpha passed in with the colour is replaced either way.
    uint32_t alpha = d > r - 1.5f ? 120 : 255;
    return (color & 0xFFFFFF00u) | alpha;
}

// One frame entry of a texture-packer format 2 list.
std::string frameEntry(const std::string& name, int x, int y, int w, int h, bool rotated) {
    // Width and height are those of the upright picture even for a turned frame: fish_turned.png
    // is listed as 96 x 48 although it covers 48 x 96 pixels of the sheet. The zero offset and
    // equal sourceSize say that no border was trimmed.
    std::ostringstream out;
    out << "<key>" << name << "</key><dict><key>frame</key><string>{{" << x << "," << y << "},{" << w << ","
        << h << "}}</string><key>offset</key><string>{0,0}</string><key>rotated</key>"
        << (rotated ? "<true/>" : "<false/>") << "<key>sourceSize</key><string>{" << w << "," << h
        << "}</string></dict>";
    return out.str();
}

}  // namespace

bool makeDemoAssets(const std::string& folder, const std::string& fontFile) {
    // The sheet: "fish.png" 96 x 48 upright, "fish_turned.png" the same picture stored turned 90 degrees
    // clockwise, "bubble.png" and "star.png" 48 x 48 discs.
    Image sheet(256, 128);
    // The turned copy covers columns 100 to 147 and rows 0 to 95: picture pixel (0, 0) lands at
    // (147, 0) and (95, 47) at (100, 95). These positions must agree with the frameEntry calls
    // below.
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 96; ++x) {
            sheet.setPixel(x, y, fishPixel(x, y, 96, 48));
            // Turned: the picture's column x becomes row x, its row y becomes column 47 - y.
            sheet.setPixel(100 + (47 - y), x, fishPixel(x, y, 96, 48));
        }
    }
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            sheet.setPixel(152 + x, y, discPixel(x, y, 48, rgba(120, 200, 255)));
            sheet.setPixel(152 + x, 50 + y, discPixel(x, y, 48, rgba(255, 230, 90)));
        }
    }
    std::string xml =
        "<plist version=\"1.0\"><dict><key>frames</key><dict>" + frameEntry("fish.png", 0, 0, 96, 48, false) +
        frameEntry("fish_turned.png", 100, 0, 96, 48, true) +
        frameEntry("bubble.png", 152, 0, 48, 48, false) + frameEntry("star.png", 152, 50, 48, 48, false) +
        "</dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName"
        "</key><string>demo_sheet.png</string></dict></dict></plist>";
    if (!sheet.savePng(folder + "/demo_sheet.png")) {
        return false;
    }
    // The temporary stream closes at the end of this statement, so the list is complete on disk
    // before the frame cache opens it.
    std::ofstream(folder + "/demo_sheet.plist") << xml;
    if (!SpriteFrameCache::getInstance()->addSpriteFramesWithFile(folder + "/demo_sheet.plist")) {
        return false;
    }

    // A bitmap font of the digits and a few signs, drawn with the TrueType font.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        return false;
    }
    TTF_Font* font = TTF_OpenFont(fontFile.c_str(), 36);
    if (!font) {
        log("demo: cannot open %s", fontFile.c_str());
        return false;
    }
    const std::string glyphs = "0123456789+-x:%";
    // Each glyph gets a square cell, so glyph i starts at x = i * 44 and the 15 glyphs make a page
    // of 660 x 44. Larger glyphs are cut to the cell.
    int cell = 44;
    Image page(cell * int(glyphs.size()), cell);
    std::ostringstream fnt;
    // The count is one above the number of drawn glyphs because the space is added after the loop.
    fnt << "info face=\"DemoDigits\" size=36\ncommon lineHeight=" << TTF_FontLineSkip(font)
        << " base=" << TTF_FontAscent(font) << " scaleW=" << page.getWidth() << " scaleH=" << cell
        << " pages=1\n"
        << "page id=0 file=\"demo_digits.png\"\nchars count=" << glyphs.size() + 1 << "\n";
    for (size_t i = 0; i < glyphs.size(); ++i) {
        // The glyphs are all ASCII, so a single byte is valid UTF-8 and also serves as the
        // character id.
        char text[2] = {glyphs[i], 0};
        SDL_Surface* glyph = TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255});
        if (!glyph) {
            continue;
        }
        // RGBA32 fixes the byte order in memory on every platform, so the alpha read below is
        // always byte 3 of a pixel.
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(glyph);
        int w = std::min(converted->w, cell), h = std::min(converted->h, cell);
        for (int y = 0; y < h; ++y) {
            // Rows are stepped by pitch, since a surface may pad its rows beyond width * 4 bytes.
            const uint8_t* row = static_cast<const uint8_t*>(converted->pixels) + y * converted->pitch;
            for (int x = 0; x < w; ++x) {
                page.setPixel(int(i) * cell + x, y, rgba(255, 255, 255, row[x * 4 + 3]));
            }
        }
        // The glyph's width stands in as the advance if the font reports no metrics.
        int advance = w;
        TTF_GlyphMetrics(font, Uint16(glyphs[i]), nullptr, nullptr, nullptr, nullptr, &advance);
        fnt << "char id=" << int(glyphs[i]) << " x=" << i * size_t(cell) << " y=0 width=" << w
            << " height=" << h << " xoffset=0 yoffset=0 xadvance=" << advance << " page=0 chnl=15\n";
        SDL_FreeSurface(converted);
    }
    // The space has no pixels, only an advance of 12, and keeps the parts of a counter text apart.
    fnt << "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=12 page=0 chnl=15\n";
    TTF_CloseFont(font);
    std::ofstream(folder + "/demo_digits.fnt") << fnt.str();
    return page.savePng(folder + "/demo_digits.png");
}

}  // namespace demo
