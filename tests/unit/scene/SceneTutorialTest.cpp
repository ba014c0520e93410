#include <gtest/gtest.h>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "game/data/FisherRecord.h"
#include "game/tutorial/LessonBase.h"
#include "game/tutorial/TutorBase.h"
#include "tests/unit/scene/SceneTestEnvironment.h"

namespace {
class SceneTutorialTest : public SceneTest {
  protected:
    void enter() {
        for (bool pressed : {true, false}) {
            engine::EventKeyboard event(engine::EventKeyboard::KeyCode::KEY_ENTER, pressed);
            engine::Director::getInstance()->getEventDispatcher().dispatchEvent(&event);
        }
        step(2);
    }
};

TEST_F(SceneTutorialTest, ANewPlayerIsLedThroughTheCastTheWaitAndTheStrike) {
    DataModel* data = openData();
    ASSERT_NE(data, nullptr);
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
    EXPECT_TRUE(runUntil(ST_NIBBLE, 40.0f));
    step(2);
    EXPECT_EQ(tutor->getLesson()->getStep(), 9);
    enter();  // the strike through the highlighted picture
    EXPECT_TRUE(runUntil(ST_ANGLING, 2.0f));
    step(2);
    EXPECT_EQ(tutor->getLesson()->getStep(), 10);
}
}  // namespace
