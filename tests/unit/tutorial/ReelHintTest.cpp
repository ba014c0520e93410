// The reel hint of a fight: the arrows come after a still reel and go for good once the reel turns.
#include "game/tutorial/ReelHint.h"

#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/shell/GameLifetime.h"

namespace {

class ReelHintTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameLifetime::resetAll();
        scene_ = engine::Scene::create();
        arrows_ = engine::Node::create();
        scene_->addChild(arrows_);
        engine::Director::getInstance()->runWithScene(scene_);
        hint_.attach(arrows_.get());
    }
    void TearDown() override {
        hint_.attach(nullptr);
        arrows_ = nullptr;
        scene_ = nullptr;
        GameLifetime::resetAll();
    }
    /// `seconds` of the fight at 60 frames a second with the reel at `angle`.
    void fight(float seconds, float angle) {
        for (int i = static_cast<int>(seconds * 60.0f + 0.5f); i > 0; --i) {
            engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
            hint_.update(1.0f / 60.0f, angle);
        }
    }

    engine::RefPtr<engine::Scene> scene_;
    engine::RefPtr<engine::Node> arrows_;
    ReelHint hint_;
};

TEST_F(ReelHintTest, TheArrowsComeAfterAStillReelAndTurnUntilThePlayerReels) {
    hint_.begin(30.0f);
    fight(1.4f, 30.5f);  // a finger resting on the reel is no turn
    EXPECT_FALSE(hint_.isShown());
    EXPECT_FALSE(arrows_->isVisible());
    fight(0.2f, 30.5f);
    EXPECT_TRUE(hint_.isShown());
    EXPECT_TRUE(arrows_->isVisible());
    fight(0.5f, 30.5f);  // shown since 1.5 s: 0.6 s of turning
    EXPECT_NEAR(arrows_->getRotation(), 0.6f * 360.0f / ReelHint::kSpinSeconds, 10.0f);
    fight(0.1f, 60.0f);  // the player turns the reel
    EXPECT_FALSE(arrows_->isVisible());
    fight(5.0f, 60.0f);  // and stops again: the hint stays away for this fight
    EXPECT_FALSE(hint_.isShown());
}

TEST_F(ReelHintTest, AReelTurnedAtOnceNeverShowsTheHintAndTheEndTakesItAway) {
    hint_.begin(0.0f);
    fight(0.5f, 90.0f);
    fight(3.0f, 90.0f);
    EXPECT_FALSE(hint_.isShown());
    hint_.begin(90.0f);  // the next fight
    fight(2.0f, 90.0f);
    EXPECT_TRUE(hint_.isShown());
    hint_.end();
    EXPECT_FALSE(arrows_->isVisible());
    fight(2.0f, 90.0f);
    EXPECT_FALSE(hint_.isShown());
}

}  // namespace
