/*
 * Renders text with SDL2_ttf into a white texture whose alpha holds the glyph coverage, then draws
 * it tinted as one or two quads. init() checks that the font opens and calls render(), which wraps
 * the text, computes the content size and either takes a matching texture from a shared cache or
 * builds one. Setters that affect the shape run render() again, while colours are applied in
 * draw(). With an outline, the texture holds two regions of equal height, fill above outline, and
 * draw() splits them by `textureHeight_`. The font and texture caches are shared by all labels
 * until purgeCaches() empties them.
 */
#include "engine/gfx/LabelTTF.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/gfx/ResourceFiles.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Open fonts by file, size and outline width; they stay open until purgeCaches().
std::map<std::string, TTF_Font*>& fonts() {
    // The map owns these raw pointers, and purgeCaches() closes them. Code that gets a font must
    // neither close it nor keep it across a purge; render() asks for it anew each time.
    static std::map<std::string, TTF_Font*> cache;
    return cache;
}

// Rendered label pictures by everything that shapes them, so equal labels share one texture.
std::unordered_map<std::string, RefPtr<Texture2D>>& labelTextures() {
    static std::unordered_map<std::string, RefPtr<Texture2D>> cache;
    return cache;
}
// Reaching this size triggers a sweep of unused textures in render(). It is no hard limit: if
// labels still hold all of them, the cache grows on.
constexpr size_t kLabelTextureCacheSize = 256;

// Returns the cached font or opens it, starting SDL2_ttf on first need and again after a purge.
// Null on failure, which is not cached, so a later call tries again.
TTF_Font* openFont(const std::string& file, int size, int outline) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log("LabelTTF: cannot start SDL2_ttf: %s", TTF_GetError());
        return nullptr;
    }
    std::string path = resolveResourcePath(file);
    std::string key = path + '\n' + std::to_string(size) + '\n' + std::to_string(outline);
    auto it = fonts().find(key);
    if (it != fonts().end()) {
        return it->second;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (!font) {
        log("LabelTTF: cannot open font '%s': %s", file.c_str(), TTF_GetError());
        return nullptr;
    }
    // The outline width is a state of the font object, so each width gets its own entry. Changing
    // it on a shared font would also alter the plain fill glyphs of other labels.
    TTF_SetFontOutline(font, outline);
    fonts()[key] = font;
    return font;
}

// Width in pixels of one line; 0 for an empty text and also when SDL2_ttf cannot measure it.
int textWidth(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) {
        return 0;
    }
    return w;
}

