#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "game/fishing/Vector.h"

/// One segment of the rod: the number of its picture ("rod_<picture>.png") and its length in picture pixels.
struct RodInfo {
    int picture = 0;
    int length = 0;
};

/// Where one segment picture of the rod goes on the screen, in the rod layer's pixels.
struct RodSegmentPose {
    /// False when the segment is too short on the screen to be drawn.
    bool visible = false;
    float x = 0.0f;
    float y = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    /// Clockwise, in degrees.
    float rotation = 0.0f;
};

/// The rod's model: a chain of segments standing up from the hand, bent by the strain of the fish and of
/// the player's tilt, and turned by its pitch and yaw; plus the motion of the rod in every part of a cast
/// (tilt from the accelerometer, the swing, the turn toward the landing point, the wait, the strike and the
/// fight). It draws nothing: the rod layer reads the segment poses and points after every update, and adds
/// the float's own update and the line (see each update's comment for what the layer does after it).
///
/// World frame: x across the screen, y up, z away from the player, in world units; screen pixels are world
/// units times the scale of the device (window height / 0.8).
/// What of the phone's tilt the rod follows in a frame: the forward tilt (pitch; else the rod slowly
/// rises), the sideways tilt (yaw), both or neither.
enum class RodFollow { Nothing, Turn, Tilt, TiltAndTurn };

class Rod {
  public:
    /// The game's rod: 30 segments, handle first (picture i is "rod_<i>.png").
    static const std::array<RodInfo, 30> kSegments;
    /// Where the hand holds the rod, in world units.
    static constexpr _vector3 kHandStart{0.2f, -0.15f, 0.0f};
    /// World units per picture pixel of the segment lengths (the rod is 1.0 units long, the handle 0.32).
    static constexpr float kSegmentScale = 0.0010741139f;
    /// An accelerometer y above this (in g) is the upward flick that casts.
    static constexpr double kCastFlickY = 1.5;
    /// The strike: the accelerometer y below this (in g) ...
    static constexpr double kStrikeY = -0.8;
    /// ... after more than this many consecutive falling samples.
    static constexpr int kStrikeFallingSamples = 4;
    /// The pitch the swing brings the rod to (5 pi / 16), radians.
    static constexpr float kSwingPitch = 0.9817477f;
    /// The yaw the swing brings the rod to, radians.
    static constexpr float kSwingYaw = 0.44505894f;
    /// Speed of the swing and of the turn toward the landing point, radians per second.
    static constexpr float kSwingSpeed = 2.0f;

    /// A rod of `len` segments from `info` (at least `len` rows), standing straight up from `start`, each
    /// segment `info[i].length * scale` long. Null when `len` is below 1 or `info` is too short.
    static std::unique_ptr<Rod> create(const _vector3& start, int len, std::span<const RodInfo> info,
                                       float scale);
    /// The game's rod: kSegments from kHandStart at kSegmentScale.
    static std::unique_ptr<Rod> createGameRod();

    /// Not copyable: the rod layer owns its one rod.
    Rod(const Rod&) = delete;
    Rod& operator=(const Rod&) = delete;

    /// True when the sample is the upward flick that casts (y above 1.5 g).
    static bool isCastFlick(double y) { return y > kCastFlickY; }

    // --- Geometry ---------------------------------------------------------------------------------------

    /// Rebuilds the current points from the straight rod: bends it by `strain` (bend about x, unused, bend
    /// about z), moves it by `position`, turns it about the hand by `rotation` (about x, then y, then z, in
    /// radians) and projects it onto the screen plane.
    void update(const _vector3& position, const _vector3& rotation, const _vector3& strain);
    /// Number of segments.
    int getLength() const { return len_; }
    /// Current point 0, where the hand holds the rod.
    _vector3 getHandPosition() const { return current_[0]; }
    /// The midpoint of the last two current points: where the line leaves the rod, in world units.
    _vector3 getLineAttachmentPoint() const;
    /// Current point i (0..len); the zero vector outside that range.
    _vector3 getLineAttachmentPointBySegment(int i) const;
    /// Projected segment i (0..len-1) from point i to point i+1, both scaled by `s`; outside that range a
    /// zero-length segment at projected point 0 (scaled).
    line2 getSegmentProjection(int i, float s) const;
    /// The screen point where the line leaves the tip, in pixels relative to the window's vertical centre
    /// line (x) and its bottom (y), for a window `windowWidth` wide and `scaleDevice` pixels per unit.
    _vector2 getLineAttachmentPoint2(float windowWidth, float scaleDevice) const;
    /// The x and y of current point i times `scaleDevice`; zero outside 0..len.
    _vector2 getLineAttachmentPoint2BySegment(int i, float scaleDevice) const;
    /// Where segment i's picture goes: the segment's projection with scale `scaleDevice`, shifted by half
    /// the window's width, stretched along its length (against the row's length in picture pixels), W/720
    /// wide and turned along it; hidden when shorter than 0.0005 pixels.
    RodSegmentPose getSegmentPose(int i, float windowWidth, float scaleDevice) const;
    /// The sag of a line piece between two points of the rod `distance` world units apart, in pixels:
    /// lineSlack * 20 * (2.5 - distance) / 2.5.
    float getLineSag(float distance) const { return lineSlack_ * 20.0f * (2.5f - distance) / 2.5f; }

