#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/base/Ref.h"

/// Named analytics stopwatches ("LEVELUP", "tutorial"). While at least one runs, a repeating 1 s timer of
/// the engine's scheduler (key "gaUpdateTimer") adds the elapsed time to every stopwatch, so they stand
/// still while the game is paused. A singleton created on first use; the fishing scene destroys it.
class gaTimers {
  public:
    /// The scheduler key of the 1 s update.
    static constexpr const char* kUpdateKey = "gaUpdateTimer";

    /// The stopwatches, created on first use.
    static gaTimers* getInstance();
    /// Destroys the stopwatches and their update (the fishing scene's destructor does this).
    static void destroyInstance();

    /// Starts `name` at 0 (again from 0 when it was running) and makes sure the update runs.
    static void gaStartTimer(const std::string& name);
    /// The seconds of `name` (0 when there is no such stopwatch); the stopwatch is removed, and the update
    /// stops with the last one.
    static float getTimerAndStop(const std::string& name);
    /// The same as a duration label (getMinutes); GA_LABEL_LESS_10_SEC for a stopwatch that does not exist.
    static std::string getTimerMinutesAndStop(const std::string& name);

    /// Adds `dt` seconds to every stopwatch (the 1 s update).
    void update(float dt);
    /// True while the 1 s update is scheduled.
    bool isRunning() const { return running_; }
    /// The seconds of `name` so far, without stopping it; 0 when there is none.
    float peekTimer(const std::string& name) const;

    gaTimers(const gaTimers&) = delete;
    gaTimers& operator=(const gaTimers&) = delete;
    ~gaTimers();

  private:
    gaTimers();
    void start(const std::string& name);
    float stop(const std::string& name, bool& found);

    std::map<std::string, float> timers_;
    bool running_ = false;
    // The scheduler's target for the update; owned here so the update never outlives the stopwatches.
    engine::RefPtr<engine::Ref> ticker_;
};
