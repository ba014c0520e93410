/*
 * Draws a solid white picture through a ProgressTimer and samples single pixels of the frame to
 * see which part is shown: white where progress has reached, black elsewhere. The radial tests set
 * no type, so they also pin down that radial is the default and that it sweeps clockwise from
 * twelve o'clock. Frame coordinates have y pointing up, so a larger y is nearer the top.
 */
#include <gtest/gtest.h>

#include "GLTestSupport.h"
#include "engine/gfx/ProgressTimer.h"

namespace engine::test {
namespace {

using ProgressTimerRender = GLTest;

TEST_F(ProgressTimerRender, RadialQuarterShowsTheQuadrantAfterTwelve) {
    struct Case {
        bool reverse;
        float percentage;
        bool topRight, bottomRight, bottomLeft, topLeft;
    };
    // A quarter is 90 degrees from twelve: clockwise that is the top-right quadrant, reversed the
    // top-left. At 75 % clockwise only the top-left stays dark.
    const Case cases[] = {
        {false, 25.f, true, false, false, false}, {true, 25.f, false, false, false, true},
        {false, 75.f, true, true, true, false},   {false, 0.f, false, false, false, false},
        {false, 100.f, true, true, true, true},
    };
    RefPtr<Sprite> white =
        Sprite::createWithTexture(Texture2D::createWithImage(solidImage(40, 40, 0xFFFFFFFF)).get());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.percentage << "% reverse " << c.reverse);
        // Without this the timer of the previous case would still be drawn, and its lit quadrants
        // would show in this frame.
        root->removeAllChildren();
        RefPtr<ProgressTimer> timer = ProgressTimer::create(white.get());
        timer->setPosition(32.f, 32.f);
        timer->setReverseDirection(c.reverse);
        timer->setPercentage(c.percentage);
        root->addChild(timer);
        Image frame = drawRoot();
        auto expect = [&](int x, int y, bool lit) {
            EXPECT_RGB_NEAR(frame, x, y, lit ? 255 : 0, lit ? 255 : 0, lit ? 255 : 0, 2);
        };
        // The 40 x 40 picture centred on 32 covers 12..52, so 10 points either way from the centre
        // is well inside a quadrant.
        expect(42, 42, c.topRight);
        expect(42, 22, c.bottomRight);
        expect(22, 22, c.bottomLeft);
        expect(22, 42, c.topLeft);
    }
}

TEST_F(ProgressTimerRender, RadialSweepEndsAtItsAngle) {
    // 12.5 % clockwise ends at half past one: the top-right quadrant's upper triangle only.
    RefPtr<Sprite> white =
        Sprite::createWithTexture(Texture2D::createWithImage(solidImage(40, 40, 0xFFFFFFFF)).get());
    RefPtr<ProgressTimer> timer = ProgressTimer::create(white.get());
    timer->setPosition(32.f, 32.f);
    timer->setPercentage(12.5f);
    root->addChild(timer);
    Image frame = drawRoot();
    // This point is 4 right and 16 up from the centre, about 14 degrees past twelve and inside the
    // 45-degree sweep. The next one, 16 right and 4 up, is at about 76 degrees and outside it.
    EXPECT_RGB_NEAR(frame, 36, 48, 255, 255, 255, 2);
    EXPECT_RGB_NEAR(frame, 48, 36, 0, 0, 0, 2);
}

TEST_F(ProgressTimerRender, BarGrowsFromTheMidpoint) {
    RefPtr<Sprite> white =
        Sprite::createWithTexture(Texture2D::createWithImage(solidImage(40, 8, 0xFFFFFFFF)).get());
    RefPtr<ProgressTimer> bar = ProgressTimer::create(white.get());
    bar->setType(ProgressTimer::Type::Bar);
    bar->setMidpoint(Vec2(0.f, 0.5f));
    bar->setBarChangeRate(Vec2(1.f, 0.f));
    bar->setPercentage(50.f);
    bar->setPosition(32.f, 32.f);  // spans x 12..52
    root->addChild(bar);
    Image frame = drawRoot();
    // Growth starts at the left edge and runs along x only. Half of 40 is 20, so the lit part is x
    // 12..32, and the samples at 30 and 34 stand on either side of its end.
    EXPECT_RGB_NEAR(frame, 14, 32, 255, 255, 255, 2);
    EXPECT_RGB_NEAR(frame, 30, 32, 255, 255, 255, 2);
    EXPECT_RGB_NEAR(frame, 34, 32, 0, 0, 0, 2);
}

}  // namespace
}  // namespace engine::test
