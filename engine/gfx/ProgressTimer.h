#pragma once

#include <vector>

#include "engine/gfx/Sprite.h"
#include "engine/scene/Node.h"

namespace engine {

/// Shows part of a sprite's picture by a percentage: radial (a sector swept clockwise from twelve o'clock
/// around the midpoint, counter-clockwise when reversed) or bar (a rectangle growing from the midpoint
/// along the axes whose change rate is 1). The content size is the sprite's; the sprite's own position,
/// scale and rotation are ignored, its frame, flips, colour and opacity are used.
class ProgressTimer : public Node {
  public:
    enum class Type { Radial, Bar };

    /// A radial timer of `sprite` (held) at 0 %. Null without a sprite.
    static RefPtr<ProgressTimer> create(Sprite* sprite);
    virtual bool init(Sprite* sprite);

    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    /// 0 (nothing shown) to 100 (all); values outside are clamped.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    /// Radial timers sweep counter-clockwise when true.
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    bool isReverseDirection() const { return reverse_; }
    /// Centre of the sweep, or where the bar grows from, as 0..1 of the content. Default (0.5, 0.5).
    void setMidpoint(Vec2 midpoint) { midpoint_ = midpoint; }
    Vec2 getMidpoint() const { return midpoint_; }
    /// For bars: (1, 0) grows horizontally, (0, 1) vertically, (1, 1) both. Default (1, 0).
    void setBarChangeRate(Vec2 rate) { barChangeRate_ = rate; }
    Vec2 getBarChangeRate() const { return barChangeRate_; }
    /// The sprite shown; borrowed.
    Sprite* getSprite() const { return sprite_.get(); }
    void setSprite(Sprite* sprite);

    void draw(Renderer& renderer, const AffineTransform& world) override;

  protected:
    ProgressTimer() = default;
    friend struct Creator;

  private:
    RefPtr<Sprite> sprite_;
    Type type_ = Type::Radial;
    float percentage_ = 0.f;
    bool reverse_ = false;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1.f, 0.f};
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
};

}  // namespace engine
