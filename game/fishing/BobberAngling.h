#pragma once

#include "game/fishing/Vector.h"

/// The float as the fight sees it (the float layer implements it).
class BobberAngling {
  public:
    virtual ~BobberAngling() = default;
    /// The float's world position.
    virtual _vector3 getLineAttachmentPoint() = 0;
    /// One fight frame of the float: the fish's pull `force` against the line's pull toward `tip` with
    /// strength `k` (the tension); see Bobber::moveBobber.
    virtual void moveBobber(float dt, const _vector3& force, const _vector3& tip, float k) = 0;
    /// The float's screen point in pixels (x from the window's vertical centre line, y from its bottom).
    virtual _vector2 getLineAttachmentPoint2() = 0;
};
