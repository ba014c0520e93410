/*
 * Lays a line as evenly spaced points and bends it into a hanging curve. Each update starts over
 * from the two ends and passes the points through three arrays: straight in initial_, sagged in
 * current_, and copied to projected_, which getSegmentProjection and getPoint read. Nothing
 * carries over from one update to the next, and init must set the count before update does
 * anything.
 */
#include "game/fishing/Line.h"

std::unique_ptr<Line> Line::create(int count, const _vector2& a, const _vector2& b) {
    auto line = std::make_unique<Line>();
    if (!line->init(count, a, b)) {
        return nullptr;
    }
    return line;
}

bool Line::init(int count, const _vector2& a, const _vector2& b) {
    if (count < 1) {
        return false;
    }
    count_ = count;
    const auto points = static_cast<size_t>(count) + 1;
    if (initial_.size() < points) {
        initial_.resize(points);
        current_.resize(points);
        projected_.resize(points);
    }
    update(0.0f, a, b, 0.0f);
    return true;
}

void Line::update(float /*dt*/, const _vector2& a, const _vector2& b, float sag) {
    if (count_ < 1) {
        return;
    }
    lerp(a, b);
    copy_initial();
    // With count 10 and sag 2 the factor is 0.2 and the middle bracket 25 - 50 = -25, so point 5
    // drops 5 pixels. A negative sag lifts the line above the chord.
    const float factor = sag / static_cast<float>(count_);
    for (int i = 1; i < count_; ++i) {
        // i^2 - count*i is 0 at both ends and most negative in the middle: a parabola hanging below the
        // chord.
        const double bracket = static_cast<double>(i) * i - static_cast<double>(count_) * i;
        current_[i].y += factor * static_cast<float>(bracket);
    }
    projection();
}

void Line::lerp(const _vector2& a, const _vector2& b) {
    for (int i = 0; i <= count_; ++i) {
        initial_[i] = _vector2::lerp(a, b, static_cast<float>(i) / static_cast<float>(count_));
    }
}

void Line::copy_initial() {
    for (int i = 0; i <= count_; ++i) {
        current_[i] = initial_[i];
    }
}

void Line::projection() {
    for (int i = 0; i <= count_; ++i) {
        projected_[i] = current_[i];
    }
}

line2 Line::getSegmentProjection(int i) const {
    if (projected_.empty()) {
        return {};
    }
    if (i < 0 || i >= count_) {
        return line2(projected_[0], _vector2());
    }
    // The second argument is the offset to the next point, not the point itself.
    return line2(projected_[i], projected_[i + 1] - projected_[i]);
}

_vector2 Line::getPoint(int i) const {
    if (i < 0 || i > count_ || projected_.empty()) {
        return {};
    }
    return projected_[i];
}

_vector2 Line::getInitialPoint(int i) const {
    if (i < 0 || i > count_ || initial_.empty()) {
        return {};
    }
    return initial_[i];
}
