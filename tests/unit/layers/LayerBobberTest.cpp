/*
 * Checks the float from its flight to its movements on the water. Most tests call update directly
 * with chosen time steps instead of running scene frames, then read the positions of the
 * container, body, shadow and rings. The container carries the place in the window, while dips and
 * twitches move the body inside it. Dips are requested through baitDowm and baitUp; twitching
 * follows the fish set in the shared BiteBehaviour.
 */
#include <gtest/gtest.h>

#include "game/fishing/BiteBehaviour.h"
#include "game/fishing/LayerBobber.h"
#include "game/fishing/LayerRod.h"
#include "tests/unit/layers/LayersTestSupport.h"

namespace {

class LayerBobberTest : public LayersTest {
  protected:
    void SetUp() override {
        LayersTest::SetUp();
        // The scale is static state set through LayerRod, so it is in place before the float is
        // created.
        LayerRod::setScaleDevice();
        bobber_ = LayerBobber::create(_vector3(0.0f, 0.0f, 1.0f));
        ASSERT_NE(bobber_, nullptr);
        scene_->addChild(bobber_);
    }
    void TearDown() override {
        bobber_ = nullptr;
        LayersTest::TearDown();
    }
    // bobber.png is 76 high: fully under water 76 / 19 * 1.75 = 7 pixels below its rest.
    static constexpr float kDepth = 7.0f;
    // Distance of the body from its rest at y = 640; negative values are under water, down to
    // -kDepth.
    float bodyOffset() const { return bobber_->getBody()->getPositionY() - 640.0f; }

