#pragma once

#include <string>
#include <vector>

#include "engine/gfx/TextAlignment.h"
#include "engine/gfx/Texture2D.h"
#include "engine/math/Color.h"
#include "engine/scene/Node.h"

namespace engine {

/// Text in a TrueType font (SDL2_ttf): UTF-8, line breaks at "\n", word wrap inside a box width, horizontal
/// and vertical alignment in the box, a text colour and an optional outline of its own colour and width.
/// The node's displayed colour tints the text (not the outline); its displayed opacity fades both. The
/// text is drawn into a texture when a property that changes its shape changes (string, font, size, box,
/// alignment, outline width), only for this label; identical labels share one cached texture. Colours
/// never re-render. The content size is the box when one is set, else the text's size with its outline.
/// The anchor point starts at the centre. Main thread only.
class LabelTTF : public Node {
  public:
    /// A label of `text` in the font file `fontFile` (searched like every resource) at `fontSize` points.
    /// A zero `dimensions` width means no wrapping; a zero height fits the text. Null when the font cannot
    /// be opened.
    static RefPtr<LabelTTF> create(const std::string& text, const std::string& fontFile, float fontSize,
                                   Size dimensions = Size(), TextHAlignment hAlignment = TextHAlignment::Left,
                                   TextVAlignment vAlignment = TextVAlignment::Top);
    virtual bool init(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
                      TextHAlignment hAlignment, TextVAlignment vAlignment);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    /// Changes the font file; false (the old font stays) when it cannot be opened.
    bool setFontName(const std::string& fontFile);
    const std::string& getFontName() const { return fontFile_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    /// The box the text is laid out in (zero width: no wrapping; zero height: fit the text).
    void setDimensions(Size dimensions);
    Size getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }
    /// The colour of the letters (times the node's displayed colour). Default white.
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    /// Draws an outline `width` points wide in `color` around the letters; 0 or less turns it off.
    void enableOutline(const Color4B& color, int width);
    void disableOutline() { enableOutline(outlineColor_, 0); }
    int getOutlineWidth() const { return outlineWidth_; }
    const Color4B& getOutlineColor() const { return outlineColor_; }

    /// The lines as laid out (after wrapping), for tests and layout code.
    const std::vector<std::string>& getLines() const { return lines_; }
    /// The texture holding the rendered text, or null for an empty string; borrowed.
    Texture2D* getTexture() const { return texture_.get(); }
    /// Width in points of the widest laid-out line (without the outline).
    float getTextWidth() const { return textWidth_; }
    /// Height in points of the laid-out lines (line skip times the lines, without the outline); a text
    /// taller than its box is cut by the box.
    float getTextHeight() const { return textHeight_; }
    /// Times this label rendered its text (changes of shape only).
    int getRenderCount() const { return renderCount_; }

    /// Closes cached fonts and drops cached label textures (labels keep theirs); for tests and shutdown.
    static void purgeCaches();

    void draw(Renderer& renderer, const AffineTransform& world) override;

  protected:
    LabelTTF() = default;
    friend struct Creator;

  private:
    void render();

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 12.f;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::Left;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
    Color4B textColor_{255, 255, 255, 255};
    Color4B outlineColor_{0, 0, 0, 255};
    int outlineWidth_ = 0;

    std::vector<std::string> lines_;
    RefPtr<Texture2D> texture_;
    float textureHeight_ = 0.f;
    float textWidth_ = 0.f;  // height of one region (fill or outline) in the texture
    float textHeight_ = 0.f;
    bool ready_ = false;
    int renderCount_ = 0;
};

}  // namespace engine
