/*
 * Models a bending rod as a chain of points and turns accelerometer samples into its motion.
 * onAcceleration stores the latest sample; the per-state update methods adjust slack and
 * orientation, then updateMotion lets makeImpact turn the stored tilt into pitch, yaw and bend,
 * and updatePose rebuilds the points from them. updateToZero and updateSwing skip the tilt and go
 * straight to updatePose. Every rebuild starts from the straight rod in initial_, so the shape
 * depends only on the current pose and strain, and the getters return the points of the last
 * rebuild.
 */
#include "game/fishing/Rod.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kMinPitch = -kPi / 12.0f;
constexpr float kMaxPitch = kPi / 3.0f;
constexpr float kMinYaw = -kPi / 3.0f;
constexpr float kMaxYaw = kPi / 6.0f;
constexpr float kCastPitch = kPi / 4.0f;
// Turns smaller than the float epsilon are skipped: they would only add rounding.
constexpr float kSmallestTurn = 1.1920929e-7f;
constexpr double kAxisLimit = 2.0;

const _vector3 kAxisX{1.0f, 0.0f, 0.0f};
const _vector3 kAxisY{0.0f, 1.0f, 0.0f};
const _vector3 kAxisZ{0.0f, 0.0f, 1.0f};

// Moves `value` toward `goal` by `step`; true when it reached (or already was at) the goal, which it then
// holds exactly.
bool moveToward(float& value, float goal, float step) {
    if (value < goal) {
        value += step;
        if (value < goal) {
            return false;
        }
    } else if (value > goal) {
        value -= step;
        if (value > goal) {
            return false;
        }
    }
    value = goal;
    return true;
}

float degrees(float radians) {
    return radians * 180.0f / kPi;
}

}  // namespace

// Only the lengths are read here. They add up to 931 picture pixels, which kSegmentScale turns
// into a rod 1.0 unit long, so changing one length changes the whole rod's reach.
const std::array<RodInfo, 30> Rod::kSegments = {{
    {0, 302}, {1, 34},  {2, 44},  {3, 39},  {4, 38},  {5, 32},  {6, 22},  {7, 29},  {8, 32},  {9, 30},
    {10, 32}, {11, 26}, {12, 15}, {13, 18}, {14, 21}, {15, 22}, {16, 21}, {17, 18}, {18, 11}, {19, 14},
    {20, 12}, {21, 15}, {22, 17}, {23, 14}, {24, 15}, {25, 13}, {26, 12}, {27, 13}, {28, 10}, {29, 10},
}};

std::unique_ptr<Rod> Rod::create(const _vector3& start, int len, std::span<const RodInfo> info, float scale) {
    std::unique_ptr<Rod> rod(new Rod());
    if (!rod->init(start, len, info, scale)) {
        return nullptr;
    }
    return rod;
}

std::unique_ptr<Rod> Rod::createGameRod() {
    return create(kHandStart, static_cast<int>(kSegments.size()), kSegments, kSegmentScale);
}

bool Rod::init(const _vector3& start, int len, std::span<const RodInfo> info, float scale) {
    if (len < 1 || info.size() < static_cast<size_t>(len)) {
        return false;
    }
    len_ = len;
    initial_.assign(len + 1, _vector3::zero);
    current_.assign(len + 1, _vector3::zero);
    projected_.assign(len + 1, _vector2());
    pictureLengths_.resize(len);
    initial_[0] = start;
    for (int i = 0; i < len; ++i) {
        pictureLengths_[i] = info[i].length;
        initial_[i + 1] = initial_[i] + _vector3(0.0f, static_cast<float>(info[i].length) * scale, 0.0f);
    }
    update(_vector3::zero, _vector3::zero, _vector3::zero);
    return true;
}

void Rod::update(const _vector3& position, const _vector3& rotation, const _vector3& s) {
    current_ = initial_;
    // The bend comes first, while the rod still stands upright, so its axes are the rod's own; the
    // move and the turns then carry the bent shape as a whole.
    strain(s);
    move(position);
    rotate(rotation);
    projection();
}

void Rod::strain(const _vector3& s) {
    for (int i = 1; i <= len_; ++i) {
        // The upper third of the rod is the soft tip: it bends about twice as much per segment.
        const float k = i < 20 ? 0.099f : 0.199f;
        // The bend per joint grows toward the tip: with 30 segments the first joint takes 0.001 of
        // the strain, joint 19 about 0.060, joint 20 about 0.127 and the last about 0.193.
        const float m = 0.001f + (k / static_cast<float>(len_)) * static_cast<float>(i - 1);
        const _vector3 pivot = current_[i - 1];
        // Turning every point above the joint carries the rest of the rod along, so the bends add
        // up: with 30 segments and s.z at 0, the last segment turns by about 2.35 times s.x.
        for (int j = i; j <= len_; ++j) {
            current_[j] = current_[j].rotate(pivot, kAxisX, m * s.x).rotate(pivot, kAxisZ, m * s.z);
        }
    }
}

