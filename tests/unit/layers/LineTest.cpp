/*
 * Checks the fishing line twice: first as bare points and segments, then as the layer that draws
 * one stretched picture for each segment. The model takes two ends and a sag and spreads its
 * points between them; the layer turns each segment's start and direction into a position, scale
 * and rotation. The model tests need no engine, while the layer tests use the shared fixture for
 * the window and the line picture of known size.
 */
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "game/fishing/LayerLine.h"
#include "game/fishing/Line.h"
#include "tests/unit/layers/LayersTestSupport.h"

namespace {

TEST(LineTest, SagHangsAParabolaBelowTheChordWithBothEndsFixed) {
    struct Case {
        int count;
        float sag;
    };
    const _vector2 a(-100.0f, 200.0f);
    const _vector2 b(140.0f, 520.0f);
    // Covers a straight line, a growing sag, a negative sag that bows upward, a short line, and a
    // single segment, which has no points between its ends.
    for (const Case c :
         {Case{30, 0.0f}, Case{30, 1.0f}, Case{30, 4.0f}, Case{30, -2.0f}, Case{8, 3.0f}, Case{1, 5.0f}}) {
        auto line = Line::create(c.count, a, b);
        ASSERT_NE(line, nullptr);
        line->update(0.016f, a, b, c.sag);
        SCOPED_TRACE(testing::Message() << "count " << c.count << " sag " << c.sag);
        // The ends are compared exactly, since other pieces of line and the float are joined
        // there; the points between may carry rounding.
        EXPECT_EQ(line->getPoint(0), a);
        EXPECT_EQ(line->getPoint(c.count), b);
        for (int i = 1; i < c.count; ++i) {
            const _vector2 chord = _vector2::lerp(a, b, float(i) / float(c.count));
            EXPECT_FLOAT_EQ(line->getPoint(i).x, chord.x);
            // The product i * i - count * i is zero at both ends and lowest in the middle. With
            // count 30 and sag 4, point 15 hangs 4 / 30 * 225 = 30 below the chord.
            EXPECT_NEAR(line->getPoint(i).y, chord.y + c.sag / c.count * float(i * i - c.count * i), 1e-3);
        }
        if (c.count == 30) {
            // The middle of a 30-segment line hangs 7.5 times the sag below the chord.
            EXPECT_NEAR(line->getPoint(15).y, _vector2::lerp(a, b, 0.5f).y - 7.5f * c.sag, 1e-3);
        }
    }
}

TEST(LineTest, SegmentsJoinThePointsAndOutOfRangeIndicesGiveAZeroSegmentAtTheStart) {
    auto line = Line::create(4, {0.0f, 0.0f}, {40.0f, 0.0f});
    // With count 4 and sag 2 the inner points lie at -1.5, -2 and -1.5, so the segments differ in
    // direction and a mixed-up index would show.
    line->update(0.0f, {0.0f, 0.0f}, {40.0f, 0.0f}, 2.0f);
    for (int i = 0; i < 4; ++i) {
        const line2 s = line->getSegmentProjection(i);
        EXPECT_EQ(s.start, line->getPoint(i));
        EXPECT_EQ(s.end(), line->getPoint(i + 1));
    }
    // Valid indices run from 0 to count - 1, so 4 is the first one beyond the end.
    for (int i : {-1, 4, 99}) {
        const line2 s = line->getSegmentProjection(i);
        EXPECT_EQ(s.start, line->getPoint(0));
        EXPECT_EQ(s.dir, _vector2());
    }
    // The model refuses a count of 0, whereas the layer below takes 0 as a request for its
    // default.
    EXPECT_EQ(Line::create(0, {}, {}), nullptr);
}

class LayerLineTest : public LayersTest {};

TEST_F(LayerLineTest, CountZeroMakesThirtySegmentsFadingTowardTheFloat) {
    auto layer = LayerLine::create(0, {0.0f, 100.0f}, {0.0f, 700.0f});
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->getCount(), 30);
    EXPECT_EQ(layer->getSegmentSprite(0)->getOpacity(), 60);
    for (int i = 1; i < 30; ++i) {
        // Opacity rises by 4 per segment, from 132 to 244 toward the rod. Segment 0, at the float,
        // does not follow the formula, which would give 128, but is set to 60.
        EXPECT_EQ(layer->getSegmentSprite(i)->getOpacity(), 128 + 4 * i) << "segment " << i;
    }
    EXPECT_EQ(layer->getSegmentSprite(29)->getOpacity(), 244);
    EXPECT_EQ(LayerLine::create(-1, {}, {}), nullptr);
}

