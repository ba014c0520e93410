#pragma once

#include <memory>

class LessonBase;

/// Leads a new player through the lessons, one after the other, and keeps the player's place in the
/// profile's tutorial state: 0 fishing, 1 the screen's controls, 2 shopping, 3 all done (completion not yet
/// reported), 4 and 5 finished. A profile in state 1 or 2 resumes at that lesson. Owned by the fishing
/// scene, which calls start(false) when the game starts and update(dt) at the end of every frame. Main
/// thread only.
class TutorBase {
  public:
    static constexpr int kStateFishing = 0;
    static constexpr int kStateControls = 1;
    static constexpr int kStateShopping = 2;
    static constexpr int kStateAllDone = 3;
    static constexpr int kStateSkipped = 4;
    static constexpr int kStateFinished = 5;

    /// Reads the state from the current profile.
    TutorBase();
    /// Stores the state (reporting the exit when a lesson was running).
    virtual ~TutorBase();
    TutorBase(const TutorBase&) = delete;
    TutorBase& operator=(const TutorBase&) = delete;

    /// Runs the lesson, then moves to the next one when it finished.
    virtual void update(float dt);
    /// Starts the lesson of the state (`again`: a restart from the options).
    virtual void start(bool again);
    /// The lesson's last step is done.
    virtual void lessonCompleted(LessonBase* lesson);
    /// The player skipped the tutorial at `step`.
    virtual void allLessonCompleted(int step);
    /// Sets the state and starts again (the options' tutorial button: state 0).
    void startAgain(int state);

    /// Whether the tutorial can be offered in the current language (every language has its texts).
    static bool checkAvailibleLanguage() { return true; }

    int getState() const { return state_; }
    /// The running lesson, or null; borrowed.
    LessonBase* getLesson() const { return lesson_.get(); }
    bool isLessonFinished() const { return lessonFinished_; }

  protected:
    /// The lesson of `state` (0..2).
    virtual std::unique_ptr<LessonBase> createLesson(int state);

  private:
    void reportStart(const char* label);

    std::unique_ptr<LessonBase> lesson_;
    bool lessonFinished_ = false;
    int state_ = kStateFinished;
    bool startReported_ = false;
};
