/*
 * Lays out text as a list of placed glyph rectangles and draws them as textured quads, one batch
 * per font page. init() loads the font description and its page pictures, then layout() breaks the
 * text into lines, sets the content size and fills the letter list. The setters run layout() again
 * when their value really changes, so draw() only transforms rectangles that are ready. Positions
 * are in node space with y upwards, while glyph sources are in page pixels with y downwards.
 */
#include "engine/gfx/LabelBMFont.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/gfx/TextureCache.h"
#include "engine/gfx/Utf8.h"

namespace engine {

RefPtr<LabelBMFont> LabelBMFont::create(const std::string& text, const std::string& fntFile, float widthLimit,
                                        TextHAlignment alignment) {
    return createWithInit<LabelBMFont>(text, fntFile, widthLimit, alignment);
}

bool LabelBMFont::init(const std::string& text, const std::string& fntFile, float widthLimit,
                       TextHAlignment alignment) {
    if (!Node::init()) {
        return false;
    }
    config_ = BMFontConfiguration::getOrLoad(fntFile);
    if (!config_) {
        return false;
    }
    // `pages_` keeps the order of getPages(), because draw() matches a letter's page number
    // against the index here. One missing picture therefore fails the whole label instead of
    // shifting the pages after it.
    for (const std::string& page : config_->getPages()) {
        RefPtr<Texture2D> texture = page.empty() ? nullptr : TextureCache::getInstance()->addImage(page);
        if (!texture) {
            log("LabelBMFont: font '%s' lacks its picture '%s'", fntFile.c_str(), page.c_str());
            return false;
        }
        pages_.push_back(texture);
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    text_ = text;
    widthLimit_ = widthLimit;
    alignment_ = alignment;
    layout();
    return true;
}

void LabelBMFont::setString(const std::string& text) {
    if (text != text_) {
        text_ = text;
        layout();
    }
}

void LabelBMFont::setWidth(float widthLimit) {
    if (widthLimit != widthLimit_) {
        widthLimit_ = widthLimit;
        layout();
    }
}

void LabelBMFont::setAlignment(TextHAlignment alignment) {
    if (alignment != alignment_) {
        alignment_ = alignment;
        layout();
    }
}

void LabelBMFont::setKerningEnabled(bool enabled) {
    if (enabled != kerning_) {
        kerning_ = enabled;
        layout();
    }
}

// Rebuilds all letters in three steps: break into lines, measure them to get the content size,
// then place the glyphs. Placing comes last because alignment needs the final width and the y
// positions count down from the final height.
void LabelBMFont::layout() {
    letters_.clear();
    if (!config_) {
        return;
    }
    const BMFontConfiguration& font = *config_;
    auto kerning = [&](char32_t a, char32_t b) { return kerning_ ? font.getKerning(a, b) : 0.f; };
    // Sums the advances and the kerning between neighbours: advances 10 and 12 with kerning -1
    // give 21. A character without a glyph adds no advance.
    auto measure = [&](const std::u32string& s) {
        float w = 0.f;
        for (size_t i = 0; i < s.size(); ++i) {
            if (const auto* g = font.findGlyph(s[i])) {
                w += g->xAdvance;
            }
            if (i + 1 < s.size()) {
                w += kerning(s[i], s[i + 1]);
            }
        }
        return w;
    };

    std::vector<std::u32string> lines;
    std::u32string codes = decodeUtf8(text_);
    size_t start = 0;
    // Each newline ends a paragraph, even an empty one: "a\n" gives two lines, and an empty text
    // still gives one.
    for (;;) {
        size_t end = codes.find(U'\n', start);
        std::u32string paragraph =
            codes.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start);
        if (widthLimit_ <= 0.f || measure(paragraph) <= widthLimit_) {
            lines.push_back(paragraph);
        } else {
            // Greedy wrap: words join the line while it fits. With every advance 10, no kerning
            // and a limit of 50, "ab cd ef" becomes "ab cd" (50) and "ef". A word wider than the
            // limit is not cut; it gets a line of its own and sticks out.
            std::u32string line;
            size_t i = 0;
            while (i <= paragraph.size()) {
                size_t space = paragraph.find(U' ', i);
                std::u32string word =
                    paragraph.substr(i, space == std::u32string::npos ? std::u32string::npos : space - i);
                std::u32string candidate = line.empty() ? word : line + U' ' + word;
                if (!line.empty() && measure(candidate) > widthLimit_) {
                    lines.push_back(line);
                    line = word;
                } else {
                    line = candidate;
                }
                if (space == std::u32string::npos) {
                    break;
                }
                i = space + 1;
            }
            lines.push_back(line);
        }
        if (end == std::u32string::npos) {
            break;
        }
        start = end + 1;
    }

    float widest = 0.f;
    std::vector<float> widths;
    for (const std::u32string& line : lines) {
        widths.push_back(measure(line));
        widest = std::max(widest, widths.back());
    }
    float width = widthLimit_ > 0.f ? widthLimit_ : widest;
    float lineHeight = font.getLineHeight();
    lineCount_ = int(lines.size());
    float height = lineHeight * float(lineCount_);
    setContentSize(Size(width, height));

    for (size_t li = 0; li < lines.size(); ++li) {
        const std::u32string& line = lines[li];
        float pen = alignment_ == TextHAlignment::Left     ? 0.f
                    : alignment_ == TextHAlignment::Center ? (width - widths[li]) * 0.5f
                                                           : width - widths[li];
        // Lines go down from the top edge. With height 40 and line height 20 the second line's top
        // is 20; a glyph 10 high with yOffset 3 then has its lower edge at 20 - 3 - 10 = 7.
        float top = height - float(li) * lineHeight;
        for (size_t i = 0; i < line.size(); ++i) {
            const BMFontConfiguration::Glyph* g = font.findGlyph(line[i]);
            if (!g) {
                continue;
            }
            // Glyphs without a picture area, as a space may be, get no letter but still move the
            // pen.
            if (g->source.size.width > 0.f && g->source.size.height > 0.f) {
                Rect rect(pen + g->xOffset, top - g->yOffset - g->source.size.height, g->source.size.width,
                          g->source.size.height);
                letters_.push_back({line[i], rect, g->source, g->page});
            }
            pen += g->xAdvance + (i + 1 < line.size() ? kerning(line[i], line[i + 1]) : 0.f);
        }
    }
}

void LabelBMFont::draw(Renderer& renderer, const AffineTransform& world) {
    uint8_t opacity = getDisplayedOpacity();
    if (letters_.empty() || opacity == 0) {
        return;
    }
    Color4B color(getDisplayedColor(), opacity);
    for (size_t page = 0; page < pages_.size(); ++page) {
        Texture2D* texture = pages_[page].get();
        float tw = float(texture->getPixelsWide()), th = float(texture->getPixelsHigh());
        vertices_.clear();
        indices_.clear();
        for (const Letter& letter : letters_) {
            // Indices are 16 bits wide, so a batch holds at most 16383 letters (65532 vertices);
            // letters of this page beyond that are left out.
            if (size_t(letter.page) != page || vertices_.size() + 4 > 65535) {
                continue;
            }
            float u0 = letter.source.getMinX() / tw, u1 = letter.source.getMaxX() / tw;
            float v0 = letter.source.getMinY() / th, v1 = letter.source.getMaxY() / th;
            const Vec2 corners[4] = {{letter.rect.getMinX(), letter.rect.getMinY()},
                                     {letter.rect.getMaxX(), letter.rect.getMinY()},
                                     {letter.rect.getMinX(), letter.rect.getMaxY()},
                                     {letter.rect.getMaxX(), letter.rect.getMaxY()}};
            // The lower corners take v1, the larger v, because the picture's rows run down while
            // node space runs up.
            const Vec2 uvs[4] = {{u0, v1}, {u1, v1}, {u0, v0}, {u1, v0}};
            uint16_t base = uint16_t(vertices_.size());
            for (int i = 0; i < 4; ++i) {
                Vec2 p = world.apply(corners[i]);
                vertices_.push_back(Vertex{p.x, p.y, uvs[i].x, uvs[i].y, color});
            }
            // Two triangles, 0-1-2 and 2-1-3, share the diagonal between corners 1 and 2.
            indices_.insert(indices_.end(), {base, uint16_t(base + 1), uint16_t(base + 2), uint16_t(base + 2),
                                             uint16_t(base + 1), uint16_t(base + 3)});
        }
        if (!indices_.empty()) {
            renderer.drawTriangles(texture, BlendMode::Alpha, vertices_.data(), vertices_.size(),
                                   indices_.data(), indices_.size());
        }
    }
}

}  // namespace engine
