#pragma once

/// The reel the player turns during the fight (the reel controls implement it).
class ReelAngling {
  public:
    virtual ~ReelAngling() = default;
    /// How far the reel was turned since the last call, in radians, the shorter way across a full turn:
    /// positive (clockwise) winds the line in. Called once per fight frame with the frame time `dt`.
    virtual float getUpdateAngle(float dt) = 0;
};
