// The three lessons on the game data: the tackle the fishing lesson buys, the silver the shopping lesson
// lends and takes back, and the fishing lesson walked through the moments the scene reports.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/Layer.h"
#include "engine/ui/MenuItem.h"
#include "game/data/FisherRecord.h"
#include "game/input/DPadControlElement.h"
#include "game/tutorial/EventAreaTouch.h"
#include "game/tutorial/EventManual.h"
#include "game/tutorial/LessonFishing.h"
#include "game/tutorial/LessonMessageHelper.h"
#include "game/tutorial/LessonShopping.h"
#include "game/ui/ScreenHost.h"
#include "tests/unit/tutorial/TutorialTestEnvironment.h"

namespace {

using Key = engine::EventKeyboard::KeyCode;

/// The scene as the screens see it: a state the test sets, and the test's scene to draw on.
class FakeScreenHost : public ScreenHost {
  public:
    explicit FakeScreenHost(engine::Scene* scene) : scene_(scene) { install(this); }
    ~FakeScreenHost() override { uninstall(this); }
    stateFishing getState() const override { return state; }
    void openScreen(stateFishing screen) override { state = screen; }
    void closeScreen(stateFishing next) override { state = next; }
    engine::Scene* getScreenScene() override { return scene_; }
    void showDialog(LayerDialog*, int) override {}
    void showWarning(const std::string&) override {}
    void reloadRightMenu() override {}
    void closeApp() override {}
    stateFishing state = ST_START;

