#pragma once

#include <memory>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "engine/scene/Layer.h"
#include "game/fishing/Line.h"
#include "game/fishing/Vector.h"

/// Draws one piece of fishing line as a chain of stretched "line.png" pictures along a Line. The piece's
/// points are in pixels with x from the window's vertical centre line and y from its bottom; the layer
/// sits at the window's lower-left corner. The first end is the float's (or the lower guide's) end, where
/// the line is faintest.
class LayerLine : public engine::Layer {
  public:
    /// Number of segments of a line created with count 0 (the main line from the float to the rod tip).
    static constexpr int kDefaultCount = 30;
    /// Segments shorter than this (pixels) are hidden, not drawn as a dot.
    static constexpr float kMinSegmentLength = 0.0005f;

    /// A straight line of `count` segments (0 means kDefaultCount) from `a` to `b`. Null when the count is
    /// negative.
    static engine::RefPtr<LayerLine> create(int count, const _vector2& a, const _vector2& b);

    /// Bends the line from `a` to `b` with sag `sag` and places every segment picture; call once per frame
    /// (the rod layer does, for the main line and the four pieces along the rod).
    void update(float dt, const _vector2& a, const _vector2& b, float sag);
    using engine::Layer::update;

    /// The geometry; borrowed, valid while the layer lives.
    const Line& getLine() const { return *line_; }
    /// Number of segments.
    int getCount() const { return count_; }
    /// The picture of segment i (0..count-1); borrowed.
    engine::Sprite* getSegmentSprite(int i) const;

  protected:
    LayerLine() = default;
    friend struct engine::Creator;
    bool init(int count, const _vector2& a, const _vector2& b);

  private:
    std::unique_ptr<Line> line_;
    int count_ = 0;
    std::vector<engine::RefPtr<engine::Sprite>> segmentPictures_;
};
