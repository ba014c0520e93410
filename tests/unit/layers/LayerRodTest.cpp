/*
 * Checks the rod layer joined to a float layer and a line layer in a running scene. The fixture
 * builds the rod first, derives the float's place and the line's ends from it, then hands both
 * layers back to the rod, which drives them from its update calls. The tests set state on the rod
 * model, the fisher's profile or the acceleration events, run one of the rod's update methods, and
 * compare sprites and line points with what the models give. The strike and cast tests depend on
 * call order: listener on before samples, swing finished before cast.
 */
#include <gtest/gtest.h>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "game/fishing/LayerBobber.h"
#include "game/fishing/LayerLine.h"
#include "game/fishing/LayerRod.h"
#include "tests/unit/layers/LayersTestSupport.h"

namespace {

class LayerRodTest : public LayersTest {
  protected:
    void SetUp() override {
        // Must come first: it makes the director, the sprite frames and the scene that the layers
        // below are built with.
        LayersTest::SetUp();
        rod_ = LayerRod::create();
        ASSERT_NE(rod_, nullptr);
        const float h = rod_->getLineAttachmentPoint().y;
        // The distance is taken from the rod's own attachment height, so the setup follows the
        // rod's size instead of a fixed number.
        bobber_ = LayerBobber::create(_vector3(0.0f, 0.0f, 1.5f * h));
        ASSERT_NE(bobber_, nullptr);
        // A count of 0 asks for the default 30 segments. The float's end is given first and the
        // rod tip second, and the line test reads points 0 and count in that order.
        line_ = LayerLine::create(0, bobber_->getLineAttachmentPoint2(), rod_->getLineAttachmentPoint2());
        // The rod gets plain pointers here, so the fixture's references and the scene hold the
        // layers while the rod uses them.
        rod_->setLayerLine(line_.get());
        rod_->setLayerBobber(bobber_.get());
        scene_->addChild(bobber_);
        scene_->addChild(line_);
        scene_->addChild(rod_);
    }
    void TearDown() override {
        // The fixture gives up its references before the base teardown releases the scene and
        // resets the game's singletons.
        rod_ = nullptr;
        bobber_ = nullptr;
        line_ = nullptr;
        LayersTest::TearDown();
    }
    // Sends one sample through the dispatcher instead of calling the rod, so the listener's on/off
    // state takes part in the test.
    static void accelerate(double x, double y, double t) {
        engine::Acceleration sample;
        sample.x = x;
        sample.y = y;
        sample.timestamp = t;
        engine::Director::getInstance()->getEventDispatcher().dispatchAcceleration(sample);
    }
    static void expectNear(const _vector2& a, const _vector2& b, float tolerance = 1e-3f) {
        EXPECT_NEAR(a.x, b.x, tolerance);
        EXPECT_NEAR(a.y, b.y, tolerance);
    }

    engine::RefPtr<LayerRod> rod_;
    engine::RefPtr<LayerBobber> bobber_;
    engine::RefPtr<LayerLine> line_;
};

TEST_F(LayerRodTest, SegmentPicturesFollowTheRodModel) {
    EXPECT_FLOAT_EQ(LayerRod::scale_device, 1280.0f / 0.8f);
    rod_->getRod().setOrientation(0.4f, -0.3f);
    // Setting the orientation changes the model; update carries it to the sprites. The poses below
    // are read after this call, so both sides describe the same state.
    rod_->update(1.0f / 60.0f, RodFollow::Nothing, 0.0f);
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        const RodSegmentPose pose = rod_->getRod().getSegmentPose(i, 720.0f, LayerRod::scale_device);
        const engine::Sprite* picture = rod_->getSegmentSprite(i);
        ASSERT_EQ(picture->isVisible(), pose.visible);
        EXPECT_FLOAT_EQ(picture->getPositionX(), pose.x);
        EXPECT_FLOAT_EQ(picture->getPositionY(), pose.y);
        EXPECT_FLOAT_EQ(picture->getScaleY(), pose.scaleY);
        EXPECT_FLOAT_EQ(picture->getRotation(), pose.rotation);
    }
}

TEST_F(LayerRodTest, TheLineRunsFromTheFloatToTheTipAndDownTheGuidesWithoutGaps) {
    rod_->getRod().setOrientation(0.6f, 0.2f);
    // The rod is turned after the line was created, so the ends agree only if update passes the
    // rod's present attachment point on to the line.
    rod_->update(1.0f / 60.0f, RodFollow::Turn, 0.0f);
    const Line& main = line_->getLine();
    expectNear(main.getPoint(0), bobber_->getLineAttachmentPoint2());
    // A line of n segments has n + 1 points, so the index equal to the count is the last point,
    // not one past it.
    expectNear(main.getPoint(main.getCount()), rod_->getLineAttachmentPoint2());
    // The pieces along the rod: tip -> guide 18 -> guide 12 -> guide 6 -> guide 0, each ending where the
    // next begins; the lowest piece has 20 segments, the others 8.
    expectNear(rod_->getGuideLine(0)->getLine().getPoint(0), rod_->getLineAttachmentPoint2());
    for (int g = 0; g + 1 < LayerRod::kGuideLines; ++g) {
        const Line& piece = rod_->getGuideLine(g)->getLine();
        expectNear(piece.getPoint(piece.getCount()), rod_->getGuideLine(g + 1)->getLine().getPoint(0));
    }
    EXPECT_EQ(rod_->getGuideLine(3)->getCount(), 20);
    EXPECT_EQ(rod_->getGuideLine(0)->getCount(), 8);
    // The main line's pictures are placed from the window's left edge.
    const line2 first = main.getSegmentProjection(0);
    // Line coordinates have x = 0 at the middle of the window; half of 720 moves them to the left
    // edge.
    EXPECT_NEAR(line_->getSegmentSprite(0)->getPositionX(), first.start.x + 0.5f * first.dir.x + 360.0f,
                1e-3);
}

