// The tutorial's driver and a lesson's stepping: the state kept in the profile, completion and skipping,
// the skip question, the key rules of a highlight and the named moments.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/events/EventListenerKeyboard.h"
#include "engine/gfx/ClippingNode.h"
#include "engine/gfx/LabelTTF.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollView.h"
#include "game/services/gaTimers.h"
#include "game/tutorial/CoordinateCollector.h"
#include "game/tutorial/EventAreaTouch.h"
#include "game/tutorial/EventManual.h"
#include "game/tutorial/LessonBase.h"
#include "game/tutorial/LessonControlElementsShort.h"
#include "game/tutorial/LessonFishing.h"
#include "game/tutorial/LessonMessageHelper.h"
#include "tests/unit/tutorial/TutorialTestEnvironment.h"

namespace {

using Key = engine::EventKeyboard::KeyCode;

/// Three steps: two highlights with continue (texts 150 + step), then the named moment "DONE".
class TwoStepLesson : public LessonBase {
  public:
    explicit TwoStepLesson(bool skippable) { skippable_ = skippable; }
    // Runs again for every step, so it picks what to show from step_: 0 and 1 give a highlight
    // with a speech, 2 waits for the moment, 3 ends the lesson.
    void start() override {
        if (step_ < 2) {
            showArea(noHole(EventAreaTouch::kStencilCircle));
            // Step 0 speaks text 150 and step 1 text 151, shown as "T150" and "T151", so a test
            // can tell the step from the text.
            speak(speech(150 + step_, -1, engine::Vec2(0.5f, 0.5f), engine::Size(0.6f, 0.3f),
                         engine::Vec2(0.2f, 0.5f)));
        } else if (step_ == 2) {
            waitFor("DONE");
        } else {
            complete();
        }
    }
};

/// A tutor whose three lessons are TwoStepLesson.
class TestTutor : public TutorBase {
  public:
    // Read when a lesson is created, so a test must change it before start().
    bool skippable = true;