// Length in bytes of the UTF-8 sequence starting with `lead` (1 for stray bytes).
size_t utf8Length(unsigned char lead) {
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

uint32_t utf8Code(const std::string& s, size_t i, size_t n) {
    uint32_t c = static_cast<unsigned char>(s[i]);
    if (n == 1)
        return c;
    // Masks off the length bits of the lead byte, then each following byte adds six bits. For E4
    // B8 AD, n is 3: 0xE4 & 0x0F = 4, then 0x138, then 0x4E2D. The loop also stops at the end of
    // the string, so a cut-off sequence reads nothing past it.
    c &= 0xFF >> (n + 1);
    for (size_t k = 1; k < n && i + k < s.size(); ++k) {
        c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    return c;
}

// Ideographic scripts break between any two characters.
bool breaksAnywhere(uint32_t code) {
    // The range also takes in kana (0x3042) and Hangul syllables (0xAC00), so lines may break
    // between those too.
    return code >= 0x2E80 && code <= 0xFFEF;
}

// Splits one paragraph (no newlines) into lines no wider than maxWidth: at spaces, between ideographs,
// and inside a word only when the word alone is too wide.
void wrapParagraph(TTF_Font* font, const std::string& paragraph, int maxWidth,
                   std::vector<std::string>& out) {
    // A width of 0 means no wrapping. A paragraph that fits is kept as it is, including runs of
    // spaces, which the token path below would reduce to one.
    if (maxWidth <= 0 || textWidth(font, paragraph) <= maxWidth) {
        out.push_back(paragraph);
        return;
    }
    struct Token {
        std::string text;
        bool spaceBefore;
    };
    // A token is a piece that is kept whole if it fits on a line. Spaces are not stored, only
    // remembered as `spaceBefore`: "Hi 中文" gives "Hi", "中" with a space before it, and "文"
    // without.
    std::vector<Token> tokens;
    bool space = false;
    for (size_t i = 0; i < paragraph.size();) {
        size_t n = utf8Length(static_cast<unsigned char>(paragraph[i]));
        uint32_t code = utf8Code(paragraph, i, n);
        std::string ch = paragraph.substr(i, n);
        i += n;
        if (code == ' ') {
            space = true;
            continue;
        }
        // The previous token is tested as well, so that a Latin letter after an ideograph starts a
        // new token. Its first character is enough, since a token that starts with an ideograph
        // never grows.
        if (tokens.empty() || space || breaksAnywhere(code) ||
            breaksAnywhere(utf8Code(tokens.back().text, 0,
                                    utf8Length(static_cast<unsigned char>(tokens.back().text[0]))))) {
            tokens.push_back({ch, space});
        } else {
            tokens.back().text += ch;
        }
        space = false;
    }
    std::string line;
    for (const Token& token : tokens) {
        // The space goes in only between tokens on the same line, so a wrapped line never starts
        // with one.
        std::string candidate =
            line.empty() ? token.text : line + (token.spaceBefore ? " " : "") + token.text;
        if (textWidth(font, candidate) <= maxWidth) {
            line = std::move(candidate);
            continue;
        }
        if (!line.empty()) {
            out.push_back(line);
            line.clear();
        }
        if (textWidth(font, token.text) <= maxWidth) {
            line = token.text;
            continue;
        }
        // A word wider than the box is cut between characters.
        for (size_t i = 0; i < token.text.size();) {
            size_t n = utf8Length(static_cast<unsigned char>(token.text[i]));
            std::string next = line + token.text.substr(i, n);
            // A character goes onto an empty line even if it is too wide, so no empty line is
            // pushed in front of it. With characters 10 wide and a limit of 35, "abcdefgh" gives
            // "abc" and "def"; "gh" stays in `line`, where the next token may join it.
            if (!line.empty() && textWidth(font, next) > maxWidth) {
                out.push_back(line);
                line = token.text.substr(i, n);
            } else {
                line = std::move(next);
            }
            i += n;
        }
    }
    // Runs even without tokens, so a paragraph of nothing but spaces still takes up one line.
    out.push_back(line);
}

// Copies the coverage (alpha) of a rendered line into `image` at (x, y), keeping the larger value.
void stampCoverage(SDL_Surface* rendered, Image& image, int x, int y, int rowOffset, int regionHeight) {
    // `y` counts within one region and `rowOffset` moves it to that region in the image: with an
    // offset of 40, row 5 lands in image row 45. Rows outside the region are dropped, so that fill
    // and outline cannot run into each other. If the conversion fails, the line is left out.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        return;
    }
    SDL_LockSurface(rgba);
    for (int row = 0; row < rgba->h; ++row) {
        int ty = y + row;
        if (ty < 0 || ty >= regionHeight) {
            continue;
        }
        const uint8_t* src = static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch;
        uint8_t* dst = image.getPixels().data() + (size_t(ty + rowOffset) * image.getWidth()) * 4;
        for (int col = 0; col < rgba->w; ++col) {
            int tx = x + col;
            if (tx < 0 || tx >= image.getWidth()) {
                continue;
            }
            uint8_t a = src[col * 4 + 3];
            uint8_t& out = dst[tx * 4 + 3];
            // Boxes of neighbouring lines may overlap; plain copying would let the transparent
            // part of one erase glyphs of the other.
            out = std::max(out, a);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

}  // namespace

RefPtr<LabelTTF> LabelTTF::create(const std::string& text, const std::string& fontFile, float fontSize,
                                  Size dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createWithInit<LabelTTF>(text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
}

bool LabelTTF::init(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
                    TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    text_ = text;
    fontFile_ = fontFile;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    // Opens the font only to learn whether it works; the cache keeps it for render(). The size is
    // rounded and at least 1, so 12.5 opens as 13 and 0.3 as 1.
    if (!openFont(fontFile_, std::max(1, int(std::lround(fontSize_))), 0)) {
        return false;
    }
    // Must be set before render(), which does nothing while it is false.
    ready_ = true;
    render();
    return true;
}

void LabelTTF::setString(const std::string& text) {
    if (text != text_) {
        text_ = text;
        render();
    }
}

bool LabelTTF::setFontName(const std::string& fontFile) {
    if (fontFile == fontFile_) {
        return true;
    }
    // The new font is tried before anything changes, so on failure the label keeps its old font
    // and picture.
    if (!openFont(fontFile, std::max(1, int(std::lround(fontSize_))), 0)) {
        return false;
    }
    fontFile_ = fontFile;
    render();
    return true;
}

void LabelTTF::setFontSize(float size) {
    if (size != fontSize_) {
        fontSize_ = size;
        render();
    }
}

void LabelTTF::setDimensions(Size dimensions) {
    if (!(dimensions == dimensions_)) {
        dimensions_ = dimensions;
        render();
    }
}

void LabelTTF::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment != hAlignment_) {
        hAlignment_ = alignment;
        render();
    }
}

void LabelTTF::setVerticalAlignment(TextVAlignment alignment) {
    if (alignment != vAlignment_) {
        vAlignment_ = alignment;
        render();
    }
}

void LabelTTF::enableOutline(const Color4B& color, int width) {
    outlineColor_ = color;
    width = std::max(0, width);
    // A new colour alone needs no rendering, since draw() reads it for each frame; the width
    // changes both the glyph shapes and the layout.
    if (width != outlineWidth_) {
        outlineWidth_ = width;
        render();
    }
}

void LabelTTF::render() {
    if (!ready_) {
        return;
    }
    int size = std::max(1, int(std::lround(fontSize_)));
    TTF_Font* font = openFont(fontFile_, size, 0);
    // If the outline font cannot be opened, `o` becomes 0 and the label is rendered without an
    // outline.
    TTF_Font* outlineFont = outlineWidth_ > 0 ? openFont(fontFile_, size, outlineWidth_) : nullptr;
    if (!font) {
        return;
    }
    ++renderCount_;
    int o = outlineFont ? outlineWidth_ : 0;
    lines_.clear();
    // The outline takes `o` pixels on both sides: a box 200 wide with an outline of 2 wraps at
    // 196. The lower bound of 1 matters, because 0 would switch wrapping off.
    int wrapWidth = dimensions_.width > 0.f ? std::max(1, int(dimensions_.width) - 2 * o) : 0;
    for (size_t start = 0;;) {
        size_t end = text_.find('\n', start);
        std::string paragraph =
            text_.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Text with "\r\n" line ends would otherwise carry the "\r" into measuring and rendering.
        if (!paragraph.empty() && paragraph.back() == '\r') {
            paragraph.pop_back();
        }
        wrapParagraph(font, paragraph, wrapWidth, lines_);
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    int lineSkip = TTF_FontLineSkip(font);
    int blockW = 0;
    for (const std::string& line : lines_) {
        blockW = std::max(blockW, textWidth(font, line));
    }
    int blockH = lineSkip * int(lines_.size());
    textWidth_ = float(blockW);
    textHeight_ = float(blockH);
    // A given dimension fixes the size, rounded up to whole pixels; otherwise the text block plus
    // the outline on both sides decides it.
    int w = dimensions_.width > 0.f ? int(std::ceil(dimensions_.width)) : blockW + 2 * o;
    int h = dimensions_.height > 0.f ? int(std::ceil(dimensions_.height)) : blockH + 2 * o;
    setContentSize(Size(float(w), float(h)));
    textureHeight_ = float(h);

    bool empty = text_.empty() || blockW == 0 || w <= 0 || h <= 0;
    // Nothing to draw, so the old texture is let go, but the content size set above remains.
    if (empty) {
        texture_ = nullptr;
        return;
    }
    char align[96];
    std::snprintf(align, sizeof align, "%d|%d|%d|%d|%d|%d", size, o, w, h, int(hAlignment_),
                  int(vAlignment_));
    // Colours are not part of the key because the texture is white, so labels that differ only in
    // colour share it. The text comes last, as it may contain newlines itself.
    std::string key = resolveResourcePath(fontFile_) + '\n' + align + '\n' + text_;
    if (auto it = labelTextures().find(key); it != labelTextures().end()) {
        texture_ = it->second;
        return;
    }

    // The fill coverage is the top region; the outline coverage, when there is one, the region below.
    int regions = o > 0 ? 2 : 1;
    Image image(w, h * regions);
    // Colour is white even where alpha is 0, so that filtering between neighbouring pixels does
    // not darken the glyph edges. Only alpha is written after this.
    for (size_t i = 0; i < image.getPixels().size(); i += 4) {
        image.getPixels()[i] = image.getPixels()[i + 1] = image.getPixels()[i + 2] = 255;
    }
    // With a box 100 high and a block of 60, centred text starts at 20. Text taller than the box
    // can start above it; stampCoverage() cuts off those rows.
    int top = vAlignment_ == TextVAlignment::Top      ? o
              : vAlignment_ == TextVAlignment::Center ? (h - blockH) / 2
                                                      : h - o - blockH;
    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < lines_.size(); ++i) {
        const std::string& line = lines_[i];
        if (line.empty()) {
            continue;
        }
        int lw = textWidth(font, line);
        int x = hAlignment_ == TextHAlignment::Left     ? o
                : hAlignment_ == TextHAlignment::Center ? (w - lw) / 2
                                                        : w - o - lw;
        int y = top + int(i) * lineSkip;
        if (SDL_Surface* fill = TTF_RenderUTF8_Blended(font, line.c_str(), white)) {
            stampCoverage(fill, image, x, y, 0, h);
            SDL_FreeSurface(fill);
        }
        if (outlineFont) {
            if (SDL_Surface* outline = TTF_RenderUTF8_Blended(outlineFont, line.c_str(), white)) {
                // SDL2_ttf makes the outlined picture larger by the outline width on each side, so
                // it starts `o` further left and up to stay centred on the fill. The offset `h`
                // puts it into the second region.
                stampCoverage(outline, image, x - o, y - o, h, h);
                SDL_FreeSurface(outline);
            }
        }
    }
    texture_ = Texture2D::createWithImage(std::move(image));
    if (!texture_) {
        return;
    }
    if (labelTextures().size() >= kLabelTextureCacheSize) {
        for (auto it = labelTextures().begin(); it != labelTextures().end();) {
            // A count of 1 means that the cache holds the last reference; textures still shown by
            // labels stay.
            it = it->second->getReferenceCount() == 1 ? labelTextures().erase(it) : std::next(it);
        }
    }
    labelTextures()[key] = texture_;
}

// Fonts must be closed before TTF_Quit(). Labels keep their current texture through their own
// reference, and their next render() opens the font again.
void LabelTTF::purgeCaches() {
    labelTextures().clear();
    for (auto& [key, font] : fonts()) {
        TTF_CloseFont(font);
    }
    fonts().clear();
    if (TTF_WasInit()) {
        TTF_Quit();
    }
}

void LabelTTF::draw(Renderer& renderer, const AffineTransform& world) {
    uint8_t opacity = getDisplayedOpacity();
    if (!texture_ || opacity == 0) {
        return;
    }
    const Size& size = getContentSize();
    float texH = float(texture_->getPixelsHigh());
    // The texture height is checked too, because a label whose outline font failed has just one
    // region, and its whole picture is fill.
    bool outlined = outlineWidth_ > 0 && texH > textureHeight_;
    Color3B tint = getDisplayedColor();
    // Channels multiply as fractions of 255: a tint of 200 with a text colour of 128 gives 100.
    // The outline below follows the node's opacity but not its tint.
    Color4B fill(uint8_t(tint.r * textColor_.r / 255), uint8_t(tint.g * textColor_.g / 255),
                 uint8_t(tint.b * textColor_.b / 255), uint8_t(opacity * textColor_.a / 255));
    Color4B outline(outlineColor_.r, outlineColor_.g, outlineColor_.b,
                    uint8_t(opacity * outlineColor_.a / 255));

    Vertex vertices[8];
    uint16_t indices[12];
    int quads = 0;
    auto addQuad = [&](float v0, float v1, Color4B color) {
        const Vec2 corners[4] = {
            {0.f, 0.f}, {size.width, 0.f}, {0.f, size.height}, {size.width, size.height}};
        const float us[4] = {0.f, 1.f, 0.f, 1.f};
        // `v0` is the upper edge of the region in the texture, so it goes to the upper corners, 2
        // and 3.
        const float vs[4] = {v1, v1, v0, v0};
        for (int i = 0; i < 4; ++i) {
            Vec2 p = world.apply(corners[i]);
            vertices[quads * 4 + i] = Vertex{p.x, p.y, us[i], vs[i], color};
        }
        uint16_t b = uint16_t(quads * 4);
        const uint16_t quadIndices[6] = {
            b, uint16_t(b + 1), uint16_t(b + 2), uint16_t(b + 2), uint16_t(b + 1), uint16_t(b + 3)};
        std::memcpy(indices + quads * 6, quadIndices, sizeof quadIndices);
        ++quads;
    };
    // The outline goes first so that the fill is painted over it. For a region height of 40 in a
    // texture of 80, the outline takes v from 0.5 to 1 and the fill from 0 to 0.5.
    if (outlined && outline.a > 0) {
        addQuad(textureHeight_ / texH, 1.f, outline);
    }
    addQuad(0.f, outlined ? textureHeight_ / texH : 1.f, fill);
    renderer.drawTriangles(texture_.get(), BlendMode::Alpha, vertices, size_t(quads) * 4, indices,
                           size_t(quads) * 6);
}

}  // namespace engine
