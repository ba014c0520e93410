/*
 * Collects coloured triangles in node space and submits them all in one draw. The shape methods
 * reduce lines, outlines, polygons and dots to addQuad and addTriangle, which append to a shared
 * vertex and index list. draw works on a transformed copy, so the stored shapes remain valid while
 * the node moves or fades.
 */
#include "engine/gfx/DrawNode.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"

namespace engine {

namespace {

Color4B toBytes(const Color4F& c) {
    // Clamping first keeps a channel outside 0..1 from wrapping round in the byte; 0.5 becomes
    // 128.
    auto byte = [](float v) { return uint8_t(std::lround(clampf(v, 0.f, 1.f) * 255.f)); };
    return Color4B(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

}  // namespace

RefPtr<DrawNode> DrawNode::create() {
    return createWithInit<DrawNode>();
}

void DrawNode::addTriangle(Vec2 a, Vec2 b, Vec2 c, Color4B color) {
    // One draw must fit 16-bit indices; a node that holds more drops further shapes.
    if (vertices_.size() + 3 > 65535) {
        return;
    }
    // Indices count from the vertices already stored. The limit above keeps the highest one at
    // 65534, within 16 bits.
    uint16_t base = uint16_t(vertices_.size());
    for (Vec2 p : {a, b, c}) {
        vertices_.push_back(Vertex{p.x, p.y, 0.f, 0.f, color});
    }
    indices_.insert(indices_.end(), {base, uint16_t(base + 1), uint16_t(base + 2)});
}

void DrawNode::addQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color4B color) {
    // The same limit as in addTriangle, for four vertices; a quad is added whole or not at all.
    if (vertices_.size() + 4 > 65535) {
        return;
    }
    uint16_t base = uint16_t(vertices_.size());
    for (Vec2 p : {a, b, c, d}) {
        vertices_.push_back(Vertex{p.x, p.y, 0.f, 0.f, color});
    }
    // a-b-c-d go round the quad.
    indices_.insert(indices_.end(), {base, uint16_t(base + 1), uint16_t(base + 2), base, uint16_t(base + 2),
                                     uint16_t(base + 3)});
}

void DrawNode::drawLine(Vec2 from, Vec2 to, const Color4F& color) {
    drawSegment(from, to, lineWidth_ * 0.5f, color);
}

void DrawNode::drawSegment(Vec2 from, Vec2 to, float radius, const Color4F& color) {
    Vec2 dir = (to - from).normalized();
    // With no direction there is no sideways vector to widen along, so such a line adds nothing.
    if (dir == Vec2() || radius <= 0.f) {
        return;
    }
    // The direction turned a quarter and scaled to the half-width. From (0,0) to (10,0) with
    // radius 1 the side is (0,1), and the quad spans y from -1 to 1.
    Vec2 side = Vec2(-dir.y, dir.x) * radius;
    addQuad(from - side, to - side, to + side, from + side, toBytes(color));
}

void DrawNode::drawRect(Vec2 origin, Vec2 destination, const Color4F& color) {
    float x0 = std::min(origin.x, destination.x), x1 = std::max(origin.x, destination.x);
    float y0 = std::min(origin.y, destination.y), y1 = std::max(origin.y, destination.y);
    float h = lineWidth_ * 0.5f;
    Color4B c = toBytes(color);
    // Four bands centred on the edges; the horizontal ones cover the corners.
    addQuad({x0 - h, y0 - h}, {x1 + h, y0 - h}, {x1 + h, y0 + h}, {x0 - h, y0 + h}, c);
    addQuad({x0 - h, y1 - h}, {x1 + h, y1 - h}, {x1 + h, y1 + h}, {x0 - h, y1 + h}, c);
    // The upright bands run between the inner edges of the level ones, so a translucent colour is
    // not laid twice at the corners. For a 10 by 10 outline from (0,0) at width 2, the level bands
    // span x -1..11 and the upright ones y 1..9.
    addQuad({x0 - h, y0 + h}, {x0 + h, y0 + h}, {x0 + h, y1 - h}, {x0 - h, y1 - h}, c);
    addQuad({x1 - h, y0 + h}, {x1 + h, y0 + h}, {x1 + h, y1 - h}, {x1 - h, y1 - h}, c);
}

void DrawNode::drawSolidRect(Vec2 origin, Vec2 destination, const Color4F& color) {
    addQuad(origin, {destination.x, origin.y}, destination, {origin.x, destination.y}, toBytes(color));
}

void DrawNode::drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
    if (points.size() < 3) {
        return;
    }
    Color4B f = toBytes(fill);
    if (f.a > 0) {
        // A fan from the first point: 5 points give 3 triangles. This fills the shape properly
        // only if it is convex.
        for (size_t i = 1; i + 1 < points.size(); ++i) {
            addTriangle(points[0], points[i], points[i + 1], f);
        }
    }
    if (borderWidth > 0.f && border.a > 0.f) {
        for (size_t i = 0; i < points.size(); ++i) {
            // The modulo joins the last point back to the first to close the outline.
            drawSegment(points[i], points[(i + 1) % points.size()], borderWidth * 0.5f, border);
        }
    }
}

void DrawNode::drawDot(Vec2 center, float radius, const Color4F& color) {
    if (radius <= 0.f) {
        return;
    }
    // Larger dots get more segments within fixed bounds: radius 4 gives 12, radius 20 gives 30 and
    // radius 100 gives 64.
    int segments = std::clamp(int(radius * 1.5f), 12, 64);
    Color4B c = toBytes(color);
    for (int i = 0; i < segments; ++i) {
        // Neighbouring segments compute their shared angle by the same formula, so their edges
        // meet without a gap.
        float a0 = 2.f * PI * float(i) / float(segments), a1 = 2.f * PI * float(i + 1) / float(segments);
        addTriangle(center, center + Vec2(std::cos(a0), std::sin(a0)) * radius,
                    center + Vec2(std::cos(a1), std::sin(a1)) * radius, c);
    }
}

void DrawNode::clear() {
    vertices_.clear();
    indices_.clear();
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& world) {
    uint8_t opacity = getDisplayedOpacity();
    if (indices_.empty() || opacity == 0) {
        return;
    }
    // Assigning into a member reuses its memory from one draw to the next.
    scratch_ = vertices_;
    for (Vertex& v : scratch_) {
        Vec2 p = world.apply(Vec2(v.x, v.y));
        v.x = p.x;
        v.y = p.y;
        // Scales each shape's own alpha by the node's opacity: 128 at opacity 128 gives 64.
        v.color.a = uint8_t(v.color.a * opacity / 255);
    }
    renderer.drawTriangles(nullptr, BlendMode::Alpha, scratch_.data(), scratch_.size(), indices_.data(),
                           indices_.size());
}

}  // namespace engine
