#pragma once

#include <numbers>

#include "game/fishing/Vector.h"

/// The reel's model on the reel controls: the angle the player has turned it to with a finger and how far
/// it turned between two frames of the fight. The reel controls layer draws it and forwards its touches.
class ReelControl {
  public:
    /// Turns the reel by the angle between two touch points taken relative to the reel's centre:
    /// clockwise on the screen (y up) is positive. The angle stays within [0, 2 pi).
    void turn(const _vector2& previous, const _vector2& current);
    /// The reel's angle in radians, 0 <= angle < 2 pi.
    float getReelAngle() const { return reelAngle_; }
    /// Sets the reel's angle (wrapped into [0, 2 pi)).
    void setReelAngle(float radians);
    /// How far the reel turned since the last call, in radians, the shorter way round (so crossing the
    /// 0 / 2 pi seam counts as a small turn): positive clockwise. 0 on the reel's very first call.
    float getUpdateAngle();

    /// The shorter signed turn from angle `previous` to angle `current` (both radians): in [-pi, pi].
    static float shortestTurn(float previous, float current);

  private:
    // Above 2 pi: getUpdateAngle has not been called yet.
    static constexpr float kNoPreviousAngle = 4.0f * std::numbers::pi_v<float>;

    float reelAngle_ = 0.0f;
    // The angle at the last getUpdateAngle.
    float previousAngle_ = kNoPreviousAngle;
};