void Rod::move(const _vector3& position) {
    for (_vector3& p : current_) {
        p += position;
    }
}

void Rod::rotate(const _vector3& a) {
    const float angles[3] = {a.x, a.y, a.z};
    const _vector3* axes[3] = {&kAxisX, &kAxisY, &kAxisZ};
    const _vector3 pivot = current_[0];
    // The order matters: pitch leans the rod first, then yaw swings the leaning rod about the
    // vertical. On a straight upright rod a yaw taken first would move nothing.
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(angles[axis]) <= kSmallestTurn) {
            continue;
        }
        for (int j = 1; j <= len_; ++j) {
            current_[j] = current_[j].rotate(pivot, *axes[axis], angles[axis]);
        }
    }
}

void Rod::projection() {
    for (int i = 0; i <= len_; ++i) {
        projected_[i] = {current_[i].x, current_[i].y};
    }
}

_vector3 Rod::getLineAttachmentPoint() const {
    return _vector3::lerp(current_[len_ - 1], current_[len_], 0.5f);
}

_vector3 Rod::getLineAttachmentPointBySegment(int i) const {
    if (i < 0 || i > len_) {
        return _vector3::zero;
    }
    return current_[i];
}

line2 Rod::getSegmentProjection(int i, float s) const {
    if (i < 0 || i >= len_) {
        return {projected_[0] * s, _vector2()};
    }
    return {projected_[i] * s, (projected_[i + 1] - projected_[i]) * s};
}

_vector2 Rod::getLineAttachmentPoint2(float windowWidth, float scaleDevice) const {
    const _vector3 tip = getLineAttachmentPoint();
    const line2 last = getSegmentProjection(len_ - 1, scaleDevice);
    // The offset is in the tip picture's own frame: 3.8 pixels to the left at a window width of
    // 720, and 5 percent of the last segment's length along it.
    const _vector2 offset(-3.8f * windowWidth / 720.0f, 0.05f * last.length());
    // The tip picture is turned clockwise by 90 - angle degrees; its local offset turns with it.
    const float pictureRotation = 90.0f - degrees(last.angle());
    return _vector2(tip.x * scaleDevice, tip.y * scaleDevice) +
           offset.rotate(-pictureRotation * kPi / 180.0f);
}

_vector2 Rod::getLineAttachmentPoint2BySegment(int i, float scaleDevice) const {
    if (i < 0 || i > len_) {
        return {};
    }
    return {current_[i].x * scaleDevice, current_[i].y * scaleDevice};
}

RodSegmentPose Rod::getSegmentPose(int i, float windowWidth, float scaleDevice) const {
    RodSegmentPose pose;
    if (i < 0 || i >= len_) {
        return pose;
    }
    const line2 segment = getSegmentProjection(i, scaleDevice);
    const float length = segment.length();
    if (length < 0.0005f || pictureLengths_[i] <= 0) {
        return pose;
    }
    pose.visible = true;
    pose.scaleX = windowWidth / 720.0f;
    pose.scaleY = length / static_cast<float>(pictureLengths_[i]);
    pose.x = segment.start.x + 0.5f * segment.dir.x + 0.5f * windowWidth;
    pose.y = segment.start.y + 0.5f * segment.dir.y;
    pose.rotation = 90.0f - degrees(segment.angle());
    return pose;
}

void Rod::onAcceleration(double x, double y, double z, double timestamp) {
    if (hasSample_) {
        // Compared before the new sample overwrites the old one; an equal or higher y ends the
        // run. The first sample after a reset has nothing to be compared with and leaves the count
        // alone.
        fallingSamples_ = y < accelY_ ? fallingSamples_ + 1 : 0;
    }
    hasSample_ = true;
    accelX_ = std::clamp(x, -kAxisLimit, kAxisLimit);
    accelY_ = std::clamp(y, -kAxisLimit, kAxisLimit);
    accelZ_ = std::clamp(z, -kAxisLimit, kAxisLimit);
    accelTime_ = timestamp;
}

void Rod::resetAccelerator() {
    hasSample_ = false;
    accelX_ = accelY_ = accelZ_ = 0.0;
    accelTime_ = 0.0;
    fallingSamples_ = 0;
}