TEST_F(LayerLineTest, SegmentPicturesAreStretchedTurnedAndCentredOnTheirSegments) {
    const _vector2 a(-60.0f, 300.0f);  // the float's end
    const _vector2 b(90.0f, 900.0f);   // the rod tip
    auto layer = LayerLine::create(10, a, b);
    layer->update(0.016f, a, b, 6.0f);
    const Line& line = layer->getLine();
    // line.png is 6 x 40: a segment is stretched against 40 - 6 = 34 pixels, inner ones 10 % longer.
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const line2 s = line.getSegmentProjection(i);
        const engine::Sprite* picture = layer->getSegmentSprite(i);
        ASSERT_TRUE(picture->isVisible());
        // Inner pictures are 10 % longer so that they overlap at the joints; the first and last
        // keep their exact length.
        const float overlap = (i == 0 || i == 9) ? 1.0f : 1.1f;
        EXPECT_NEAR(picture->getScaleY(), s.length() / 34.0f * overlap, 1e-4);
        EXPECT_FLOAT_EQ(picture->getScaleX(), 1.0f);
        EXPECT_NEAR(picture->getPositionX(), s.start.x + 0.5f * s.dir.x + 360.0f, 1e-3);
        EXPECT_NEAR(picture->getPositionY(), s.start.y + 0.5f * s.dir.y, 1e-3);
        // The segment's angle is in radians counted from the x axis, while a sprite's rotation is
        // in degrees counted clockwise from upright. Straight up is 90 degrees, which gives a
        // rotation of 0.
        EXPECT_NEAR(picture->getRotation(), 90.0f - s.angle() * 57.29578f, 1e-3);
    }
    // A vertical line upward is drawn unturned.
    layer->update(0.0f, {0.0f, 0.0f}, {0.0f, 100.0f}, 0.0f);
    EXPECT_NEAR(layer->getSegmentSprite(3)->getRotation(), 0.0f, 1e-4);
}

TEST_F(LayerLineTest, SegmentsTooShortToSeeAreHiddenNotDrawnAsDots) {
    auto layer = LayerLine::create(5, {10.0f, 10.0f}, {10.0f, 60.0f});
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(layer->getSegmentSprite(i)->isVisible());
    }
    // The segments shrink from 10 units to 0.0002, and the pictures that were visible a moment ago
    // have to be switched off by update.
    layer->update(0.0f, {10.0f, 10.0f}, {10.0f, 10.001f}, 0.0f);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(layer->getSegmentSprite(i)->isVisible()) << i;
    }
}

TEST_F(LayerLineTest, PicturesAreAsWideAsTheWindowAsksFor) {
    // Has to precede create, which reads the window: 1080 / 720 gives the scale 1.5, and the
    // middle moves to 540.
    setWindow(1080.0f, 1920.0f);
    auto layer = LayerLine::create(3, {0.0f, 0.0f}, {0.0f, 90.0f});
    EXPECT_FLOAT_EQ(layer->getSegmentSprite(1)->getScaleX(), 1.5f);
    EXPECT_NEAR(layer->getSegmentSprite(1)->getPositionX(), 540.0f, 1e-3);
}

}  // namespace
