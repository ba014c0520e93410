/*
 * Plays the fishing scene through keys, touches and a flick, and checks how far its tutorial has
 * come by the lesson's step number. The first test takes a player whose tutorial state is 0 from
 * the first step to the strike, alternating input with waits for the scene state that allows the
 * next step. The second starts with no lesson, ticks the tutorial row in the options by keys alone
 * and expects a lesson at step 0 once the dialog is confirmed. Both need openData before
 * startScene, and a tutor exists even when no lesson runs.
 */
#include <gtest/gtest.h>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "game/data/FisherRecord.h"
#include "game/input/DPadControlManager.h"
#include "game/tutorial/LessonBase.h"
#include "game/tutorial/TutorBase.h"
#include "tests/unit/scene/SceneTestEnvironment.h"

namespace {
class SceneTutorialTest : public SceneTest {
  protected:
    // Sends the key down and then up, as separate events through the director's dispatcher, then
    // runs two frames so the scene can react before the caller checks anything.
    void press(engine::EventKeyboard::KeyCode key) {
        for (bool pressed : {true, false}) {
            engine::EventKeyboard event(key, pressed);
            engine::Director::getInstance()->getEventDispatcher().dispatchEvent(&event);
        }
        step(2);
    }
    void enter() { press(engine::EventKeyboard::KeyCode::KEY_ENTER); }
};

TEST_F(SceneTutorialTest, ANewPlayerIsLedThroughTheCastTheWaitAndTheStrike) {
    DataModel* data = openData();
    ASSERT_NE(data, nullptr);
    // Set before startScene, so the scene finds the state already in the data when it is created.
    data->setFisherTutorState(0);
    ASSERT_NE(startScene(), nullptr);
    ASSERT_TRUE(runUntil(ST_TARGET, 10.0f));
    TutorBase* tutor = scene_->getTutor();
    ASSERT_NE(tutor, nullptr);
    ASSERT_NE(tutor->getLesson(), nullptr);
    EXPECT_EQ(tutor->getLesson()->getStep(), 0);
    enter();
    enter();
    enter();
    // Three presses take the step from 0 to 4, so the step number is not a count of key presses.
    EXPECT_EQ(tutor->getLesson()->getStep(), 4);
    touch(engine::Vec2(360, 500));
    step(2);
    EXPECT_EQ(tutor->getLesson()->getStep(), 5);
    flick();
    ASSERT_TRUE(runUntil(ST_CAST, 5.0f));
    step(2);
    EXPECT_EQ(tutor->getLesson()->getStep(), 6);
    ASSERT_TRUE(runUntil(ST_WAIT, 5.0f));
    step(2);
    EXPECT_EQ(tutor->getLesson()->getStep(), 7);
    runFor(30.0f);
    EXPECT_EQ(scene_->getState(), ST_WAIT);  // held by the guide's speech
    enter();
    // The 40 seconds are only an upper limit: runUntil returns as soon as the nibble begins.
    EXPECT_TRUE(runUntil(ST_NIBBLE, 40.0f));
    step(2);
    EXPECT_EQ(tutor->getLesson()->getStep(), 9);
    enter();  // the strike through the highlighted picture
    EXPECT_TRUE(runUntil(ST_ANGLING, 2.0f));
    step(2);
    EXPECT_EQ(tutor->getLesson()->getStep(), 10);
}
TEST_F(SceneTutorialTest, TheOptionsTutorialRowStartsTheLessonsAgainWhenTheLakeIsIdleAgain) {
    ASSERT_NE(openData(), nullptr);
    ASSERT_NE(startScene(), nullptr);
    ASSERT_TRUE(runUntil(ST_TARGET, 10.0f));
    ASSERT_NE(scene_->getTutor(), nullptr);
    EXPECT_EQ(scene_->getTutor()->getLesson(), nullptr) << "this player has finished the tutorial";
    DPadControlManager* dpad = DPadControlManager::getInstance();
    using KeyCode = engine::EventKeyboard::KeyCode;
    // By keys alone: up the left column to the options button, into the dialog, tick the row, OK.
    for (KeyCode key : {KeyCode::KEY_LEFT_ARROW, KeyCode::KEY_LEFT_ARROW, KeyCode::KEY_LEFT_ARROW,
                        KeyCode::KEY_LEFT_ARROW, KeyCode::KEY_LEFT_ARROW, KeyCode::KEY_UP_ARROW}) {
        press(key);
    }
    ASSERT_EQ(dpad->getActiveTag(), "options");
    enter();
    ASSERT_TRUE(runUntil(ST_OPTIONS, 2.0f));
    runFor(1.0f);
    ASSERT_EQ(dpad->getCurrentScreen(), "options");
    // Focus climbs one press at a time. A press that leaves the tag unchanged means the top is
    // reached, and the break keeps the loop from running forever; the assertion below then
    // decides.
    while (dpad->getActiveTag() != "tutorial" && dpad->getActiveTag() != "") {
        const std::string before = dpad->getActiveTag();
        press(KeyCode::KEY_UP_ARROW);
        if (dpad->getActiveTag() == before) {
            break;
        }
    }
    ASSERT_EQ(dpad->getActiveTag(), "tutorial");
    enter();
    EXPECT_TRUE(scene_->isStartTutorialAgain());
    press(KeyCode::KEY_DOWN_ARROW);
    while (dpad->getActiveTag() != "yes") {
        const std::string before = dpad->getActiveTag();
        press(KeyCode::KEY_DOWN_ARROW);
        // Ends the test when focus is stuck, since otherwise the loop would never reach "yes".
        ASSERT_NE(dpad->getActiveTag(), before);
    }
    enter();
    ASSERT_TRUE(runUntil(ST_START, 3.0f));
    runFor(1.0f);
    ASSERT_NE(scene_->getTutor()->getLesson(), nullptr);
    EXPECT_EQ(scene_->getTutor()->getState(), TutorBase::kStateFishing);
    EXPECT_EQ(scene_->getTutor()->getLesson()->getStep(), 0);
    EXPECT_FALSE(scene_->isStartTutorialAgain());
}
}  // namespace
