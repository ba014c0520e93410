#pragma once

#include "game/fishing/Vector.h"

/// The rod as the fight sees it (the rod layer implements it). Points are in world units.
class RodAngling {
  public:
    virtual ~RodAngling() = default;
    /// One fight frame of the rod: bent by `strain` (about x, unused, about z) toward the fish and lowered
    /// by the reel `input` (radians turned this frame).
    virtual void updateAngling(float dt, const _vector3& strain, float input) = 0;
    /// Where the line leaves the rod tip, after the last update.
    virtual _vector3 getLineAttachmentPoint() = 0;
    /// Where the hand holds the rod.
    virtual _vector3 getHandPosition() = 0;
    /// The rod's (pitch, yaw, roll) in radians.
    virtual _vector3 getHandAlpha() = 0;
};
