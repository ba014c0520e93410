#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

/// Shapes drawn in the node's own space: lines with a width, rectangle outlines, filled rectangles,
/// polygons and dots. Shapes accumulate until clear(); they draw in the order added, with their own
/// colours times the node's displayed opacity.
class DrawNode : public Node {
  public:
    static RefPtr<DrawNode> create();

    /// Width in points of lines added from now on (default 1).
    void setLineWidth(float width) { lineWidth_ = width; }
    float getLineWidth() const { return lineWidth_; }

    /// A straight line of the current line width.
    void drawLine(Vec2 from, Vec2 to, const Color4F& color);
    /// A line of the given half-width `radius` with square ends.
    void drawSegment(Vec2 from, Vec2 to, float radius, const Color4F& color);
    /// The outline of the rectangle between two opposite corners, of the current line width.
    void drawRect(Vec2 origin, Vec2 destination, const Color4F& color);
    /// A filled rectangle between two opposite corners.
    void drawSolidRect(Vec2 origin, Vec2 destination, const Color4F& color);
    /// A convex polygon filled with `fill` and outlined with `borderWidth` points of `border` (0 = none).
    void drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth,
                     const Color4F& border);
    /// A filled circle of `radius` points.
    void drawDot(Vec2 center, float radius, const Color4F& color);
    /// Removes every shape.
    void clear();

    /// Triangles held now.
    size_t getTriangleCount() const { return indices_.size() / 3; }

    void draw(Renderer& renderer, const AffineTransform& world) override;

  protected:
    DrawNode() = default;
    friend struct Creator;

  private:
    void addTriangle(Vec2 a, Vec2 b, Vec2 c, Color4B color);
    void addQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color4B color);

    float lineWidth_ = 1.f;
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
    std::vector<Vertex> scratch_;
};

}  // namespace engine
