#pragma once

#include <memory>

#include "game/fishing/Vector.h"

/// The float's model: where it is in the world (x across, y up with the water at y = 0, z away from the
/// player), where that is on the screen, its flight to the aimed point during the cast, and how the fight
/// drags it across the water. The float layer draws it and owns it.
///
/// Screen units are world units seen through the player's eyes: x from the window's vertical centre line,
/// y from its bottom, with the horizon at 0.6; multiply by the scale of the device for pixels.
class Bobber {
  public:
    /// Length of every cast's flight in seconds.
    static constexpr float kFlightTime = 1.5f;
    /// Screen height of the horizon, in screen units.
    static constexpr float kHorizon = 0.6f;

    /// A float resting at `position`.
    static std::unique_ptr<Bobber> create(const _vector3& position);
    explicit Bobber(const _vector3& position);

    /// Moves the float to `p` at once (ending any flight) and reprojects it.
    void setPosition(const _vector3& p);
    /// Advances a flight by `dt` seconds, then reprojects.
    void update(float dt);
    /// Starts the cast's flight from the current position to the water under a screen point:
    /// `screenPoint` / `scale` in screen units (pass the aim in pixels with x taken from the window's
    /// centre, and the scale of the device).
    void setTargetSreenPos(const _vector2& screenPoint, float scale);
    /// True when the float lies on the water: not flying and at y = 0.
    bool isOnWater() const;
    /// True during the cast's flight.
    bool isInFlight() const { return inFlight_; }
    /// How long a flight takes, in seconds (always 1.5).
    float getTargetTime() const { return kFlightTime; }
    /// Where the current (or last) flight lands.
    const _vector3& getFlightEnd() const { return flightEnd_; }
    /// One frame of the fight: the fish's pull `a` and the line's pull toward `b` (the rod tip) with
    /// strength `k` (the tension) move the float across the water by at most 0.01 units per axis; it never
    /// goes farther than z = 1.5.
    void moveBobber(float dt, const _vector3& a, const _vector3& b, float k);
    /// The current world position.
    const _vector3& getPosition() const { return position_; }
    /// The screen position in screen units.
    const _vector2& getScreen() const { return screen_; }
    /// The screen position times `s` (pixels when `s` is the scale of the device).
    _vector2 getProjection(float s) const { return screen_ * s; }
    /// Where the line meets the float on the screen, in pixels for `scaleDevice` pixels per unit.
    _vector2 getLineAttachmentPoint2(float scaleDevice) const { return getProjection(scaleDevice); }

    /// The screen point (screen units) of a world point. Points at or behind the player's eye (z <= -1)
    /// are treated as just in front of it.
    static _vector2 project(const _vector3& p);
    /// The point on the water seen at screen point (u, v) in screen units. Points at or above the horizon
    /// are treated as just below it (the far edge of the water).
    static _vector3 unproject(float u, float v);

  private:
    void projection();

    _vector3 position_;
    _vector2 screen_;
    _vector3 flightStart_;
    _vector3 flightEnd_;
    float flightTime_ = 0.0f;
    bool inFlight_ = false;
};