void Rod::makeImpact(float dt, bool tilt, bool turn, float input) {
    const float y = static_cast<float>(accelY_);
    const float x = static_cast<float>(accelX_);
    float bendX = 0.0f;
    if (tilt) {
        // Between -0.6 and -0.5 g the phone is held still: the rod keeps its pitch.
        const float g = std::fabs(y + 0.6f);
        const float h = std::fabs(y + 0.5f);
        // Without reel input the tilt alone drives pitch and bend: y = -0.8 lowers the rod at 0.6
        // rad/s and bends it by 0.04, y = 0 raises it at 1.5 rad/s.
        if (input == 0.0f) {
            if (y < -0.6f) {
                pitch_ -= 3.0f * g * dt;
                bendX = 0.2f * g;
            }
            if (y > -0.5f) {
                pitch_ += 3.0f * h * dt;
                bendX = -0.05f * h;
            }
        } else {
            // While the reel turns, tilt may move the rod only the way the reel does: down when
            // winding in, up when letting out. The bend follows the tilt either way.
            if (y < -0.6f) {
                bendX = 0.2f * g;
                if (input > 0.0f) {
                    pitch_ -= 3.0f * g * dt;
                }
            }
            if (y > -0.5f) {
                bendX = -0.05f * h;
                if (input < 0.0f) {
                    pitch_ += 3.0f * h * dt;
                }
            }
            // Reeling in pulls the rod down toward the water.
            pitch_ -= 2.4f * input * dt;
        }
    } else if (pitch_ < kMaxPitch) {
        pitch_ += 0.3f * dt;
    }
    pitch_ = std::clamp(pitch_, kMinPitch, kMaxPitch);

    float bendZ = 0.0f;
    if (turn) {
        // Within 0.2 g of level the yaw holds; beyond that the excess counts: x = 0.7 turns the
        // rod right at 1 rad/s and bends it by 0.1.
        if (x < -0.2f) {
            yaw_ -= 2.0f * std::fabs(x + 0.2f) * dt;
            bendZ = -0.2f * std::fabs(x + 0.2f);
        } else if (x > 0.2f) {
            yaw_ += 2.0f * std::fabs(x - 0.2f) * dt;
            bendZ = 0.2f * std::fabs(x - 0.2f);
        }
    }
    yaw_ = std::clamp(yaw_, kMinYaw, kMaxYaw);

    position_ = _vector3::zero;
    // The fight's bend stays in externalStrain_ and keeps being added in later states until reset
    // or updateAngling changes it.
    strain_ = _vector3(bendX, 0.0f, bendZ) + externalStrain_;
}

void Rod::updateMotion(float dt, RodFollow follow, float input) {
    const bool tilt = follow == RodFollow::Tilt || follow == RodFollow::TiltAndTurn;
    const bool turn = follow == RodFollow::Turn || follow == RodFollow::TiltAndTurn;
    makeImpact(dt, tilt, turn, input);
    updatePose();
}

void Rod::updatePose() {
    update(position_, getHandAlpha(), strain_);
}

void Rod::setOrientation(float pitch, float yaw) {
    pitch_ = std::clamp(pitch, kMinPitch, kMaxPitch);
    yaw_ = std::clamp(yaw, kMinYaw, kMaxYaw);
}

bool Rod::updateToZero(float dt) {
    const bool done = moveToward(yaw_, 0.0f, dt);
    if (done) {
        lineSlack_ = 0.5f;
    }
    updatePose();
    return done;
}

bool Rod::updateSwing(float dt) {
    // Both moves run before either result is tested; written inside the && below, the yaw would
    // wait for the pitch.
    const bool pitchDone = moveToward(pitch_, kSwingPitch, kSwingSpeed * dt);
    const bool yawDone = moveToward(yaw_, kSwingYaw, kSwingSpeed * dt);
    updatePose();
    if (pitchDone && yawDone) {
        lineSlack_ = 0.5f;
        return true;
    }
    return false;
}

bool Rod::updateCast(float dt, const _vector3& landing) {
    // Slack runs down to about -1.8, which makes getLineSag negative for distances below 2.5.
    if (lineSlack_ > -1.8f) {
        lineSlack_ -= dt;
    }
    const _vector3 hand = getHandPosition();
    const _vector3 a(hand.x - landing.x, -landing.y, hand.z - landing.z);
    const _vector3 b(0.0f, 0.0f, hand.z - landing.z);
    // The rod turns toward the side of the hand on which the float lands: left is a negative yaw.
    const float turnAngle = _vector3::angle(a, b);
    const float goalYaw = landing.x > hand.x ? turnAngle : -turnAngle;
    const bool pitchDone = moveToward(pitch_, kCastPitch, kSwingSpeed * dt);
    const bool yawDone = moveToward(yaw_, goalYaw, kSwingSpeed * dt);
    updateMotion(dt, RodFollow::TiltAndTurn, 0.0f);
    // updateMotion clamps the yaw, so a landing far to the right can ask for more than pi/6 and
    // stay out of reach; the pitch alone can then finish the turn.
    return yawDone || pitchDone;
}

void Rod::updateWait(float dt) {
    if (lineSlack_ < 1.0f) {
        lineSlack_ += dt;
    }
    updateMotion(dt, RodFollow::Turn, 0.0f);
}

bool Rod::updateNibble(float dt) {
    moveToward(lineSlack_, 0.0f, dt);
    updateMotion(dt, RodFollow::Nothing, 0.0f);
    // More than four falls means at least five in a row, so after resetAccelerator a strike needs
    // at least six samples.
    return isStrike();
}

void Rod::updateAngling(float dt, const _vector3& s, float input) {
    lineSlack_ = 0.0f;
    // Set before updateMotion, whose makeImpact adds it to this frame's bend.
    externalStrain_ = s;
    updateMotion(dt, RodFollow::TiltAndTurn, input);
}
