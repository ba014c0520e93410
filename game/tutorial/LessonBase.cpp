/*
 * Runs a lesson as numbered steps, where start() sets up the step in step_ from the helpers here:
 * a lit area, a speech, or a wait for a named moment. Events answer through onTriggered and
 * escape, which only record what happened; update() acts on it later, because clearing a step
 * destroys the very event whose callback may still be running. Skipping takes two escapes: the
 * first puts up a question, the second ends the lessons, and a trigger in between returns to the
 * same step.
 */
#include "game/tutorial/LessonBase.h"

#include "engine/scene/Director.h"
#include "game/input/DPadControlManager.h"
#include "game/shell/Lang.h"
#include "game/tutorial/CoordinateCollector.h"
#include "game/tutorial/EventAreaTouch.h"
#include "game/tutorial/EventManual.h"
#include "game/tutorial/LessonMessageHelper.h"
#include "game/tutorial/TutorBase.h"

namespace {

constexpr int kTextSkipQuestion = 171;

}  // namespace

LessonBase::LessonBase() = default;

LessonBase::~LessonBase() {
    clearStep();
    EventManual* manual = EventManual::getInstance();
    // Another lesson may have taken over the shared moment by now, so it is let go only when this
    // lesson is still its listener.
    if (manual->getListener() == this) {
        manual->setListener(nullptr);
        manual->setEnabled(false);
    }
}

void LessonBase::onTriggered(EventBase* event) {
    triggeredBy_ = event;
    if (skipConfirmation_) {
        skipConfirmation_ = false;
        resumed_ = true;
        // Cancels the increment in update(), so the interrupted step is set up again: a question
        // asked in step 4 makes it 3 here, and update() starts 4.
        --step_;
    }
    stepDone_ = true;
}

void LessonBase::escape() {
    escapePending_ = true;
}

void LessonBase::carryOutEscape() {
    // The question is already showing, so this escape confirms it. In a lesson that cannot be
    // skipped the question never comes up and escapes are dropped.
    if (skipConfirmation_) {
        skipConfirmation_ = false;
        stepDone_ = false;
        clearStep();
        // Keeps a late report of the awaited moment from reaching the finished lesson.
        EventManual::getInstance()->setEnabled(false);
        if (tutor_ != nullptr) {
            // The tutor must not destroy the lesson inside this call, as update() goes on to read
            // stepDone_.
            tutor_->allLessonCompleted(step_);
        }
    } else if (skippable_) {
        // Set before stop(), since showArea() reads it to show the question without fading.
        skipConfirmation_ = true;
        stop();
    }
}

void LessonBase::stop() {
    clearStep();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    AreaLook look;
    look.stencil = EventAreaTouch::kStencilCircle;
    look.dim = false;
    look.buttonsBaseHeight = 0.35f * win.height;
    EventAreaTouch* area = showArea(look);
    (void)area;
    SpeechLook speech;
    speech.text = kTextSkipQuestion;
    speech.at = engine::Vec2(0.5f, 0.5f);
    speech.box = engine::Size(0.8f, 0.3f);
    speech.character = false;
    speech.shadow = true;
    speak(speech);
}

void LessonBase::update(float) {
    if (escapePending_) {
        escapePending_ = false;
        carryOutEscape();
    }
    if (stepDone_) {
        // Reset before start(), so a trigger that arrives while the new step is being set up is
        // kept for the next update() instead of being wiped.
        stepDone_ = false;
        resumed_ = false;
        triggeredBy_ = nullptr;
        clearStep();
        ++step_;
        start();
    }
}

AreaLook LessonBase::holeOf(const std::string& name, float fx, float fy, const char* stencil, bool buttons) {
    const CoordinateCollector::Entry entry = CoordinateCollector::getInstance()->getEntry(name);
    AreaLook look;
    look.centre = entry.position;
    // The factors grow or shrink the hole around the element's centre: 100 x 40 with 1.2 and 1.5
    // gives 120 x 60. An unregistered name gives size zero, for which no hole button is made.
    look.size = engine::Size(entry.size.width * fx, entry.size.height * fy);
    look.stencil = stencil;
    look.buttons = buttons;
    return look;
}

