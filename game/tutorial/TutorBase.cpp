/*
 * Runs one tutorial lesson at a time and carries the player's state from lesson to lesson. A
 * finished lesson or a skip just sets a flag; the next update destroys the lesson, raises and
 * stores the state, and starts whatever that state calls for. The destructor stores the state
 * again, so leaving midway resumes at the same lesson.
 */
#include "game/tutorial/TutorBase.h"

#include <string>

#include "game/data/DataModel.h"
#include "game/data/FisherRecord.h"
#include "game/services/Analytics.h"
#include "game/services/gaTimers.h"
#include "game/tutorial/LessonBase.h"
#include "game/tutorial/LessonControlElementsShort.h"
#include "game/tutorial/LessonFishing.h"
#include "game/tutorial/LessonShopping.h"

namespace {

constexpr const char* kTimer = "tutorial";

}  // namespace

TutorBase::TutorBase() {
    if (FisherRecord* fisher = DataModel::getDataModel()->getCurrentFisher()) {
        state_ = fisher->tutorState;
    }
}

TutorBase::~TutorBase() {
    if (lesson_) {
        gaLogEvent(GA_TUTORIAL_V2, GA_EXIT, gaGetStateStage(state_, lesson_->getStep()), 0);
        lesson_.reset();
    }
    DataModel::getDataModel()->setFisherTutorState(state_);
}

std::unique_ptr<LessonBase> TutorBase::createLesson(int state) {
    switch (state) {
        case kStateFishing:
            return std::make_unique<LessonFishing>();
        case kStateControls:
            return std::make_unique<LessonControlElementsShort>();
        case kStateShopping:
            return std::make_unique<LessonShopping>();
        default:
            return nullptr;
    }
}

void TutorBase::reportStart(const char* label) {
    gaTimers::gaStartTimer(kTimer);
    gaLogEvent(GA_TUTORIAL_V2, GA_START, label, 0);
    startReported_ = true;
}

void TutorBase::start(bool again) {
    switch (state_) {
        case kStateFishing:
            reportStart(again ? GA_AGAIN : GA_FIRST);
            break;
        case kStateControls:
        case kStateShopping:
            // A profile resumed at state 1 or 2 has no start reported yet, while one arriving from
            // fishing does and must not restart the timer.
            if (!startReported_) {
                reportStart((std::string(GA_STATE) + std::to_string(state_)).c_str());
            }
            break;
        // Reached when shopping raises the state from 2 to 3. Setting the flag and state 4 lets
        // the next update store 5, and start then falls to the default case, so completion is
        // reported once.
        case kStateAllDone:
            gaLogEvent(GA_TUTORIAL_V2, GA_COMPLETE, gaTimers::getTimerMinutesAndStop(kTimer), 0);
            lessonFinished_ = true;
            state_ = kStateSkipped;
            return;
        default:
            return;
    }
    lesson_ = createLesson(state_);
    if (lesson_) {
        lesson_->setTutor(this);
        lesson_->start();
    }
}

void TutorBase::update(float dt) {
    if (lesson_) {
        lesson_->update(dt);
    }
    // Acting on the flag here, after the lesson's update has returned, lets a lesson call
    // lessonCompleted from inside its own update without being destroyed while it runs.
    if (lessonFinished_) {
        lessonFinished_ = false;
        lesson_.reset();
        ++state_;
        DataModel::getDataModel()->setFisherTutorState(state_);
        start(false);
    }
}

void TutorBase::lessonCompleted(LessonBase* lesson) {
    if (lesson != nullptr && lesson == lesson_.get()) {
        lessonFinished_ = true;
    }
}

void TutorBase::allLessonCompleted(int step) {
    gaLogEvent(GA_TUTORIAL_V2, GA_SKIP, gaGetStateStage(state_, step), 0);
    lessonFinished_ = true;
    state_ = kStateSkipped;
}

void TutorBase::startAgain(int state) {
    lesson_.reset();
    lessonFinished_ = false;
    state_ = state;
    start(true);
}
