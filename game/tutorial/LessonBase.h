#pragma once

#include <memory>
#include <string>

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "game/tutorial/EventBase.h"

class EventAreaTouch;
class LessonMessageHelper;
class TutorBase;

/// How a step's highlight looks: the hole (centre and size in world points; the default is no hole), the
/// stencil picture, whether the continue and skip buttons show and the height they stand on, whether the
/// screen is dimmed.
struct AreaLook {
    engine::Vec2 centre{1.0f, 1.0f};
    engine::Size size;
    const char* stencil = nullptr;
    bool buttons = true;
    float buttonsBaseHeight = 0.0f;
    bool dim = true;
};

/// Where a step's speech goes, in shares of the window W x H: the text (a language string, or two joined by
/// an empty line), its box centre and size, the character's centre (the character is half the window wide),
/// mirrored or hidden, and the dark band.
struct SpeechLook {
    int text = 0;
    int secondText = -1;  ///< -1: none
    engine::Vec2 at;
    engine::Size box;
    bool character = true;
    engine::Vec2 characterAt;
    bool flip = false;
    bool shadow = false;
};

/// A lesson of the tutorial: a script of steps, each of which shows one event (a highlight or a named
/// moment) and one speech and waits for it. Events only set flags; the lesson moves on in its next
/// update(): the step's event and speech go, the step index rises and start() builds the next step. Back
/// (or the skip button) first asks whether to skip the tutorial; continue rebuilds the interrupted step,
/// skip ends the tutorial. Owned by the tutor. Main thread only.
class LessonBase : public BaseEventListener {
  public:
    LessonBase();
    ~LessonBase() override;
    LessonBase(const LessonBase&) = delete;
    LessonBase& operator=(const LessonBase&) = delete;

    /// The current step's event came (or continue on the skip question): the step is done.
    void onTriggered(EventBase* event) override;
    /// Back or skip: on the skip question the tutorial is skipped, otherwise a skippable lesson asks the
    /// question. Acted on in the next update, outside the event's own callbacks.
    void escape() override;
    /// Builds the step given by the step index; past the last step, tells the tutor the lesson is done.
    virtual void start() = 0;
    /// Shows the skip question in place of the step.
    virtual void stop();
    /// Advances after a done step and carries out a requested escape.
    virtual void update(float dt);
    virtual void setTutor(TutorBase* tutor) { tutor_ = tutor; }

    int getStep() const { return step_; }
    bool isSkipConfirmation() const { return skipConfirmation_; }
    bool isSkippable() const { return skippable_; }
    /// The step's event and speech; null between steps; borrowed.
    EventBase* getEvent() const { return event_.get(); }
    LessonMessageHelper* getMessage() const { return message_.get(); }

  protected:
    /// Shows a highlight that catches touches and swallows keys, with this lesson as its listener. The
    /// skip button shows only while the lesson is skippable.
    EventAreaTouch* showArea(const AreaLook& look);
    /// Shows the speech of `look`.
    LessonMessageHelper* speak(const SpeechLook& look);
    /// Waits for the named moment `tag` (EventManual) with this lesson as its listener.
    void waitFor(const std::string& tag);
    /// Drops the step's event and speech.
    void clearStep();
    /// Tells the tutor this lesson is done.
    void complete();

    /// A speech with the character at `character` (shares of the window).
    static SpeechLook speech(int text, int secondText, engine::Vec2 at, engine::Size box,
                             engine::Vec2 character, bool flip = false);
    /// A speech without the character, over the dark band.
    static SpeechLook banner(int text, engine::Vec2 at, engine::Size box);
    /// A highlight without a hole.
    static AreaLook noHole(const char* stencil, bool buttons = true);
    /// Focuses (screen, tag) for keys and a gamepad.
    static void focus(const char* screen, const char* tag);
    /// Presses (screen, tag) as if the player had; nothing before any screen registered its controls.
    static void press(const char* screen, const char* tag);
    /// The hole of the CoordinateCollector entry `name`: centred on it, its size times (fx, fy).
    static AreaLook holeOf(const std::string& name, float fx, float fy, const char* stencil, bool buttons);
    /// True when the done step was the skip question's continue: the step is rebuilt and its follow-up
    /// (a press, a purchase) must not run.
    bool isResumed() const { return resumed_; }
    /// True when the done step ended by the named moment (the game did it itself) rather than by the
    /// player on the highlight: a follow-up that would do it again must not run.
    bool isDoneByMoment() const;

    bool skipConfirmation_ = false;
    int step_ = 0;
    bool stepDone_ = false;
    std::unique_ptr<EventBase> event_;
    std::unique_ptr<LessonMessageHelper> message_;
    TutorBase* tutor_ = nullptr;
    bool skippable_ = true;

  private:
    void carryOutEscape();
    bool escapePending_ = false;
    bool resumed_ = false;
    const EventBase* triggeredBy_ = nullptr;
};
