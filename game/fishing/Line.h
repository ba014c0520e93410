#pragma once

#include <memory>
#include <vector>

#include "game/fishing/Vector.h"

/// The geometry of one piece of fishing line: `count` segments between two ends, evenly spaced along the
/// straight chord and then sagged into a parabola. Both ends never move; the deepest point, in the middle,
/// lies sag * count / 4 pixels below the chord. Points are in the caller's pixels (the line layers use x
/// from the window's vertical centre line and y from its bottom).
class Line {
  public:
    /// A straight line of `count` segments (at least 1) from `a` to `b`. Null when count is below 1.
    static std::unique_ptr<Line> create(int count, const _vector2& a, const _vector2& b);

    Line() = default;
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;

    /// Sets the segment count (at least 1; the point arrays are sized at the first call and grow when a
    /// later count is larger) and lays the line straight from `a` to `b`. False for a count below 1.
    bool init(int count, const _vector2& a, const _vector2& b);
    /// Recomputes the line from `a` to `b` with sag `sag` (pixels per segment of depth; 0 is straight).
    /// `dt` is not used: the line has no inertia.
    void update(float dt, const _vector2& a, const _vector2& b, float sag);
    /// Spaces the initial points evenly from `a` to `b`.
    void lerp(const _vector2& a, const _vector2& b);
    /// Copies the initial points to the current points.
    void copy_initial();
    /// Copies the current points to the projected points (the ones drawn).
    void projection();
    /// Segment i (0 <= i < count) from projected point i to i + 1; any other i gives a zero-length segment
    /// at projected point 0.
    line2 getSegmentProjection(int i) const;

    /// Number of segments.
    int getCount() const { return count_; }
    /// Projected point i (0..count); the zero point outside that range.
    _vector2 getPoint(int i) const;
    /// Initial (straight) point i (0..count); the zero point outside that range.
    _vector2 getInitialPoint(int i) const;

  private:
    int count_ = 0;
    std::vector<_vector2> initial_;
    std::vector<_vector2> current_;
    std::vector<_vector2> projected_;
};
