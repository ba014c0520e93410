/*
 * A plain width and height pair whose scaling operators return new values; negative sizes are
 * accepted, and equality compares the floats exactly.
 */
#pragma once

namespace engine {

/// A width and height in points.
struct Size {
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(const Size&) const = default;
};

}  // namespace engine