TEST_F(LayerRodTest, RodColoursFollowTheEquippedRod) {
    struct Case {
        int rod;
        engine::Color3B body;
        engine::Color3B ring;
        bool orangeTip;
    };
    const engine::Color3B white{255, 255, 255};
    for (const Case c :
         {Case{1, white, white, false}, Case{2, white, {166, 255, 255}, false},
          Case{5, {166, 255, 255}, white, false}, Case{16, {166, 166, 128}, {255, 255, 166}, false},
          Case{17, {128, 166, 255}, white, true}, Case{22, white, {166, 255, 255}, true}}) {
        SCOPED_TRACE(c.rod);
        data_->getCurrentFisher()->idRod = c.rod;
        ASSERT_TRUE(rod_->reloadRod());
        EXPECT_EQ(rod_->getSegmentSprite(0)->getColor(), white) << "the handle keeps its colours";
        for (int i = 1; i < 30; ++i) {
            // Ring segments win over the orange tip: for rod 17 segments 19 to 28 are orange, but
            // 29 takes the ring colour, white.
            const bool ring = i == 6 || i == 12 || i == 18 || i == 29;
            const engine::Color3B expected =
                ring ? c.ring : (c.orangeTip && i >= 19 ? engine::Color3B{255, 127, 0} : c.body);
            EXPECT_EQ(rod_->getSegmentSprite(i)->getColor(), expected) << "segment " << i;
        }
    }
    // Rod id 0 is refused, and the refusal has to leave the colours of the preceding case in
    // place.
    data_->getCurrentFisher()->idRod = 0;
    const engine::Color3B before = rod_->getSegmentSprite(3)->getColor();
    EXPECT_FALSE(rod_->reloadRod());
    EXPECT_EQ(rod_->getSegmentSprite(3)->getColor(), before);
}

TEST_F(LayerRodTest, AStrikeIsAJerkOverFiveFallingSamplesAndOnlyWithTheListenerOn) {
    // Shown on purpose, so that the hidden float checked below can only come from updateNibble.
    bobber_->setVisible(true);
    double t = 1.0;
    for (double y : {-0.2, -0.4, -0.6, -0.8, -1.0, -1.2}) {
        accelerate(0.0, y, t += 0.02);
    }
    EXPECT_FALSE(rod_->updateNibble(1.0f / 60.0f)) << "listener still off";
    EXPECT_FALSE(bobber_->isVisible()) << "the strike movie shows the bite, not the float";

    rod_->setAccelerationListenerEnabled(true);
    // Clears the sample history. The first sample after it has nothing to fall from, so the five
    // below make four falls and -1.2 makes the fifth. The updateNibble call in between must not
    // clear that count.
    rod_->resetAccelerator();
    for (double y : {-0.2, -0.4, -0.6, -0.8, -1.0}) {
        accelerate(0.0, y, t += 0.02);
    }
    EXPECT_FALSE(rod_->updateNibble(1.0f / 60.0f)) << "four falling samples";
    accelerate(0.0, -1.2, t += 0.02);
    EXPECT_TRUE(rod_->updateNibble(1.0f / 60.0f));
}

TEST_F(LayerRodTest, TheCastEndsOnlyWhenTheFloatHasLandedUnderTheAim) {
    // The swing has to report its end before the cast is stepped.
    while (!rod_->updateSwing(1.0f / 60.0f)) {
    }
    bobber_->setTargetBobberSreenPos(engine::Vec2(300.0f, 350.0f));
    // Read after the aim is set, because the landing point is what the aim on the screen becomes
    // in the world.
    const _vector3 landing = bobber_->getLandingPoint();
    float t = 0.0f;
    bool done = false;
    // The five-second limit turns a cast that never ends into a failed assertion instead of an
    // endless loop.
    while (!done && t < 5.0f) {
        done = rod_->updateCast(1.0f / 60.0f, landing);
        t += 1.0f / 60.0f;
        if (!done) {
            EXPECT_FALSE(bobber_->isBobberOnWater() && t > 1.6f) << "landed but the cast goes on at " << t;
        }
    }
    ASSERT_TRUE(done);
    EXPECT_TRUE(bobber_->isBobberOnWater());
    // About 90 frames of 1/60 s; the tolerance allows three frames either way.
    EXPECT_NEAR(t, 1.5f, 0.05f);
    // The float is drawn where the player aimed.
    EXPECT_NEAR(bobber_->getContainer()->getPositionX(), 300.0f, 0.05f);
    EXPECT_NEAR(bobber_->getContainer()->getPositionY(), 350.0f, 0.05f);
}

}  // namespace
