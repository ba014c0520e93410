/*
 * Checks the vector maths against hand-worked results: rotation in space and in the plane, angles,
 * distance, interpolation and the angle and length of a line2. Rotated components are compared
 * within 1e-6, because sine and cosine of kPi / 2 are rounded. Where an exact value is promised,
 * such as a zero angle or a zero vector, the comparison is exact.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "game/fishing/Vector.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

void expectNear(const _vector3& a, const _vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-6f);
    EXPECT_NEAR(a.y, b.y, 1e-6f);
    EXPECT_NEAR(a.z, b.z, 1e-6f);
}

TEST(VectorTest, RotationsAreRightHanded) {
    const _vector3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    expectNear(y.rotate(x, kPi / 2), z);
    expectNear(z.rotate(y, kPi / 2), x);
    expectNear(x.rotate(z, kPi / 2), y);
    // About a point other than the origin.
    expectNear(_vector3(1, 1, 0).rotate(_vector3(1, 0, 0), z, kPi / 2), _vector3(0, 0, 0));
    // About a slanted axis a full turn is the identity and a third of a turn cycles the axes.
    const _vector3 diagonal = _vector3(1, 1, 1).norm();
    expectNear(x.rotate(diagonal, 2 * kPi / 3), y);
}

TEST(VectorTest, AnglesNeverTurnIntoNaN) {
    const _vector3 a(0.3f, 0.4f, 0.5f);
    EXPECT_EQ(_vector3::angle(a, a * 3.0f), 0.0f);
    // The tolerance is wider here because arccosine is steep near -1: a cosine off by 1e-7 moves
    // the angle by about 4.5e-4.
    EXPECT_NEAR(_vector3::angle(a, -a), kPi, 1e-3f);
    EXPECT_EQ(_vector3::angle(a, _vector3::zero), 0.0f);
    EXPECT_EQ(_vector3::zero.norm(), _vector3::zero);
    // Rounding can push a cosine just past 1, where std::acos gives NaN, so n_acos clamps its
    // input to [-1, 1].
    EXPECT_EQ(n_acos(1.0000001f), 0.0f);
    EXPECT_FLOAT_EQ(n_acos(-1.5f), kPi);
}

TEST(VectorTest, DistanceAndLerp) {
    EXPECT_FLOAT_EQ(_vector3::distance({1, 2, 3}, {4, 6, 3}), 5.0f);
    EXPECT_EQ(_vector3::lerp({0, 0, 0}, {2, 4, 6}, 0.5f), _vector3(1, 2, 3));
    _vector3 v(1, 1, 1);
    v += {1, 2, 3};
    v -= {0, 1, 0};
    EXPECT_EQ(v, _vector3(2, 2, 4));
}

TEST(VectorTest, PlaneVectorsTurnCounterClockwise) {
    const _vector2 r = _vector2(1, 0).rotate(kPi / 2);
    EXPECT_NEAR(r.x, 0.0f, 1e-6f);
    EXPECT_NEAR(r.y, 1.0f, 1e-6f);
    EXPECT_NEAR(_vector2::angle_sign({1, 0}, {0, 1}), kPi / 2, 1e-6f);
    EXPECT_NEAR(_vector2::angle_sign({1, 0}, {0, -1}), -kPi / 2, 1e-6f);
    EXPECT_NEAR(_vector2::angle({1, 0}, {-1, 0}), kPi, 1e-3f);
    EXPECT_FLOAT_EQ(line2({5, 5}, {0, 2}).angle(), kPi / 2);
    EXPECT_FLOAT_EQ(line2({5, 5}, {3, 4}).length(), 5.0f);
}

}  // namespace
