#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

/// Runs per-frame updates and timers for targets (usually nodes; any Ref owned by a RefPtr).
///
/// Each update(dt) runs, in this order: the per-frame updates by priority (lower first; equal priorities in
/// order of scheduling), then the timers in order of scheduling. Something scheduled during update(dt)
/// starts on the next frame. Unscheduling (even a timer's own, from its callback) takes effect at once.
///
/// Timer timing is exact and drift-free: a timer keeps its own clock of accumulated frame time. With a
/// delay it first fires when that clock reaches the delay, then each time it reaches a further interval;
/// without a delay it first fires after one interval. A timer reaches a time t when its clock is at least
/// t - 1e-6·t (absorbing float error). When one frame spans several intervals the timer fires once per
/// interval passed (catch-up), in that frame. The dt given to a timer's callback is the interval (the
/// delay for a first call after a delay); an interval-0 timer fires once per frame with the frame's dt.
/// `repeat` = n means n + 1 calls in all; REPEAT_FOREVER means until unscheduled.
class Scheduler {
  public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned REPEAT_FOREVER = 0xffffffffu;
    /// Priority of the engine's own per-frame work (the action manager runs before every node update).
    static constexpr int PRIORITY_SYSTEM = INT_MIN;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Schedules `callback` under `key` on `target`, replacing a timer of that key on that target. `paused`
    /// is the target's state when it has nothing scheduled yet (otherwise it keeps its current state).
    void schedule(Callback callback, Ref* target, const std::string& key, float interval, unsigned repeat,
                  float delay, bool paused);
    /// One call after `delay` seconds.
    void scheduleOnce(Callback callback, Ref* target, const std::string& key, float delay, bool paused) {
        schedule(std::move(callback), target, key, 0.f, 0, delay, paused);
    }
    void unschedule(const std::string& key, Ref* target);
    bool isScheduled(const std::string& key, const Ref* target) const;

    /// Calls `callback(dt)` every frame for `target` (null for the engine's own work), one per target;
    /// scheduling again changes nothing.
    void scheduleUpdate(Ref* target, int priority, bool paused, Callback callback);
    void unscheduleUpdate(Ref* target);
    bool isUpdateScheduled(const Ref* target) const;

    /// Removes every timer and the update of `target`.
    void unscheduleAllForTarget(Ref* target);
    /// Removes everything but the engine's own updates (priority PRIORITY_SYSTEM).
    void unscheduleAll();

    /// Pausing stops a target's timers and update from advancing; their clocks resume where they stood.
    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    /// Advances everything by `dt` seconds.
    void update(float dt);

    /// Number of live timers (for diagnostics and tests).
    size_t getTimerCount() const;

  private:
    struct Timer;
    struct UpdateEntry;
    struct TargetRecord;

    TargetRecord& recordFor(Ref* target, bool paused);
    TargetRecord* findRecord(const Ref* target) const;
    void cancelTimer(Timer* timer);
    void eraseRecordIfEmpty(const Ref* target);
    void compact();
    void fire(Timer& timer, float dt);

    std::unordered_map<const Ref*, std::unique_ptr<TargetRecord>> records_;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<UpdateEntry> updates_;
    std::vector<UpdateEntry> pendingUpdates_;
    uint64_t updateSequence_ = 0;
    bool locked_ = false;
    bool needsCompaction_ = false;
    bool compacting_ = false;
};

}  // namespace engine
