#pragma once

#include <string>
#include <vector>

#include "engine/gfx/BMFontConfiguration.h"
#include "engine/gfx/TextAlignment.h"
#include "engine/gfx/Texture2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

/// Text in a bitmap font from a text ".fnt" file and its page pictures: UTF-8, "\n" breaks lines, an
/// optional width limit wraps at spaces, lines are aligned left, centred or right, and kerning pairs are
/// applied when the font lists them (can be turned off). Drawn with the node's displayed colour and
/// opacity. The content size is the width limit (or the widest line) by the lines' height; the anchor
/// point starts at the centre. Characters the font lacks are skipped.
class LabelBMFont : public Node {
  public:
    /// One placed character: where it is drawn in node space and which part of which page it shows.
    struct Letter {
        char32_t code;
        Rect rect;    ///< node space, lower-left origin
        Rect source;  ///< page picture pixels, top-left origin
        int page;
    };

    /// A label of `text` in `fntFile`. Null when the font or its pictures cannot be loaded.
    static RefPtr<LabelBMFont> create(const std::string& text, const std::string& fntFile,
                                      float widthLimit = 0.f,
                                      TextHAlignment alignment = TextHAlignment::Left);
    virtual bool init(const std::string& text, const std::string& fntFile, float widthLimit,
                      TextHAlignment alignment);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    /// Lines wrap to this width in points (0: no limit).
    void setWidth(float widthLimit);
    float getWidth() const { return widthLimit_; }
    void setAlignment(TextHAlignment alignment);
    TextHAlignment getAlignment() const { return alignment_; }
    void setKerningEnabled(bool enabled);
    bool isKerningEnabled() const { return kerning_; }

    /// The characters as laid out now.
    const std::vector<Letter>& getLetters() const { return letters_; }
    /// Number of lines laid out.
    int getLineCount() const { return lineCount_; }

    void draw(Renderer& renderer, const AffineTransform& world) override;

  protected:
    LabelBMFont() = default;
    friend struct Creator;

  private:
    void layout();

    std::string text_;
    float widthLimit_ = 0.f;
    TextHAlignment alignment_ = TextHAlignment::Left;
    bool kerning_ = true;
    RefPtr<BMFontConfiguration> config_;
    std::vector<RefPtr<Texture2D>> pages_;
    std::vector<Letter> letters_;
    int lineCount_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
};

}  // namespace engine