EventAreaTouch* LessonBase::showArea(const AreaLook& look) {
    auto area = std::make_unique<EventAreaTouch>(true, true);
    area->setListener(this);
    area->setArea(look.centre, look.size);
    area->setContinueButton(look.buttons);
    area->setSkipButton(look.buttons && skippable_);
    area->setButtonsBaseHeight(look.buttonsBaseHeight);
    area->setDim(look.dim);
    // The skip question comes at once; a step fades in.
    area->setImmediate(skipConfirmation_);
    // Comes after the setters, because start() reads the area, buttons and look once while
    // building.
    area->start(look.stencil != nullptr ? look.stencil : EventAreaTouch::kStencilCircle);
    EventAreaTouch* shown = area.get();
    // Deletes the event held before, so the shared moment must not be in event_ at this point;
    // update() and stop() call clearStep() first.
    event_ = std::move(area);
    return shown;
}

LessonMessageHelper* LessonBase::speak(const SpeechLook& look) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    auto message = std::make_unique<LessonMessageHelper>();
    std::string text = Lang::getStrUtf8(look.text);
    // A negative second text means none; otherwise it follows after a blank line.
    if (look.secondText >= 0) {
        text += "\n\n" + Lang::getStrUtf8(look.secondText);
    }
    message->setText(text);
    // Places and sizes are fractions of the screen: (0.5, 0.5) on 720 x 1280 becomes (360, 640).
    message->setTextPosition(engine::Vec2(look.at.x * win.width, look.at.y * win.height));
    message->setTextSize(engine::Size(look.box.width * win.width, look.box.height * win.height));
    message->setShowCharacter(look.character);
    message->setCharacterPosition(
        engine::Vec2(look.characterAt.x * win.width, look.characterAt.y * win.height));
    message->setCharacterWidthFactor(0.5f);
    message->setFlipCharacter(look.flip);
    message->setShadow(look.shadow);
    message->show();
    message_ = std::move(message);
    return message_.get();
}

void LessonBase::waitFor(const std::string& tag) {
    EventManual* manual = EventManual::getInstance();
    // There is one shared moment, so this replaces whatever tag and listener were waiting before.
    manual->setListener(this);
    manual->setWaitingTag(tag);
}

void LessonBase::clearStep() {
    // The named moment is a singleton the lesson only borrows.
    if (event_.get() == EventManual::getInstance()) {
        // Its own holder deletes it, so a reset here would free it twice. The moment also stays
        // armed; clearing a step does not stop the wait.
        event_.release();
    }
    event_.reset();
    message_.reset();
}

bool LessonBase::isDoneByMoment() const {
    // Tells a step ended by the named moment from one ended by a button, touch or key. It holds
    // until update() clears triggeredBy_, before the next start().
    return triggeredBy_ != nullptr && triggeredBy_ == EventManual::getInstance();
}

void LessonBase::complete() {
    if (tutor_ != nullptr) {
        tutor_->lessonCompleted(this);
    }
}

SpeechLook LessonBase::speech(int text, int secondText, engine::Vec2 at, engine::Size box,
                              engine::Vec2 character, bool flip) {
    SpeechLook look;
    look.text = text;
    look.secondText = secondText;
    look.at = at;
    look.box = box;
    look.characterAt = character;
    look.flip = flip;
    return look;
}

SpeechLook LessonBase::banner(int text, engine::Vec2 at, engine::Size box) {
    SpeechLook look;
    look.text = text;
    look.at = at;
    look.box = box;
    look.character = false;
    look.shadow = true;
    return look;
}

AreaLook LessonBase::noHole(const char* stencil, bool buttons) {
    AreaLook look;
    look.stencil = stencil;
    look.buttons = buttons;
    return look;
}

void LessonBase::focus(const char* screen, const char* tag) {
    DPadControlManager::getInstance()->activateControl(screen, tag);
}

void LessonBase::press(const char* screen, const char* tag) {
    // Without a control manager the press is dropped; focus() makes no such check.
    if (DPadControlManager::exists()) {
        DPadControlManager::getInstance()->trigger(screen, tag);
    }
}
