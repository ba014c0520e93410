/*
 * Drives callbacks from one frame clock: update(dt) walks a list of per-frame entries sorted by
 * priority, then a list of timers in scheduling order. Both lists share one record per target,
 * which carries the pause flag and tells whether anything is still scheduled. While update runs,
 * locked_ keeps both lists from shrinking or being reordered: removals only set flags, and new
 * per-frame entries wait in pendingUpdates_. compact() does the real removal and merging, at the
 * end of the frame or from calls made outside it. Targets are plain pointers, so a target must be
 * unscheduled before it dies.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <iterator>

namespace engine {

namespace {

// The margin scales with the time: for 0.5 s a timer is due from 0.4999995 s. Firing that early
// leaves the clock slightly below zero after the subtraction in update, so the shortfall is
// carried over and does not add up.
bool reachedTime(double clock, double time) {
    return clock >= time - 1e-6 * time;
}

// Keeps a target alive while its callback runs (the callback may remove the last reference to it).
RefPtr<Ref> retainTarget(Ref* target) {
    return (target && target->getReferenceCount() > 0) ? RefPtr<Ref>(target) : RefPtr<Ref>();
}

}  // namespace

// The record lives behind a unique_ptr in records_, so its address survives a rehash. It may be
// erased once the timer is cancelled, so test cancelled before touching record.
struct Scheduler::Timer {
    Ref* target = nullptr;
    TargetRecord* record = nullptr;
    std::string key;
    Callback callback;
    double interval = 0.0;
    double delay = 0.0;
    unsigned repeat = 0;
    unsigned fired = 0;
    double clock = 0.0;
    bool delayDone = false;
    bool cancelled = false;
};

struct Scheduler::UpdateEntry {
    Ref* target = nullptr;
    TargetRecord* record = nullptr;
    int priority = 0;
    uint64_t sequence = 0;
    Callback callback;
    bool removed = false;
};

struct Scheduler::TargetRecord {
    bool paused = false;
    bool hasUpdate = false;
    std::vector<Timer*> timers;
    bool empty() const { return timers.empty() && !hasUpdate; }
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// The paused argument counts only for a new or empty record; a paused target that schedules one
// more timer stays paused.
Scheduler::TargetRecord& Scheduler::recordFor(Ref* target, bool paused) {
    auto it = records_.find(target);
    if (it == records_.end()) {
        it = records_.emplace(target, std::make_unique<TargetRecord>()).first;
        it->second->paused = paused;
    } else if (it->second->empty()) {
        // A record waiting to be swept may belong to a new object at the same address.
        it->second->paused = paused;
    }
    return *it->second;
}

Scheduler::TargetRecord* Scheduler::findRecord(const Ref* target) const {
    auto it = records_.find(target);
    return it == records_.end() ? nullptr : it->second.get();
}

// Takes the timer out of its record at once but leaves the object in timers_, because its callback
// may be running. A caller looping over record->timers must break out or walk a copy, as the erase
// shifts that vector.
void Scheduler::cancelTimer(Timer* timer) {
    if (timer->cancelled) {
        return;
    }
    timer->cancelled = true;
    auto& list = timer->record->timers;
    list.erase(std::remove(list.begin(), list.end(), timer), list.end());
    needsCompaction_ = true;
}

void Scheduler::eraseRecordIfEmpty(const Ref* target) {
    auto it = records_.find(target);
    if (it != records_.end() && it->second->empty()) {
        // During update, cancelled or removed entries are still in the lists, so the record is
        // left for compact() to erase.
        if (locked_) {
            needsCompaction_ = true;
        } else {
            records_.erase(it);
        }
    }
}

void Scheduler::schedule(Callback callback, Ref* target, const std::string& key, float interval,
                         unsigned repeat, float delay, bool paused) {
    if (!callback) {
        return;
    }
    TargetRecord& record = recordFor(target, paused);
    for (Timer* existing : record.timers) {
        if (existing->key == key) {
            cancelTimer(existing);
            break;
        }
    }
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->record = &record;
    timer->key = key;
    timer->callback = std::move(callback);
    // Negative values and NaN fail the comparison and become 0: every frame for the interval, no
    // wait for the delay.
    timer->interval = interval > 0.f ? interval : 0.0;
    timer->delay = delay > 0.f ? delay : 0.0;
    timer->delayDone = timer->delay <= 0.0;
    timer->repeat = repeat;
    record.timers.push_back(timer.get());
    timers_.push_back(std::move(timer));
    if (!locked_ && needsCompaction_) {
        compact();
    }
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    TargetRecord* record = findRecord(target);
    if (!record) {
        return;
    }
    for (Timer* timer : record->timers) {
        if (timer->key == key) {
            cancelTimer(timer);
            break;
        }
    }
    eraseRecordIfEmpty(target);
    if (!locked_ && needsCompaction_) {
        compact();
    }
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    TargetRecord* record = findRecord(target);
    if (!record) {
        return false;
    }
    return std::any_of(record->timers.begin(), record->timers.end(),
                       [&](const Timer* t) { return t->key == key; });
}

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused, Callback callback) {
    if (!callback) {
        return;
    }
    TargetRecord& record = recordFor(target, paused);
    if (record.hasUpdate) {
        return;
    }
    record.hasUpdate = true;
    UpdateEntry entry;
    entry.target = target;
    entry.record = &record;
    entry.priority = priority;
    entry.sequence = ++updateSequence_;
    entry.callback = std::move(callback);
    // Inserting into updates_ now could move the entry whose callback is running, so the new one
    // waits for compact().
    if (locked_) {
        pendingUpdates_.push_back(std::move(entry));
        needsCompaction_ = true;
        return;
    }
    // upper_bound lands after entries of equal priority: 5 put into {0, 5, 9} goes between 5 and
    // 9.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), priority,
                               [](int p, const UpdateEntry& e) { return p < e.priority; });
    updates_.insert(at, std::move(entry));
}

void Scheduler::unscheduleUpdate(Ref* target) {
    TargetRecord* record = findRecord(target);
    if (!record || !record->hasUpdate) {
        return;
    }
    record->hasUpdate = false;
    for (std::vector<UpdateEntry>* list : {&updates_, &pendingUpdates_}) {
        for (auto it = list->begin(); it != list->end(); ++it) {
            // A target unscheduled and rescheduled within one frame has a removed entry in
            // updates_ and a live one in pendingUpdates_, so removed entries must be passed over.
            if (it->target == target && !it->removed) {
                it->removed = true;
                needsCompaction_ = true;
                eraseRecordIfEmpty(target);
                if (!locked_) {
                    compact();
                }
                return;
            }
        }
    }
}

bool Scheduler::isUpdateScheduled(const Ref* target) const {
    TargetRecord* record = findRecord(target);
    return record && record->hasUpdate;
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    TargetRecord* record = findRecord(target);
    if (!record) {
        return;
    }
    // A copy, since cancelTimer erases from the record's own list. The record itself may be gone
    // after unscheduleUpdate, so the last step looks it up again by target.
    std::vector<Timer*> timers = record->timers;
    for (Timer* timer : timers) {
        cancelTimer(timer);
    }
    unscheduleUpdate(target);
    eraseRecordIfEmpty(target);
    if (!locked_ && needsCompaction_) {
        compact();
    }
}

void Scheduler::unscheduleAll() {
    // The keys are copied because unscheduling erases from records_. A target that dies along the
    // way is then just a key that finds no record. For the null target only the timers are
    // cancelled; its update stays.
    std::vector<Ref*> targets;
    for (const auto& [target, record] : records_) {
        targets.push_back(const_cast<Ref*>(target));
    }
    for (Ref* target : targets) {
        if (target) {
            unscheduleAllForTarget(target);
        } else if (TargetRecord* record = findRecord(nullptr)) {
            std::vector<Timer*> timers = record->timers;
            for (Timer* timer : timers) {
                cancelTimer(timer);
            }
        }
    }
}

void Scheduler::pauseTarget(Ref* target) {
    if (TargetRecord* record = findRecord(target)) {
        record->paused = true;
    }
}

void Scheduler::resumeTarget(Ref* target) {
    if (TargetRecord* record = findRecord(target)) {
        record->paused = false;
    }
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    TargetRecord* record = findRecord(target);
    return record && record->paused;
}

size_t Scheduler::getTimerCount() const {
    return static_cast<size_t>(
        std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->cancelled; }));
}

void Scheduler::fire(Timer& timer, float dt) {
    // With repeat = 2 the third call makes fired 3, which exceeds 2, so the timer is cancelled
    // just before its last callback.
    ++timer.fired;
    if (timer.repeat != REPEAT_FOREVER && timer.fired > timer.repeat) {
        // Cancelled before the call, so the callback may schedule the same key again.
        cancelTimer(&timer);
        eraseRecordIfEmpty(timer.target);
    }
    timer.callback(dt);
}

void Scheduler::update(float dt) {
    locked_ = true;
    // Taken before the per-frame updates run, so timers they add also wait for the next frame. The
    // indexes stay valid because timers_ only grows while locked.
    const size_t timerCount = timers_.size();

    for (size_t i = 0; i < updates_.size(); ++i) {
        UpdateEntry& entry = updates_[i];
        if (entry.removed || entry.record->paused) {
            continue;
        }
        RefPtr<Ref> keep = retainTarget(entry.target);
        entry.callback(dt);
    }

    for (size_t i = 0; i < timerCount; ++i) {
        Timer* timer = timers_[i].get();
        if (timer->cancelled || timer->record->paused) {
            continue;
        }
        RefPtr<Ref> keep = retainTarget(timer->target);
        timer->clock += dt;
        // Both flags are tested again after each call, since the callback may cancel the timer or
        // pause its target. With a delay of 1 and an interval of 0.5, a 2.1 s frame fires three
        // times (clock 2.1, 1.1, 0.6) and leaves 0.1 for the next frame.
        while (!timer->cancelled && !timer->record->paused) {
            double due = timer->delayDone ? timer->interval : timer->delay;
            if (due <= 0.0) {
                timer->clock = 0.0;
                fire(*timer, dt);
                break;
            }
            if (!reachedTime(timer->clock, due)) {
                break;
            }
            timer->clock -= due;
            bool firstAfterDelay = !timer->delayDone;
            timer->delayDone = true;
            fire(*timer, static_cast<float>(due));
            // Without this break the loop would come round with a due time of 0 and fire a second
            // time in the same frame.
            if (firstAfterDelay && timer->interval <= 0.0) {
                // An every-frame timer starts its frames after the one its delay ended in.
                timer->clock = 0.0;
                break;
            }
        }
    }

    locked_ = false;
    if (needsCompaction_) {
        compact();
    }
}

void Scheduler::compact() {
    // Dropping a callback may release the last reference to a node, whose destructor unschedules: such
    // nested calls only mark more garbage, collected by the next round of this loop.
    if (compacting_) {
        needsCompaction_ = true;
        return;
    }
    compacting_ = true;
    while (needsCompaction_) {
        needsCompaction_ = false;
        std::vector<std::unique_ptr<Timer>> deadTimers;
        std::vector<UpdateEntry> deadUpdates;
        auto liveTimers = std::stable_partition(timers_.begin(), timers_.end(),
                                                [](const auto& t) { return !t->cancelled; });
        std::move(liveTimers, timers_.end(), std::back_inserter(deadTimers));
        timers_.erase(liveTimers, timers_.end());
        auto liveUpdates = std::stable_partition(updates_.begin(), updates_.end(),
                                                 [](const UpdateEntry& e) { return !e.removed; });
        std::move(liveUpdates, updates_.end(), std::back_inserter(deadUpdates));
        updates_.erase(liveUpdates, updates_.end());
        std::vector<UpdateEntry> pending;
        pending.swap(pendingUpdates_);
        for (UpdateEntry& entry : pending) {
            if (entry.removed) {
                deadUpdates.push_back(std::move(entry));
                continue;
            }
            auto at = std::upper_bound(updates_.begin(), updates_.end(), entry.priority,
                                       [](int p, const UpdateEntry& e) { return p < e.priority; });
            updates_.insert(at, std::move(entry));
        }
        for (auto it = records_.begin(); it != records_.end();) {
            it = it->second->empty() ? records_.erase(it) : std::next(it);
        }
        // Callbacks are destroyed last, when the lists and the map are consistent again, because
        // their destructors may call back into the scheduler and change all of them.
        deadTimers.clear();
        deadUpdates.clear();
    }
    compacting_ = false;
}

}  // namespace engine
