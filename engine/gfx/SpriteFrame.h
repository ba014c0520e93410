#pragma once

#include "engine/base/Ref.h"
#include "engine/gfx/Texture2D.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

/// A picture inside a texture: the rectangle it occupies (in texture pixels, its own upright width and
/// height even when it is stored turned), whether the sheet stores it turned 90° clockwise, and how it sat
/// in the untrimmed original: `offset` is the centre of the kept part minus the centre of the original
/// (points, y up) and `originalSize` the size before trimming. A sprite of the frame has the original's
/// size and draws the kept part where it was.
class SpriteFrame : public Ref {
  public:
    /// The whole texture as a frame. Null without a texture.
    static RefPtr<SpriteFrame> create(Texture2D* texture);
    /// An untrimmed frame of `rect` (texture pixels).
    static RefPtr<SpriteFrame> create(Texture2D* texture, const Rect& rect);
    /// A frame with every property given.
    static RefPtr<SpriteFrame> create(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset,
                                      Size originalSize);

    /// The texture; borrowed, alive as long as the frame.
    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Vec2 getOffset() const { return offset_; }
    Size getOriginalSize() const { return originalSize_; }

  protected:
    SpriteFrame() = default;

  private:
    friend struct Creator;
    bool init(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize);

    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace engine
