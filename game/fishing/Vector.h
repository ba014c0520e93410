#pragma once

#include <algorithm>
#include <cmath>

// The float vectors of the fishing world (x across the screen, y up, z away from the player) and the 2-D
// segment used by the rod, the float, the line and the fight. Plain values; every operation is inline.

/// Arc cosine whose argument is clamped to [-1, 1] first, so rounding just past 1 gives 0 instead of NaN.
inline float n_acos(float c) {
    return std::acos(std::clamp(c, -1.0f, 1.0f));
}

/// A point or direction in the fishing world, in world units.
struct _vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr _vector3() = default;
    constexpr _vector3(float xx, float yy, float zz) : x(xx), y(yy), z(zz) {}

    /// The vector (0, 0, 0).
    static const _vector3 zero;

    _vector3& operator+=(const _vector3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    _vector3& operator-=(const _vector3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr _vector3 operator+(const _vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr _vector3 operator-(const _vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr _vector3 operator-() const { return {-x, -y, -z}; }
    constexpr _vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const _vector3&) const = default;

    /// Dot product.
    constexpr float dot(const _vector3& o) const { return x * o.x + y * o.y + z * o.z; }
    /// Euclidean length.
    float length() const { return std::sqrt(dot(*this)); }
    /// The unit vector in the same direction; the zero vector stays zero.
    _vector3 norm() const {
        const float len = length();
        return len > 0.0f ? _vector3(x / len, y / len, z / len) : _vector3();
    }

    /// This point rotated by `angle` radians about the unit `axis` through the origin, right-handed (a
    /// positive angle turns counter-clockwise when the axis points at the viewer).
    _vector3 rotate(const _vector3& axis, float angle) const {
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        const float t = 1.0f - c;
        const _vector3& a = axis;
        return {(t * a.x * a.x + c) * x + (t * a.x * a.y - s * a.z) * y + (t * a.x * a.z + s * a.y) * z,
                (t * a.x * a.y + s * a.z) * x + (t * a.y * a.y + c) * y + (t * a.y * a.z - s * a.x) * z,
                (t * a.x * a.z - s * a.y) * x + (t * a.y * a.z + s * a.x) * y + (t * a.z * a.z + c) * z};
    }
    /// This point rotated by `angle` radians about the unit `axis` through `centre`.
    _vector3 rotate(const _vector3& centre, const _vector3& axis, float angle) const {
        return (*this - centre).rotate(axis, angle) + centre;
    }

    /// Distance between two points.
    static float distance(const _vector3& a, const _vector3& b) { return (a - b).length(); }
    /// Unsigned angle between two vectors in radians, 0..pi; 0 when either is the zero vector.
    static float angle(const _vector3& a, const _vector3& b) {
        const _vector3 na = a.norm();
        const _vector3 nb = b.norm();
        if (na == zero || nb == zero) {
            return 0.0f;
        }
        return n_acos(na.dot(nb));
    }
    /// The point a fraction `t` of the way from `a` to `b` (t = 0 gives a, t = 1 gives b).
    static constexpr _vector3 lerp(const _vector3& a, const _vector3& b, float t) { return a + (b - a) * t; }
};

inline constexpr _vector3 _vector3::zero{};

/// A point or direction on the screen plane.
struct _vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr _vector2() = default;
    constexpr _vector2(float xx, float yy) : x(xx), y(yy) {}

    constexpr _vector2 operator+(const _vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr _vector2 operator-(const _vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr _vector2 operator*(float s) const { return {x * s, y * s}; }
    _vector2& operator+=(const _vector2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr bool operator==(const _vector2&) const = default;

    /// Dot product.
    constexpr float dot(const _vector2& o) const { return x * o.x + y * o.y; }
    /// z of the 3-D cross product: negative when `o` lies clockwise of this vector.
    constexpr float cross(const _vector2& o) const { return x * o.y - y * o.x; }
    /// Euclidean length.
    float length() const { return std::sqrt(dot(*this)); }
    /// The unit vector in the same direction; the zero vector stays zero.
    _vector2 norm() const {
        const float len = length();
        return len > 0.0f ? _vector2(x / len, y / len) : _vector2();
    }
    /// This vector turned counter-clockwise by `a` radians: x' = x cos a - y sin a, y' = y cos a + x sin a.
    _vector2 rotate(float a) const {
        const float c = std::cos(a);
        const float s = std::sin(a);
        return {x * c - y * s, y * c + x * s};
    }

    /// Unsigned angle between two vectors in radians, 0..pi; 0 when either is the zero vector.
    static float angle(const _vector2& a, const _vector2& b) {
        const _vector2 na = a.norm();
        const _vector2 nb = b.norm();
        if (na == _vector2() || nb == _vector2()) {
            return 0.0f;
        }
        return n_acos(na.dot(nb));
    }
    /// Signed angle from `a` to `b` in radians, -pi..pi: positive counter-clockwise.
    static float angle_sign(const _vector2& a, const _vector2& b) {
        const float unsignedAngle = angle(a, b);
        return a.cross(b) < 0.0f ? -unsignedAngle : unsignedAngle;
    }
    /// The point a fraction `t` of the way from `a` to `b`.
    static constexpr _vector2 lerp(const _vector2& a, const _vector2& b, float t) { return a + (b - a) * t; }
};

/// A 2-D segment: a start point and a direction vector (the end is start + dir).
struct line2 {
    _vector2 start;
    _vector2 dir;

    constexpr line2() = default;
    constexpr line2(const _vector2& s, const _vector2& d) : start(s), dir(d) {}

    /// The direction's angle from the +x axis in radians, counter-clockwise, in (-pi, pi].
    float angle() const { return std::atan2(dir.y, dir.x); }
    /// The segment's length.
    float length() const { return dir.length(); }
    /// The end point.
    constexpr _vector2 end() const { return start + dir; }
};