    // --- Motion (what the rod layer runs in each state) -------------------------------------------------

    /// One accelerometer sample in g (the rod's listener). Counts consecutive falling y values and stores
    /// the sample with each axis clamped to [-2, 2].
    void onAcceleration(double x, double y, double z, double timestamp);
    /// Forgets the stored sample, the falling count and its time.
    void resetAccelerator();
    /// Clears the bend that the fight adds.
    void reset() { externalStrain_ = _vector3::zero; }
    /// One frame of the rod: its orientation from the stored tilt as `follow` says, the fight's reel input
    /// lowering it, then update(). The layer then draws, runs the float's frame and the main line.
    void updateMotion(float dt, RodFollow follow, float input);
    /// Rebuilds the points with the current orientation and strain and no time passing (a redraw).
    void updatePose();
    /// The return to rest before aiming: yaw moves to 0 at 1 rad/s. True (and the line along the rod gets
    /// slack 0.5) once it is there. Redraws (updatePose) on every call.
    bool updateToZero(float dt);
    /// The swing before the cast: pitch and yaw move to kSwingPitch and kSwingYaw at 2 rad/s. True (slack
    /// 0.5) in a frame in which both end at their goals. Redraws on every call.
    bool updateSwing(float dt);
    /// One frame of the cast: the line pays out, pitch turns to pi/4 and yaw toward `landing` (the float's
    /// landing point) at 2 rad/s, then updateMotion(dt, RodFollow::TiltAndTurn, 0). True when, in this frame,
    /// the yaw reached its goal or the pitch reached pi/4; the rod layer reports the cast done only when the
    /// float is also on the water after its frame.
    bool updateCast(float dt, const _vector3& landing);
    /// One frame of the wait: the line along the rod slackens up to 1; the rod rises and follows sideways
    /// tilt. (The layer shows the float.)
    void updateWait(float dt);
    /// One frame of the bite: the slack returns to 0; the rod rises. True while the player's strike holds:
    /// the stored y is below -0.8 g after more than four falling samples. (The layer hides the float.)
    bool updateNibble(float dt);
    /// One frame of the fight: no slack, the fight's bend `strain` (about x, unused, about z) and the reel
    /// input `input` (radians turned this frame, lowering the rod), with tilt and turn.
    void updateAngling(float dt, const _vector3& strain, float input);
    /// True when the stored sample is a strike (see updateNibble).
    bool isStrike() const { return accelY_ < kStrikeY && fallingSamples_ > kStrikeFallingSamples; }

    /// (pitch, yaw, roll) in radians.
    _vector3 getHandAlpha() const { return {pitch_, yaw_, roll_}; }
    /// Pitch in radians, -pi/12 (lowered toward the water) to pi/3 (raised); positive leans the tip away.
    float getPitch() const { return pitch_; }
    /// Yaw in radians, -pi/3 (left) to pi/6 (right).
    float getYaw() const { return yaw_; }
    /// Sets the orientation directly (radians), clamped to the rod's range; for tests and the tutorial.
    void setOrientation(float pitch, float yaw);
    /// The bend used by the last update: (about x, 0, about z), the fight's bend included.
    _vector3 getStrain() const { return strain_; }
    /// Slack of the line along the rod (sag factor).
    float getLineSlack() const { return lineSlack_; }
    /// Consecutive samples in which y fell.
    int getFallingSamples() const { return fallingSamples_; }
    /// The stored (clamped) accelerometer y.
    double getAccelY() const { return accelY_; }

  private:
    Rod() = default;
    bool init(const _vector3& start, int len, std::span<const RodInfo> info, float scale);
    void makeImpact(float dt, bool tilt, bool turn, float input);
    void strain(const _vector3& s);
    void move(const _vector3& position);
    void rotate(const _vector3& a);
    void projection();

    int len_ = 0;
    std::vector<int> pictureLengths_;
    std::vector<_vector3> initial_;
    std::vector<_vector3> current_;
    std::vector<_vector2> projected_;

    float pitch_ = 0.0f;
    float yaw_ = 0.0f;
    float roll_ = 0.0f;
    _vector3 position_;
    _vector3 strain_;
    _vector3 externalStrain_;
    float lineSlack_ = 0.0f;

    bool hasSample_ = false;
    double accelX_ = 0.0;
    double accelY_ = 0.0;
    double accelZ_ = 0.0;
    double accelTime_ = 0.0;
    int fallingSamples_ = 0;
};
