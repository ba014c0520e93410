// The lake played with keys: the focus on the main screen's buttons and in a dialog, Enter pressing the
// focused button, and the reel key winding in during a fight.
#include <gtest/gtest.h>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "game/fishing/LayerCatching.h"
#include "game/input/DPadControlManager.h"
#include "game/ui/DialogExitConfirm.h"
#include "tests/unit/scene/SceneTestEnvironment.h"

namespace {

using KeyCode = engine::EventKeyboard::KeyCode;

// Adds key presses to the shared fixture. The tests read the focus from DPadControlManager, which
// tracks the current screen and the tag of the button that has the focus.
class SceneKeysTest : public SceneTest {
  protected:
    // The key goes down and up before a frame runs, so it is never held across frames. The two
    // frames after it let the scene act, and callers can check the result at once.
    void press(KeyCode key) {
        for (bool pressed : {true, false}) {
            engine::EventKeyboard event(key, pressed);
            engine::Director::getInstance()->getEventDispatcher().dispatchEvent(&event);
        }
        step(2);
    }
};

// Back opens the question over the aiming state, and the arrows then move between its two buttons.
// The focus ends on "no" again, so the last Enter must close the dialog and leave the state at
// ST_TARGET.
TEST_F(SceneKeysTest, TheExitQuestionTakesTheKeysAndEnterOnItsDefaultKeepsTheGame) {
    ASSERT_NE(openData(), nullptr);
    ASSERT_NE(startScene(), nullptr);
    ASSERT_TRUE(runUntil(ST_TARGET, 10.0f));
    DPadControlManager* dpad = DPadControlManager::getInstance();
    EXPECT_EQ(dpad->getCurrentScreen(), "main");

    back();
    runFor(1.0f);
    ASSERT_NE(scene_->getExitDialog(), nullptr);
    EXPECT_EQ(dpad->getCurrentScreen(), "exit");
    EXPECT_EQ(dpad->getActiveTag(), "no");
    press(KeyCode::KEY_ENTER);  // the first key only shows the focus
    EXPECT_TRUE(dpad->isIndicatorShown());
    EXPECT_NE(scene_->getChildByName("visual_selector"), nullptr) << "a float points at the focused button";
    // The dialog must still be open here. Had the first Enter also pressed "no", the arrow checks
    // below would run without a dialog.
    ASSERT_NE(scene_->getExitDialog(), nullptr);
    press(KeyCode::KEY_LEFT_ARROW);
    EXPECT_EQ(dpad->getActiveTag(), "yes");
    press(KeyCode::KEY_RIGHT_ARROW);
    EXPECT_EQ(dpad->getActiveTag(), "no");
    press(KeyCode::KEY_ENTER);
    runFor(1.0f);
    EXPECT_EQ(scene_->getExitDialog(), nullptr);
    EXPECT_EQ(scene_->getState(), ST_TARGET);
    EXPECT_EQ(dpad->getCurrentScreen(), "main") << "the lake's buttons have the keys again";
}

TEST_F(SceneKeysTest, KeysWalkTheMainScreensMenusAcrossTheScreen) {
    ASSERT_NE(openData(), nullptr);
    ASSERT_NE(startScene(), nullptr);
    ASSERT_TRUE(runUntil(ST_TARGET, 10.0f));
    DPadControlManager* dpad = DPadControlManager::getInstance();
    press(KeyCode::KEY_DOWN_ARROW);  // shows the focus on the default, the line button
    EXPECT_EQ(dpad->getActiveTag(), "line");
    struct Move {
        KeyCode key;
        const char* tag;
    };
    // One continuous walk: each row starts from the button the row before it reached, so adding or
    // moving a row changes what the later ones must expect. It leaves "line" and returns to it.
    // Letters and arrows are mixed so that both sets of keys are tried.
    const Move moves[] = {
        {KeyCode::KEY_A, "hook"},           {KeyCode::KEY_LEFT_ARROW, "bait"},
        {KeyCode::KEY_LEFT_ARROW, "lure"},  {KeyCode::KEY_LEFT_ARROW, "gifts"},
        {KeyCode::KEY_W, "options"},        {KeyCode::KEY_UP_ARROW, "collections"},
        {KeyCode::KEY_UP_ARROW, "records"}, {KeyCode::KEY_D, "bonus"},
        {KeyCode::KEY_S, "info"},           {KeyCode::KEY_DOWN_ARROW, "line"},
    };
    for (const Move& move : moves) {
        press(move.key);
        EXPECT_EQ(dpad->getActiveTag(), move.tag);
    }
    EXPECT_EQ(scene_->getState(), ST_TARGET) << "moving the focus presses nothing";
}

TEST_F(SceneKeysTest, TheReelKeyWindsTheReelOnlyInAFight) {
    ASSERT_NE(openData(), nullptr);
    ASSERT_NE(startScene(), nullptr);
    ASSERT_TRUE(runUntil(ST_TARGET, 10.0f));
    LayerCatching* catching = scene_->getLayerCatching();
    ASSERT_NE(catching, nullptr);
    // The angle without a fight is the baseline. The same key press is tried first here and again
    // in the fight, so the two results differ only by the state of the scene.
    const float still = catching->getReelAngle();
    press(KeyCode::KEY_R);
    runFor(0.5f);
    EXPECT_FLOAT_EQ(catching->getReelAngle(), still) << "no fight, no turn";

    // The touch sets the aim and the flick casts. The long limit below leaves room for a wait that
    // is drawn at random.
    touch(engine::Vec2(360, 500));
    flick();
    ASSERT_TRUE(runUntil(ST_NIBBLE, 120.0f));
    jerk();
    ASSERT_TRUE(runUntil(ST_ANGLING, 3.0f));
    step(2);  // the fight's first frame brings up the reel
    const float before = catching->getReelAngle();
    press(KeyCode::KEY_R);
    runFor(0.5f);
    const float turned = catching->getReelAngle() - before;
    // The angle can wrap past a full turn, which makes the difference negative. From 5.50 a
    // quarter turn ends at 0.79: 0.79 - 5.50 = -4.71, and adding 6.28 gives the expected 1.57.
    EXPECT_NEAR(turned < 0 ? turned + 2 * 3.14159265f : turned, 0.5f * 3.14159265f, 1e-3f)
        << "one press is a quarter turn clockwise";
}

TEST_F(SceneKeysTest, AStillReelShowsItsHintAndTheReelKeyToAPlayerOnTheKeys) {
    ASSERT_NE(openData(), nullptr);
    ASSERT_NE(startScene(), nullptr);
    ASSERT_TRUE(runUntil(ST_TARGET, 10.0f));
    LayerCatching* catching = scene_->getLayerCatching();
    ASSERT_NE(catching, nullptr);
    // The touch must come before the key press. A later touch would count as a return to the touch
    // screen, and the reel key would then stay hidden.
    touch(engine::Vec2(360, 500));
    press(KeyCode::KEY_DOWN_ARROW);  // the player is on the keys
    ASSERT_TRUE(DPadControlManager::getInstance()->isIndicatorShown());
    flick();
    ASSERT_TRUE(runUntil(ST_NIBBLE, 120.0f));
    jerk();
    ASSERT_TRUE(runUntil(ST_ANGLING, 3.0f));
    runFor(1.0f);
    EXPECT_FALSE(catching->isReelHintShown()) << "a moment's pause is no reason for a hint";
    // The hint is absent after one second of a still reel and present after two, so its delay has
    // to stay between these two checks.
    runFor(1.0f);
    ASSERT_TRUE(catching->isReelHintShown());
    EXPECT_TRUE(catching->isReelKeyShown());
    // The point lies away from the reel, so the touch changes the kind of input without turning
    // the reel. That is why the hint stays while the key goes.
    touch(engine::Vec2(360, 1200));  // a finger away from the reel: a player on the touch screen
    step(2);
    EXPECT_TRUE(catching->isReelHintShown());
    EXPECT_FALSE(catching->isReelKeyShown()) << "a player on the touch screen sees no key";
    press(KeyCode::KEY_R);
    runFor(0.3f);
    EXPECT_FALSE(catching->isReelHintShown()) << "the reel turned";
    EXPECT_FALSE(catching->isReelKeyShown());
}

}  // namespace
