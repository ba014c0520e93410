/*
 * Plays one cast in a running scene without ever striking, lets the nibble run out, and follows
 * the notice about the departed fish from its absence, through its text, to its removal from the
 * UI layer.
 */
#include "engine/gfx/LabelTTF.h"
#include "engine/scene/Layer.h"
#include "game/fishing/DialogLost.h"
#include "game/fishing/LayerTarget.h"
#include "game/fishing/SceneCastStage.h"
#include "game/shell/Lang.h"
#include "tests/unit/scene/SceneTestEnvironment.h"

namespace {

class FishGoneTest : public SceneTest {};

TEST_F(FishGoneTest, AFishThatLeavesTheFloatUnstruckSaysSoForAMoment) {
    openData();
    startScene();
    ASSERT_TRUE(runUntil(ST_TARGET, 5.0f));
    step(2);
    const engine::Rect area = scene_->getLayers().target->getArea();
    touch(engine::Vec2(area.getMidX(), area.getMidY()));
    flick();
    ASSERT_TRUE(runUntil(ST_WAIT, 5.0f));
    step();
    ASSERT_NE(scene_->getCast().getFish(), nullptr) << "no fish bites with this seed";
    ASSERT_TRUE(runUntil(ST_NIBBLE, 60.0f));
    engine::Layer* ui = scene_->getLayers().ui;
    ASSERT_NE(ui, nullptr);
    // Stops half a second short of the end of the nibble, so the notice must not exist yet; the
    // one-second wait below then spans that end.
    runFor(scene_->getCast().getNibbleTime() - 0.5f);
    EXPECT_EQ(ui->getChildByName(SceneCastStage::kFishGoneName), nullptr);

    ASSERT_TRUE(runUntil(ST_WAIT, 1.0f));
    step();
    const auto* message = ui->getChildByName<engine::LabelTTF>(SceneCastStage::kFishGoneName);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getString(), Lang::getStrUtf8(DialogLost::kTextFishGone));
    EXPECT_FALSE(message->getString().empty());
    EXPECT_TRUE(message->isVisible());
    // It fades and goes by itself while the player decides to reel in.
    runFor(3.5f);
    // The lookup by name finds nothing once the label has left the layer, so a label that was
    // merely transparent would fail here.
    EXPECT_EQ(ui->getChildByName(SceneCastStage::kFishGoneName), nullptr);
    EXPECT_EQ(scene_->getState(), ST_WAIT);
}

}  // namespace
