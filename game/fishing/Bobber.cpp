#include "game/fishing/Bobber.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kFloatEpsilon = 1.1920929e-7f;
// The perspective divides by z + 1 and by the distance below the horizon; neither may reach zero.
constexpr float kNearestDepth = 1e-3f;
constexpr float kMaxStep = 0.01f;
constexpr float kFarthest = 1.5f;
// Frame times that add up to 1.5 s in exact arithmetic (90 frames of 1/60 s) fall just short of it in
// float; the flight ends on that frame all the same.
constexpr float kFlightTolerance = 1e-4f;

}  // namespace

std::unique_ptr<Bobber> Bobber::create(const _vector3& position) {
    return std::make_unique<Bobber>(position);
}

Bobber::Bobber(const _vector3& position) : position_(position), flightStart_(position), flightEnd_(position) {
    projection();
}

void Bobber::setPosition(const _vector3& p) {
    position_ = p;
    inFlight_ = false;
    flightTime_ = 0.0f;
    projection();
}

void Bobber::update(float dt) {
    if (inFlight_) {
        flightTime_ += dt;
        if (flightTime_ >= kFlightTime - kFlightTolerance) {
            position_ = flightEnd_;
            position_.y = 0.0f;
            inFlight_ = false;
            flightTime_ = 0.0f;
        } else {
            position_ = _vector3::lerp(flightStart_, flightEnd_, flightTime_ / kFlightTime);
            // A parabola from the water up to 0.5 units at mid-flight and back down.
            const float t = 0.75f - flightTime_;
            position_.y = 0.5f - 0.8888889f * t * t;
        }
    }
    projection();
}

void Bobber::setTargetSreenPos(const _vector2& screenPoint, float scale) {
    const _vector2 target = scale != 0.0f ? screenPoint * (1.0f / scale) : _vector2();
    flightTime_ = 0.0f;
    inFlight_ = true;
    flightStart_ = position_;
    flightEnd_ = unproject(target.x, target.y);
}

bool Bobber::isOnWater() const {
    return !inFlight_ && std::fabs(position_.y) < kFloatEpsilon;
}

void Bobber::moveBobber(float dt, const _vector3& a, const _vector3& b, float k) {
    const float x = position_.x;
    const float z = position_.z;
    float depth = 3.0f * z;
    if (std::fabs(depth) < kNearestDepth) {
        depth = std::copysign(kNearestDepth, depth);
    }
    const float stepX = std::clamp((a.x + k * (b.x - x)) * dt / depth, -kMaxStep, kMaxStep);
    const float stepZ = std::clamp((a.z + k * (b.z - z)) * dt / depth, -kMaxStep, kMaxStep);
    position_.x = x + stepX;
    position_.z = std::min(z + stepZ, kFarthest);
    projection();
}

_vector2 Bobber::project(const _vector3& p) {
    const float d = std::max(p.z + 1.0f, kNearestDepth);
    return {p.x / d, kHorizon - (kHorizon - p.y) / d};
}

_vector3 Bobber::unproject(float u, float v) {
    const float below = std::max(kHorizon - v, kNearestDepth);
    const float z = kHorizon / below - 1.0f;
    return {u * (z + 1.0f), 0.0f, z};
}

void Bobber::projection() {
    screen_ = project(position_);
}