  protected:
    // The lesson number is ignored: whatever the state, the tutor gets the same three steps.
    std::unique_ptr<LessonBase> createLesson(int) override {
        return std::make_unique<TwoStepLesson>(skippable);
    }
};

class TutorFrameworkTest : public TutorialTest {
  protected:
    // Gives null when there is no lesson and also when the current event is not a touch highlight.
    EventAreaTouch* area(TutorBase& tutor) {
        return dynamic_cast<EventAreaTouch*>(tutor.getLesson() ? tutor.getLesson()->getEvent() : nullptr);
    }
    std::string speechText(TutorBase& tutor) {
        LessonMessageHelper* message = tutor.getLesson() ? tutor.getLesson()->getMessage() : nullptr;
        return message != nullptr ? message->getText() : std::string();
    }
    /// Plays one TwoStepLesson to its end.
    void finishLesson(TestTutor& tutor) {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(area(tutor), nullptr);
        area(tutor)->getContinueButton()->activate();
        // The press shows its effect once the tutor has had a frame, so area() is asked again for
        // the next step's highlight.
        frame(&tutor);
        area(tutor)->getContinueButton()->activate();
        frame(&tutor);
        // Counts only while "DONE" is the awaited tag, so both highlights must be passed first.
        EventManual::trigger("DONE");
        frame(&tutor);
    }
};

TEST_F(TutorFrameworkTest, AProfileInStateOneStartsWithTheControlsLessonAndItsStopwatch) {
    setStoredState(1);
    TutorBase tutor;
    tutor.start(false);
    EXPECT_NE(dynamic_cast<LessonControlElementsShort*>(tutor.getLesson()), nullptr);
    EXPECT_EQ(speechText(tutor), "T125");
    EXPECT_TRUE(gaTimers::getInstance()->isRunning());
}

// State 2 still has a lesson to play; its end leaves 3 in the profile and no lesson, and one more
// frame moves 3 on to 5.
TEST_F(TutorFrameworkTest, CompletingTheLastLessonStoresThreeThenFive) {
    setStoredState(2);
    TestTutor tutor;
    tutor.start(false);
    finishLesson(tutor);
    EXPECT_EQ(storedState(), 3);
    EXPECT_EQ(tutor.getLesson(), nullptr);
    // The completion stopped the stopwatch.
    EXPECT_FLOAT_EQ(gaTimers::getTimerAndStop("tutorial"), 0.0f);
    EXPECT_FALSE(gaTimers::getInstance()->isRunning());
    frame(&tutor);
    EXPECT_EQ(storedState(), 5);
    EXPECT_EQ(tutor.getState(), 5);
}

TEST_F(TutorFrameworkTest, LessonsRunInTurnAndTheStateIsStoredAtEveryChange) {
    setStoredState(0);
    TestTutor tutor;
    tutor.start(false);
    finishLesson(tutor);
    EXPECT_EQ(storedState(), 1);
    ASSERT_NE(tutor.getLesson(), nullptr);
    // The next lesson is a new object at step 0, so finishLesson() can run unchanged a second time
    // and take the state from 1 to 2.
    EXPECT_EQ(tutor.getLesson()->getStep(), 0);
    finishLesson(tutor);
    EXPECT_EQ(storedState(), 2);
}

TEST_F(TutorFrameworkTest, BackAsksAndContinueRebuildsTheSameStep) {
    setStoredState(0);
    TestTutor tutor;
    tutor.start(false);
    area(tutor)->getContinueButton()->activate();
    frame(&tutor);
    ASSERT_EQ(tutor.getLesson()->getStep(), 1);
    tap(Key::KEY_BACK);
    frame(&tutor);
    EXPECT_TRUE(tutor.getLesson()->isSkipConfirmation());
    EXPECT_EQ(speechText(tutor), "T171");
    ASSERT_NE(area(tutor), nullptr);
    EXPECT_NE(area(tutor)->getSkipButton(), nullptr);
    // The question stands on the undimmed game, its buttons at 0.35 of the height.
    EXPECT_FALSE(area(tutor)->getBackground()->isVisible());
    // In the 720 x 1280 window the button is 0.3 * 720 = 216 wide, a scale of 216 / 340 = 0.635,
    // so its 120 becomes 76.2 high; 0.7 of that is 53.4, and 448 + 53.4 gives about 501.4.
    EXPECT_NEAR(area(tutor)->getContinueButton()->getPositionY(), 0.35f * kH + 0.7f * 120 * (0.3f * kW / 340),
                0.01f);
    // Here continue answers the question instead of finishing the step: the step stays 1 and text
    // 151 comes back.
    area(tutor)->getContinueButton()->activate();
    frame(&tutor);
    EXPECT_FALSE(tutor.getLesson()->isSkipConfirmation());
    EXPECT_EQ(tutor.getLesson()->getStep(), 1);
    EXPECT_EQ(speechText(tutor), "T151");
}

// The passage through 4 is over before the checks, which find 5 both in the tutor and in the
// database.
TEST_F(TutorFrameworkTest, SkippingStoresFiveByWayOfFourWithoutCompletion) {
    setStoredState(0);
    TestTutor tutor;
    tutor.start(false);
    tap(Key::KEY_BACK);
    frame(&tutor);
    ASSERT_TRUE(tutor.getLesson()->isSkipConfirmation());
    area(tutor)->getSkipButton()->activate();
    frame(&tutor);
    EXPECT_EQ(tutor.getState(), 5);
    EXPECT_EQ(storedState(), 5);
    EXPECT_EQ(tutor.getLesson(), nullptr);
    // No completion: the stopwatch the start began still runs.
    EXPECT_TRUE(gaTimers::getInstance()->isRunning());
    // Nothing is left on the screen.
    EXPECT_EQ(scene_->getChildByName(EventAreaTouch::kBackgroundName), nullptr);
    EXPECT_EQ(scene_->getChildByName(EventAreaTouch::kMenuName), nullptr);
    EXPECT_EQ(scene_->getChildByName(LessonMessageHelper::kMessageName), nullptr);
}

TEST_F(TutorFrameworkTest, ANonSkippableLessonIgnoresBackAndShowsNoSkipButton) {
    setStoredState(0);
    TestTutor tutor;
    tutor.skippable = false;
    tutor.start(false);
    ASSERT_NE(area(tutor), nullptr);
    EXPECT_NE(area(tutor)->getContinueButton(), nullptr);
    EXPECT_EQ(area(tutor)->getSkipButton(), nullptr);
    tap(Key::KEY_BACK);
    frame(&tutor);
    EXPECT_FALSE(tutor.getLesson()->isSkipConfirmation());
    EXPECT_EQ(tutor.getLesson()->getStep(), 0);
    EXPECT_EQ(speechText(tutor), "T150");
}

TEST_F(TutorFrameworkTest, AReleaseWithoutAPressSeenDoesNothingAndGoesNoFurther) {
    setStoredState(0);
    TestTutor tutor;
    tutor.start(false);
    int reachedGame = 0;
    auto listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [&](Key, engine::Event*) { ++reachedGame; };
    // The listener stands in for the game behind the tutorial; its count staying 0 shows that
    // neither the lone release nor the full tap gets through to it.
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithFixedPriority(listener, 1);
    key(Key::KEY_ENTER, false);  // its press went to the step before
    frame(&tutor);
    EXPECT_EQ(tutor.getLesson()->getStep(), 0);
    EXPECT_EQ(reachedGame, 0);
    tap(Key::KEY_ENTER);
    frame(&tutor);
    EXPECT_EQ(tutor.getLesson()->getStep(), 1);
    EXPECT_EQ(reachedGame, 0);
    // The lambda refers to the local reachedGame, so it must be out of the dispatcher before the
    // test returns.
    engine::Director::getInstance()->getEventDispatcher().removeEventListener(listener.get());
}

TEST_F(TutorFrameworkTest, TheNamedMomentFiresOnlyForItsTagWhileEnabledAndOnce) {
    struct Listener : BaseEventListener {
        int triggered = 0;
        void onTriggered(EventBase*) override { ++triggered; }
        void escape() override {}
    } listener;
    EventManual* manual = EventManual::getInstance();
    EXPECT_FALSE(manual->isEnabled());
    manual->setListener(&listener);
    EventManual::trigger("");  // not waiting yet
    EXPECT_EQ(listener.triggered, 0);
    // Setting a tag also enables the event: it was disabled above, and this call alone makes
    // isWaiting() true.
    manual->setWaitingTag("ST_CAST");
    EXPECT_TRUE(EventManual::isWaiting("ST_CAST"));
    EXPECT_FALSE(EventManual::isWaiting("ST_WAIT"));
    EventManual::trigger("ST_WAIT");
    EXPECT_EQ(listener.triggered, 0);
    manual->setEnabled(false);
    EventManual::trigger("ST_CAST");
    EXPECT_EQ(listener.triggered, 0);
    manual->setWaitingTag("ST_CAST");
    EventManual::trigger("ST_CAST");
    // The first trigger uses up the wait, so this one leaves the count at 1.
    EventManual::trigger("ST_CAST");
    EXPECT_EQ(listener.triggered, 1);
    EXPECT_FALSE(EventManual::isWaiting("ST_CAST"));
    // The instance is shared and outlives this test, while the listener lives on its stack.
    manual->setListener(nullptr);
}

TEST_F(TutorFrameworkTest, TheHighlightCutsItsHoleOverTheAreaAndATouchThereContinues) {
    struct Listener : BaseEventListener {
        int triggered = 0;
        void onTriggered(EventBase*) override { ++triggered; }
        void escape() override {}
    } listener;
    CoordinateCollector::getInstance()->registerCoords("Screen::button", engine::Vec2(200, 300),
                                                       engine::Size(100, 50));
    auto event = std::make_unique<EventAreaTouch>(true, true);
    event->setListener(&listener);
    const CoordinateCollector::Entry entry = CoordinateCollector::getInstance()->getEntry("Screen::button");
    // The area grows by a factor of 1.2, from 100 x 50 to 120 x 60, around the unchanged centre
    // (200, 300).
    event->setArea(entry.position, engine::Size(entry.size.width * 1.2f, entry.size.height * 1.2f));
    event->start(EventAreaTouch::kStencilRounded);
    engine::ClippingNode* clipper = event->getClipper();
    ASSERT_NE(clipper, nullptr);
    // Inverted clipping draws the dimming everywhere except where the stencil is, which makes the
    // stencil the hole.
    EXPECT_TRUE(clipper->isInverted());
    EXPECT_FLOAT_EQ(clipper->getAlphaThreshold(), 0.05f);
    EXPECT_EQ(clipper->getLocalZOrder(), 200);
    engine::Node* hole = clipper->getStencil();
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(hole->getPosition(), engine::Vec2(200, 300));
    // The stencil picture is 256 x 256 in the fixture, so 120 wide needs a scale of about 0.469
    // and 60 high about 0.234.
    EXPECT_FLOAT_EQ(hole->getScaleX(), 120.0f / 256);
    EXPECT_FLOAT_EQ(hole->getScaleY(), 60.0f / 256);
    EXPECT_EQ(scene_->getChildByName(EventAreaTouch::kBackgroundName)->getLocalZOrder(), 200);
    EXPECT_EQ(scene_->getChildByName(EventAreaTouch::kMenuName)->getLocalZOrder(), 220);
    // The background fades in to 204 over 1 s.
    EXPECT_EQ(event->getBackground()->getOpacity(), 0);
    // At 1/60 s a frame, 61 frames are just over the one second of the fade, so rounding cannot
    // leave it short of 204.
    for (int i = 0; i < 61; ++i) {
        frame();
    }
    EXPECT_EQ(event->getBackground()->getOpacity(), 204);
    touch(engine::Vec2(600, 1000));  // outside the hole: swallowed, nothing happens
    EXPECT_EQ(listener.triggered, 0);
    // The hole spans 140 to 260 across and 270 to 330 up, so (250, 320) is within it.
    touch(engine::Vec2(250, 320));  // inside the hole
    EXPECT_EQ(listener.triggered, 1);
    event.reset();
    EXPECT_EQ(scene_->getChildByName(EventAreaTouch::kBackgroundName), nullptr);
    EXPECT_EQ(scene_->getChildByName(EventAreaTouch::kMenuName), nullptr);
    // A name nobody registered gives no hole and no hole button.
    auto empty = std::make_unique<EventAreaTouch>(true, true);
    empty->setArea(CoordinateCollector::getInstance()->getCoords("Nobody::here"),
                   CoordinateCollector::getInstance()->getSize("Nobody::here"));
    empty->start(EventAreaTouch::kStencilCircle);
    EXPECT_EQ(empty->getAreaButton(), nullptr);
}

TEST_F(TutorFrameworkTest, TheSpeechPlacesTheTextBoxAndTheMirroredCharacter) {
    LessonMessageHelper message;
    message.setText("Hello");
    message.setTextPosition(engine::Vec2(360, 640));
    message.setTextSize(engine::Size(432, 384));
    message.setCharacterPosition(engine::Vec2(576, 384));
    message.setCharacterWidthFactor(0.5f);
    message.setFlipCharacter(true);
    // No frame is run after this: positions and scales must be right as soon as show() returns.
    message.show();
    ASSERT_NE(message.getCharacter(), nullptr);
    // Half the window wide (400-point picture), mirrored, the height following the width.
    EXPECT_FLOAT_EQ(message.getCharacter()->getScaleX(), -0.9f);
    // Half of 720 is 360, and 360 / 400 = 0.9; the same factor upright keeps the picture's
    // proportions, and the minus sign above only mirrors it.
    EXPECT_FLOAT_EQ(message.getCharacter()->getScaleY(), 0.9f);
    ASSERT_NE(message.getMessage(), nullptr);
    // The text position is the box's centre, the node's its lower-left corner: 360 - 432 / 2 = 144
    // and 640 - 384 / 2 = 448.
    EXPECT_EQ(message.getMessage()->getPosition(), engine::Vec2(144, 448));
    EXPECT_FLOAT_EQ(message.getLabel()->getFontSize(), 37.5f);
    EXPECT_EQ(message.getShadow(), nullptr);
    EXPECT_EQ(message.getLabel()->getOpacity(), 0);  // fades in after 1.1 s
}

}  // namespace
