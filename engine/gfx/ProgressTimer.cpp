/*
 * Draws a part of a sprite's quad, chosen by a percentage, as its own triangles. The setters only
 * store state; draw takes the sprite's quad, colour, texture and blend mode anew and builds the
 * geometry each time. Both shapes are worked out in the quad's upright local bounds, and one
 * helper turns each resulting point into a transformed, textured vertex.
 */
#include "engine/gfx/ProgressTimer.h"

#include <cmath>

#include "engine/math/MathUtil.h"

namespace engine {

RefPtr<ProgressTimer> ProgressTimer::create(Sprite* sprite) {
    return createWithInit<ProgressTimer>(sprite);
}

bool ProgressTimer::init(Sprite* sprite) {
    if (!sprite || !Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

// A null sprite is accepted here, though not in init: the old content size stays and draw shows
// nothing. The size is copied once, so call this again after the sprite's size changes.
void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_ = RefPtr<Sprite>(sprite);
    if (sprite_) {
        setContentSize(sprite_->getContentSize());
    }
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = clampf(percentage, 0.f, 100.f);
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& world) {
    Vertex quad[4];
    if (!sprite_ || percentage_ <= 0.f || !sprite_->getQuad(quad)) {
        return;
    }
    // Multiplies two 0..255 values and scales back, so 255 is neutral: 128 with 128 gives 64.
    uint8_t opacity = uint8_t(getDisplayedOpacity() * sprite_->getDisplayedOpacity() / 255);
    if (opacity == 0) {
        return;
    }
    Color3B own = getDisplayedColor(), tint = sprite_->getDisplayedColor();
    Color4B color(uint8_t(own.r * tint.r / 255), uint8_t(own.g * tint.g / 255), uint8_t(own.b * tint.b / 255),
                  opacity);

    // The quad may be mirrored; work in its upright bounds and map back through the corner coordinates.
    float x0 = std::fmin(quad[0].x, quad[1].x), x1 = std::fmax(quad[0].x, quad[1].x);
    float y0 = std::fmin(quad[0].y, quad[2].y), y1 = std::fmax(quad[0].y, quad[2].y);
    float w = x1 - x0, h = y1 - y0;
    // Also keeps the divisions in vertexAt away from zero.
    if (w <= 0.f || h <= 0.f) {
        return;
    }
    auto vertexAt = [&](Vec2 p) {
        // Fractions along the quad's own bottom edge (0 -> 1) and left edge (0 -> 2).
        float s = (p.x - quad[0].x) / (quad[1].x - quad[0].x);
        float t = (p.y - quad[0].y) / (quad[2].y - quad[0].y);
        Vertex v;
        Vec2 q = world.apply(p);
        v.x = q.x;
        v.y = q.y;
        v.u = quad[0].u + s * (quad[1].u - quad[0].u) + t * (quad[2].u - quad[0].u);
        v.v = quad[0].v + s * (quad[1].v - quad[0].v) + t * (quad[2].v - quad[0].v);
        v.color = color;
        return v;
    };

    vertices_.clear();
    indices_.clear();
    float alpha = percentage_ / 100.f;
    if (type_ == Type::Bar) {
        // A rate counts only as zero or positive; an axis with rate 0 keeps its full extent.
        float ax = barChangeRate_.x > 0.f ? alpha : 1.f, ay = barChangeRate_.y > 0.f ? alpha : 1.f;
        float mx = x0 + w * clampf(midpoint_.x, 0.f, 1.f), my = y0 + h * clampf(midpoint_.y, 0.f, 1.f);
        // Each side moves from the midpoint towards its own edge. At 50 % in bounds 0..100, a
        // midpoint of 0.5 gives 25..75 and a midpoint of 0 gives 0..50.
        float bx0 = mx - (mx - x0) * ax, bx1 = mx + (x1 - mx) * ax;
        float by0 = my - (my - y0) * ay, by1 = my + (y1 - my) * ay;
        for (Vec2 p : {Vec2(bx0, by0), Vec2(bx1, by0), Vec2(bx0, by1), Vec2(bx1, by1)}) {
            vertices_.push_back(vertexAt(p));
        }
        indices_ = {0, 1, 2, 2, 1, 3};
    } else {
        Vec2 center(x0 + w * clampf(midpoint_.x, 0.f, 1.f), y0 + h * clampf(midpoint_.y, 0.f, 1.f));
        float sign = reverse_ ? -1.f : 1.f;
        // Angle of a point from twelve o'clock in the sweep's direction, 0..2pi.
        auto sweepAngle = [&](Vec2 p) {
            Vec2 d = p - center;
            // The arguments are swapped from the usual order so that zero points up and angles
            // grow clockwise; the sign mirrors x for the reverse sweep.
            float a = std::atan2(sign * d.x, d.y);
            return a < 0.f ? a + 2.f * PI : a;
        };
        // Where the ray from the centre at sweep angle `a` leaves the bounds.
        auto edgePoint = [&](float a) {
            Vec2 dir(sign * std::sin(a), std::cos(a));
            // The nearest wall that the ray faces wins. Walls almost parallel to the ray are left
            // out, which avoids dividing by nearly zero.
            float t = 1e30f;
            if (dir.x > 1e-6f)
                t = std::fmin(t, (x1 - center.x) / dir.x);
            if (dir.x < -1e-6f)
                t = std::fmin(t, (x0 - center.x) / dir.x);
            if (dir.y > 1e-6f)
                t = std::fmin(t, (y1 - center.y) / dir.y);
            if (dir.y < -1e-6f)
                t = std::fmin(t, (y0 - center.y) / dir.y);
            return center + dir * t;
        };
        float end = alpha * 2.f * PI;
        std::vector<Vec2> rim{edgePoint(0.f)};
        // Corners in sweep order starting after twelve o'clock.
        Vec2 corners[4] = {{x1, y1}, {x1, y0}, {x0, y0}, {x0, y1}};
        if (reverse_) {
            std::swap(corners[0], corners[3]);
            std::swap(corners[1], corners[2]);
        }
        for (Vec2 corner : corners) {
            float a = sweepAngle(corner);
            // In a square with a central midpoint at 50 %, the end is pi and the corners at pi/4
            // and 3pi/4 join the rim. A corner at angle 0 is already the first rim point.
            if (a > 0.f && a < end) {
                rim.push_back(corner);
            }
        }
        // At 100 % the start point is reused, so rounding in 2 * pi cannot leave a gap or overlap
        // at the seam.
        rim.push_back(alpha >= 1.f ? edgePoint(0.f) : edgePoint(end));
        vertices_.push_back(vertexAt(center));
        for (Vec2 p : rim) {
            vertices_.push_back(vertexAt(p));
        }
        // A fan around vertex 0, the centre: the 50 % example has four rim points and so three
        // triangles.
        for (uint16_t i = 1; i + 1 < uint16_t(vertices_.size()); ++i) {
            indices_.insert(indices_.end(), {0, i, uint16_t(i + 1)});
        }
    }
    renderer.drawTriangles(sprite_->getTexture(), sprite_->getBlendMode(), vertices_.data(), vertices_.size(),
                           indices_.data(), indices_.size());
}

}  // namespace engine