  private:
    engine::Scene* scene_;
};

class LessonsTest : public TutorialTest {
  protected:
    int silver() { return data_->getCurrentFisher()->silver; }
    void setSilver(int amount) {
        data_->getCurrentFisher()->silver = 0;
        data_->updateFisher(data_->getCurrentFisher());
        data_->addSilver(amount);
    }
    std::string speechText(TutorBase& tutor) {
        LessonMessageHelper* message = tutor.getLesson() ? tutor.getLesson()->getMessage() : nullptr;
        return message != nullptr ? message->getText() : std::string();
    }
    /// Enter on the step's highlight, then the frame in which the lesson moves on.
    void enter(TutorBase& tutor) {
        tap(Key::KEY_ENTER);
        frame(&tutor);
    }
    /// The scene reports `tag`, then the frame in which the lesson moves on.
    void moment(TutorBase& tutor, const char* tag) {
        EventManual::trigger(tag);
        frame(&tutor);
    }
};

TEST_F(LessonsTest, APlayerWithoutTackleGetsTheSixItemsBeforeTheFirstSpeech) {
    // The shop's first items at their prices in the game's catalogue.
    execContent(
        "update ROD set PRICE_SILVER = 80 where ID_ROD = 1; update REEL set PRICE_SILVER = 80 where ID_REEL "
        "= 1;"
        "update LINE set PRICE_SILVER = 60 where ID_LINE = 1; update FLOAT set PRICE_SILVER = 40 where "
        "ID_FLOAT = 1;"
        "update HOOK set PRICE_SILVER = 50 where ID_HOOK = 1;"
        "insert into BAIT values (33, 'Red worms', 'Wriggle.', 'bait_33.png', 0, 100, 1, 20, 0);"
        "delete from FISHER_ROD; delete from FISHER_REEL; delete from FISHER_LINE; delete from FISHER_FLOAT;"
        "delete from FISHER_HOOK; delete from FISHER_BAIT;");
    setSilver(0);
    RodRecord rod;
    ASSERT_LT(data_->getCurrentRod(rod), 1);
    setStoredState(0);
    TutorBase tutor;
    tutor.start(false);
    EXPECT_EQ(speechText(tutor), "T110");
    ReelRecord reel;
    LineRecord line;
    FloatRecord bobber;
    HookRecord hook;
    BaitRecord bait;
    EXPECT_GE(data_->getCurrentRod(rod), 1);
    EXPECT_GE(data_->getCurrentReel(reel), 1);
    EXPECT_GE(data_->getCurrentLine(line), 1);
    EXPECT_GE(data_->getCurrentFloat(bobber), 1);
    EXPECT_GE(data_->getCurrentHook(hook), 1);
    EXPECT_GE(data_->getCurrentBait(bait), 1);
    EXPECT_EQ(bait.idBait, 33);
    // Granted 700, spent 410 on the six.
    EXPECT_EQ(silver(), 290);
}

TEST_F(LessonsTest, ThePlayersOwnTackleIsLeftAlone) {
    setSilver(500);
    LessonFishing::checkForTools();
    EXPECT_EQ(silver(), 500);
}

TEST_F(LessonsTest, LentSilverIsTakenBackOnASkipButNotAfterTwoPurchases) {
    // A lure the lesson's two purchases can pay for.
    execContent("insert into LURE values (9, 'Crumbs', 'Cheap.', 'lure_9.png', 1, 100, 1, 60, 600, 0.5);");
    struct Case {
        int purchases;
        int silverAtEnd;
    };
    for (const Case c : {Case{0, 150}, Case{2, 150}}) {
        SCOPED_TRACE(c.purchases);
        execContent("delete from FISHER_LURE;");
        setSilver(150);
        setStoredState(2);
        DPadControlElement buy(
            "item0info", "button", "", [this](engine::Ref*) { data_->buyLure(9, false); }, nullptr);
        TutorBase tutor;
        tutor.start(false);
        auto* lesson = dynamic_cast<LessonShopping*>(tutor.getLesson());
        ASSERT_NE(lesson, nullptr);
        EXPECT_EQ(silver(), 350);
        EXPECT_EQ(lesson->getGrantedSilver(), 200);
        if (c.purchases > 0) {
            for (int step = 0; step < 7; ++step) {  // through both buy steps
                enter(tutor);
            }
            EXPECT_EQ(lesson->getStep(), 7);
            EXPECT_EQ(lesson->getGrantedSilver(), 0);
            EXPECT_EQ(silver(), 150);
        }
        tap(Key::KEY_BACK);
        frame(&tutor);
        tap(Key::KEY_BACK);
        frame(&tutor);
        EXPECT_EQ(tutor.getState(), 5);
        EXPECT_EQ(silver(), c.silverAtEnd);
    }
}

TEST_F(LessonsTest, TheFishingLessonFollowsTheCastAndShowsTheOutcome) {
    struct Case {
        stateFishing outcome;
        const char* text;
    };
    for (const Case c : {Case{ST_LOST, "T123"}, Case{ST_CATCH, "T124"}}) {
        SCOPED_TRACE(c.text);
        FakeScreenHost host(scene_.get());
        int casts = 0;
        DPadControlElement cast(
            "main", "cinema_cast", "", [&](engine::Ref*) { ++casts; }, nullptr);
        setStoredState(0);
        TutorBase tutor;
        tutor.start(false);
        enter(tutor);  // welcome
        enter(tutor);  // the guide
        enter(tutor);  // the target
        EXPECT_EQ(tutor.getLesson()->getStep(), 4);
        EXPECT_EQ(speechText(tutor), "T145");
        moment(tutor, "TARGET_MOVED");
        EXPECT_EQ(speechText(tutor), "T115\n\nT163");
        // The player casts with the scene's own control: the step is done without pressing the movie.
        moment(tutor, "ST_CAST");
        EXPECT_EQ(casts, 0);
        EXPECT_EQ(tutor.getLesson()->getStep(), 6);
        EXPECT_FALSE(tutor.getLesson()->isSkippable());
        moment(tutor, "ST_WAIT");
        // The bite countdown is held while the guide speaks, and released by continue.
        EXPECT_TRUE(EventManual::isWaiting("WAITING_PAUSE"));
        auto* area = dynamic_cast<EventAreaTouch*>(tutor.getLesson()->getEvent());
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->getSkipButton(), nullptr);
        tap(Key::KEY_BACK);  // no skipping once the float is in the water
        frame(&tutor);
        EXPECT_FALSE(tutor.getLesson()->isSkipConfirmation());
        enter(tutor);
        EXPECT_FALSE(EventManual::isWaiting("WAITING_PAUSE"));
        moment(tutor, "ST_NIBBLE");
        EXPECT_TRUE(EventManual::isWaiting("NIBBLE_PAUSE"));
        int strikes = 0;
        DPadControlElement hook(
            "nibble", "cinema_hook", "", [&](engine::Ref*) { ++strikes; }, nullptr);
        enter(tutor);  // the player pressed the highlighted strike picture: the lesson presses it
        EXPECT_EQ(strikes, 1);
        EXPECT_TRUE(EventManual::isWaiting("ANGLING_PAUSE"));
        enter(tutor);  // the tension scale
        enter(tutor);  // the distance
        EXPECT_TRUE(EventManual::isWaiting("ANGLING_PAUSE"));
        enter(tutor);  // the reel: the fight goes on
        EXPECT_FALSE(EventManual::isWaiting("ANGLING_PAUSE"));
        EXPECT_EQ(tutor.getLesson()->getStep(), 13);
        host.state = c.outcome;
        moment(tutor, "CATCH_OR_LOST");
        EXPECT_EQ(speechText(tutor), c.text);
        enter(tutor);
        moment(tutor, "ST_START");
        EXPECT_EQ(storedState(), 1);
        EXPECT_EQ(speechText(tutor), "T125");
    }
}

}  // namespace
