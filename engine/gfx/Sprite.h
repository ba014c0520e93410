#pragma once

#include <string>

#include "engine/gfx/SpriteFrame.h"
#include "engine/gfx/Texture2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

/// A picture in the scene: a sheet frame or a whole texture, drawn with the node's displayed colour (tint)
/// and opacity, optionally mirrored. Its content size is the frame's original (untrimmed) size and its
/// anchor point starts at the centre. Straight-alpha pictures blend by alpha, premultiplied ones (render
/// targets) as premultiplied, unless a blend mode is set.
class Sprite : public Node {
  public:
    /// A sprite with no picture (draws nothing until a frame or texture is set).
    static RefPtr<Sprite> create();
    /// A sprite of a picture file, through the texture cache. Null when the file cannot be loaded.
    static RefPtr<Sprite> create(const std::string& file);
    /// A sprite of the sheet frame `frameName` (from the sprite-frame cache). Null when there is none.
    static RefPtr<Sprite> createWithSpriteFrameName(const std::string& frameName);
    /// A sprite of `frame`. Null for a null frame.
    static RefPtr<Sprite> createWithSpriteFrame(SpriteFrame* frame);
    /// A sprite of the whole texture. Null for a null texture.
    static RefPtr<Sprite> createWithTexture(Texture2D* texture);
    /// A sprite of a part of a texture (texture pixels, upright).
    static RefPtr<Sprite> createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);

    bool init() override;
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithSpriteFrameName(const std::string& frameName);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);

    /// Shows another frame; the content size becomes the frame's original size. A null frame is ignored.
    virtual void setSpriteFrame(SpriteFrame* frame);
    /// Shows the cached frame `frameName`; false (nothing changes) when there is none.
    bool setSpriteFrame(const std::string& frameName);
    /// The frame shown; borrowed.
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    /// True when `frame` is the one shown.
    bool isFrameDisplayed(const SpriteFrame* frame) const { return frame == frame_.get(); }
    /// Shows the whole of `texture`.
    void setTexture(Texture2D* texture);
    /// Shows the picture file `file` (through the texture cache); false when it cannot be loaded.
    bool setTexture(const std::string& file);
    /// The texture drawn from, or null; borrowed.
    Texture2D* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }
    /// Shows `rect` of the current texture, untrimmed (texture pixels).
    void setTextureRect(const Rect& rect, bool rotated = false);
    const Rect& getTextureRect() const;

    /// Mirrors the picture left-right / top-bottom within its content box (children are not mirrored).
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    /// Overrides how the sprite is blended.
    void setBlendMode(BlendMode blend);
    BlendMode getBlendMode() const;

    /// The four corners of the drawn quad in node space with their texture coordinates, in the order
    /// bottom-left, bottom-right, top-left, top-right (colours white). False without a picture.
    bool getQuad(Vertex corners[4]) const;
    /// The same for any frame shown in a content box of `contentSize`, mirrored as asked.
    static bool frameQuad(const SpriteFrame& frame, Size contentSize, bool flippedX, bool flippedY,
                          Vertex corners[4]);
    /// The texel rectangle of `frame` as stored in its texture (turned frames turned).
    static Rect storedRegion(const SpriteFrame& frame);

    void draw(Renderer& renderer, const AffineTransform& world) override;

  protected:
    Sprite() = default;
    friend struct Creator;

  private:
    RefPtr<SpriteFrame> frame_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    bool blendSet_ = false;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace engine
