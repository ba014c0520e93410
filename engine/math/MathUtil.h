#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

inline constexpr float PI = 3.14159265358979323846f;

/// Degrees to radians.
constexpr float degreesToRadians(float degrees) {
    return degrees * (PI / 180.f);
}
/// Radians to degrees.
constexpr float radiansToDegrees(float radians) {
    return radians * (180.f / PI);
}
/// `value` limited to [lo, hi].
constexpr float clampf(float value, float lo, float hi) {
    return std::min(std::max(value, lo), hi);
}
/// Linear interpolation: `from` at t = 0, `to` at t = 1.
constexpr float lerpf(float from, float to, float t) {
    return from + (to - from) * t;
}

}  // namespace engine
