#pragma once

#include "engine/gfx/Sprite.h"

namespace engine {

/// A sprite that fades from its frame into a second one: the second frame (the same size, upright) is shown
/// over the first at the fade's opacity, as a second sprite over the first would show it. The renderer may
/// draw both in one pass (GLRenderer does where both frames are opaque pictures), so a looping cross-fade
/// costs one picture's pixels instead of two.
class CrossFadeSprite : public Sprite {
  public:
    /// A cross-fade starting from `frame` with nothing over it. Null for a null frame.
    static RefPtr<CrossFadeSprite> createWithSpriteFrame(SpriteFrame* frame);

    /// The frame fading in over the sprite's own frame; null shows the own frame alone.
    void setFadingFrame(SpriteFrame* frame);
    SpriteFrame* getFadingFrame() const { return fading_.get(); }
    /// How far the fade is: 0 shows the own frame, 255 the fading frame.
    void setFade(uint8_t fade) { fade_ = fade; }
    uint8_t getFade() const { return fade_; }

    void draw(Renderer& renderer, const AffineTransform& world) override;

  protected:
    CrossFadeSprite() = default;
    friend struct Creator;

  private:
    RefPtr<SpriteFrame> fading_;
    uint8_t fade_ = 0;
};

}  // namespace engine
