/*
 * Plays an action a set number of times or without end. Both kinds turn their own time into a
 * position within the current run, finish the runs that time has passed, and start and stop the
 * inner action around each one. One long frame can thus complete several runs. The inner action
 * may end the repeat from within, so target_ is tested again after it has been advanced.
 */
#include "engine/actions/Repeat.h"

#include <algorithm>
#include <cmath>

namespace engine {

RefPtr<Repeat> Repeat::create(RefPtr<Action> action, unsigned times) {
    // A run of infinite length would never end, so there would be nothing to repeat.
    if (!action || !std::isfinite(action->getDuration())) {
        return nullptr;
    }
    RefPtr<Repeat> repeat(new Repeat());
    repeat->times_ = times;
    repeat->initWithDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times));
    repeat->inner_ = std::move(action);
    return repeat;
}

RefPtr<Action> Repeat::clone() const {
    return create(inner_->clone(), times_);
}

RefPtr<Action> Repeat::reverse() const {
    RefPtr<Action> back = inner_->reverse();
    return back ? RefPtr<Action>(create(std::move(back), times_)) : nullptr;
}

// The inner action is not started here; advanceTo starts it when its first run is due.
void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    done_ = 0;
    innerStarted_ = false;
}

void Repeat::stop() {
    // Between runs the inner action is already stopped, and this flag prevents a second stop.
    if (innerStarted_) {
        innerStarted_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

void Repeat::update(float t) {
    advanceTo(static_cast<double>(t) * duration_);
}

void Repeat::advanceTo(double seconds) {
    const double length = inner_->getDuration();
    const double total = length * times_;
    // The float duration_ can be slightly below the exact total, so at the end the time is raised
    // to the total and the last run completes.
    if (reached(seconds, duration_)) {
        seconds = std::max(seconds, total);
    }
    RefPtr<Action> inner = inner_;
    // With length 1 and 3 times, a jump to 2.5 seconds finishes two runs and shows the third at
    // 0.5.
    while (done_ < times_ && target_) {
        if (!innerStarted_) {
            innerStarted_ = true;
            inner->startWithTarget(target_);
        }
        const double start = length * done_;
        if (reached(seconds, start + length)) {
            inner->advanceTo(length);
            if (!target_) {
                return;
            }
            inner->stop();
            innerStarted_ = false;
            ++done_;
            continue;
        }
        // An eased time may fall back before this run's start; the run is then held at 0, and
        // finished runs are not undone.
        inner->advanceTo(std::max(0.0, seconds - start));
        return;
    }
}

RefPtr<RepeatForever> RepeatForever::create(RefPtr<ActionInterval> action) {
    if (!action) {
        return nullptr;
    }
    RefPtr<RepeatForever> repeat(new RepeatForever());
    repeat->inner_ = std::move(action);
    repeat->duration_ = DURATION_FOREVER;
    return repeat;
}

RefPtr<Action> RepeatForever::clone() const {
    RefPtr<Action> copy = inner_->clone();
    return create(RefPtr<ActionInterval>(static_cast<ActionInterval*>(copy.get())));
}

RefPtr<Action> RepeatForever::reverse() const {
    RefPtr<Action> back = inner_->reverse();
    auto* interval = dynamic_cast<ActionInterval*>(back.get());
    return interval ? RefPtr<Action>(create(RefPtr<ActionInterval>(interval))) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0;
    cycleStart_ = 0.0;
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::update(float t) {
    inner_->update(t);
}

// Time left over from a run carries into the next: with length 1, a first step of 2.5 seconds
// plays two full runs and shows the third at 0.5.
void RepeatForever::step(float dt) {
    elapsed_ += dt;
    RefPtr<ActionInterval> inner = inner_;
    const double length = inner->getDuration();
    // Enough runs for any catch-up a sane frame needs; a zero-length action runs once per frame.
    for (int cycles = 0; cycles < 100000 && target_; ++cycles) {
        const double local = elapsed_ - cycleStart_;
        if (length > 0.0 && !reached(local, length)) {
            inner->advanceTo(local);
            return;
        }
        inner->advanceTo(length);
        if (!target_) {
            return;
        }
        inner->stop();
        // Moves on by the length instead of jumping to elapsed_, so the cycles do not drift.
        cycleStart_ += length;
        inner->startWithTarget(target_);
        if (length <= 0.0) {
            cycleStart_ = elapsed_;
            return;
        }
    }
}

}  // namespace engine