    engine::RefPtr<LayerBobber> bobber_;
};

TEST_F(LayerBobberTest, TheFlightIsDrawnAboveTheWaterInsideTheWindowAndLandsOnTheAim) {
    const engine::Vec2 aim(500.0f, 400.0f);
    bobber_->setTargetBobberSreenPos(aim);
    const engine::Vec2 start = bobber_->getContainer()->getPosition();
    for (int frame = 1; frame <= 95; ++frame) {
        bobber_->update(1.0f / 60.0f);
        const engine::Vec2 p = bobber_->getContainer()->getPosition();
        SCOPED_TRACE(frame);
        EXPECT_GE(p.x, 0.0f);
        EXPECT_LE(p.x, 720.0f);
        // The flight may rise above both ends but never drop below the lower of them, apart from
        // half a pixel for rounding.
        EXPECT_GE(p.y, std::min(start.y, aim.y) - 0.5f);
        EXPECT_LE(p.y, 1280.0f);
        // Frame 90 is the landing: only then are the body, its shadow and the rings drawn on the water.
        const bool landed = frame > 90;
        EXPECT_EQ(bobber_->getClipper()->isVisible(), landed);
        EXPECT_EQ(bobber_->getShadow()->isVisible(), landed);
        EXPECT_EQ(bobber_->getRing(0)->isVisible(), landed);
    }
    EXPECT_TRUE(bobber_->isBobberOnWater());
    EXPECT_NEAR(bobber_->getContainer()->getPositionX(), aim.x, 0.05f);
    EXPECT_NEAR(bobber_->getContainer()->getPositionY(), aim.y, 0.05f);
    const _vector2 point = bobber_->getLineAttachmentPoint2();
    // The attachment point's x counts from the middle of the 720 wide window, hence the 360; its y
    // needs no shift.
    EXPECT_NEAR(point.x + 360.0f, aim.x, 0.05f);
    EXPECT_NEAR(point.y, aim.y, 0.05f);
}

TEST_F(LayerBobberTest, TheFloatGoesUnderBeforeTheBiteAndLiesStillAfter) {
    bobber_->update(0.0f);
    EXPECT_NEAR(bodyOffset(), 0.0f, 1e-4) << "no fish: the float lies still";
    bobber_->baitDowm(0.7f);
    bobber_->update(0.1f);
    EXPECT_LE(bodyOffset(), -kDepth);
    // Asked for while the first dip is still running. If it were accepted, the sinking would last
    // about 5 s instead of the 0.7 s checked after the loop.
    bobber_->baitDowm(5.0f);
    // Starts at 0.1 because the update above has already used that much of the dip.
    float t = 0.1f;
    float last = bodyOffset();
    while (bobber_->getDipKind() == 1) {
        bobber_->update(0.05f);
        t += 0.05f;
        EXPECT_LE(bodyOffset(), last) << "keeps sinking";
        last = bodyOffset();
    }
    EXPECT_NEAR(t, 0.7f, 0.06f) << "the second request was ignored";
    // The dip is followed by a still pause of 0.2 s, which the next two updates use up.
    EXPECT_NEAR(bobber_->getDipTimer(), 0.2f, 1e-4);
    bobber_->update(0.1f);
    bobber_->update(0.1f);
    // Adding up 0.1 s steps in floats may leave the dip marked active with its timer at or just
    // below zero, so either state passes here; the extra 0.01 s then has to end it.
    EXPECT_FALSE(bobber_->isDipActive() && bobber_->getDipTimer() > 0.0f);
    bobber_->update(0.01f);
    EXPECT_FALSE(bobber_->isDipActive());
    EXPECT_NEAR(bodyOffset(), 0.0f, 1e-4);
}

TEST_F(LayerBobberTest, AStillPauseEndsByItself) {
    bobber_->baitUp(0.3f);
    BiteBehaviour::GetInstance().SetFishId(3);
    // 60 updates of 0.05 s make 3 s, ten times the pause asked for.
    for (int i = 0; i < 60; ++i) {
        bobber_->update(0.05f);
    }
    EXPECT_FALSE(bobber_->isDipActive());
    EXPECT_LE(bobber_->getDipTimer(), 0.0f);
}

TEST_F(LayerBobberTest, AFishsTwitchingMovesTheBodyWithinItsDepth) {
    BiteBehaviour::GetInstance().SetFishId(8);
    float deepest = 0.0f;
    float widest = 0.0f;
    // 1200 frames are 20 s of twitching. The limits are checked on each frame, while the deepest
    // and widest values are collected to show that the float really moved: past 3.5 of its 7
    // pixels and over 30 degrees.
    for (int i = 0; i < 1200; ++i) {
        bobber_->update(1.0f / 60.0f);
        ASSERT_LE(bodyOffset(), 1e-4f);
        ASSERT_GE(bodyOffset(), -kDepth - 1e-4f);
        deepest = std::min(deepest, bodyOffset());
        widest = std::max(widest, std::abs(bobber_->getBody()->getRotation()));
        for (int r = 0; r < LayerBobber::kRings; ++r) {
            const float q = bobber_->getRing(r)->getScaleX();
            ASSERT_GE(q, 0.0f);
            ASSERT_LE(q, 5.0f);
            // Rings are flattened to 0.3 of their width, so they look like circles lying on the
            // water.
            EXPECT_NEAR(bobber_->getRing(r)->getScaleY(), 0.3f * q, 1e-4);
        }
    }
    EXPECT_LT(deepest, -0.5f * kDepth);
    EXPECT_GT(widest, 30.0f) << "fish 8 pulls the float over";
    EXPECT_LE(widest, 70.0f);
}

TEST_F(LayerBobberTest, ChangingTheFloatRebuildsItsPicturesKeepingWhereTheyAre) {
    // A hidden container differs from a freshly made one, so the check at the end can tell whether
    // the rebuild carried the visibility over.
    bobber_->getContainer()->setVisible(false);
    engine::Node* before = bobber_->getContainer();
    EXPECT_TRUE(bobber_->reloadBobber());
    EXPECT_EQ(bobber_->getContainer(), before) << "same float, nothing rebuilt";

    // The fisher must own the float as well as have it selected, hence the row inserted below.
    data_->getCurrentFisher()->idFloat = 2;
    data_->getDatabase().execDML(SqlDatabase::format(
        "insert into FISHER_FLOAT( ID_FISHER, ID_FLOAT, COUNT, STATE ) values ( %d, 2, 1, 0 );",
        data_->getCurrentFisher()->idFisher));
    const engine::Vec2 place = bobber_->getContainer()->getPosition();
    EXPECT_TRUE(bobber_->reloadBobber());
    EXPECT_NE(bobber_->getContainer(), before);
    EXPECT_EQ(bobber_->getFloatFolder(), 2);
    EXPECT_FALSE(bobber_->getContainer()->isVisible());
    EXPECT_EQ(bobber_->getContainer()->getPosition(), place);
}

}  // namespace
