/*
 * Plays parts back to back on one timeline. Each advance takes the time since the start, finishes
 * the parts whose end has been reached, and hands the remainder to the part now running. update()
 * only turns its fraction into seconds for that walk. current_ and currentStarted_ keep the place
 * between calls, and current_ only moves forward until the next start.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>
#include <cmath>

namespace engine {

RefPtr<Sequence> Sequence::create(std::vector<RefPtr<Action>> actions) {
    RefPtr<Sequence> sequence(new Sequence());
    if (!sequence->init(std::move(actions))) {
        return nullptr;
    }
    return sequence;
}

bool Sequence::init(std::vector<RefPtr<Action>> actions) {
    if (actions.empty()) {
        return false;
    }
    double total = 0.0;
    for (const RefPtr<Action>& action : actions) {
        if (!action || !std::isfinite(action->getDuration())) {
            return false;
        }
        starts_.push_back(total);
        total += action->getDuration();
    }
    // The extra last entry lets part i span starts_[i] to starts_[i + 1]: lengths 1, 0 and 2 give
    // 0, 1, 1, 3.
    starts_.push_back(total);
    actions_ = std::move(actions);
    initWithDuration(static_cast<float>(total));
    return true;
}

RefPtr<Action> Sequence::clone() const {
    std::vector<RefPtr<Action>> copies;
    for (const RefPtr<Action>& action : actions_) {
        copies.push_back(action->clone());
    }
    return create(std::move(copies));
}

RefPtr<Action> Sequence::reverse() const {
    std::vector<RefPtr<Action>> reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        RefPtr<Action> back = (*it)->reverse();
        if (!back) {
            return nullptr;
        }
        reversed.push_back(std::move(back));
    }
    return create(std::move(reversed));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    if (currentStarted_ && current_ < actions_.size()) {
        // Cleared before the call, so a nested stop() does not stop the part a second time.
        currentStarted_ = false;
        actions_[current_]->stop();
    }
    ActionInterval::stop();
}

void Sequence::update(float t) {
    advanceTo(static_cast<double>(t) * duration_);
}

void Sequence::advanceTo(double seconds) {
    const double total = starts_.back();
    // duration_ is the float rounding of the double sum and may lie below it; raising seconds to
    // the sum lets the last part finish.
    if (reached(seconds, duration_)) {
        seconds = std::max(seconds, total);
    }
    while (current_ < actions_.size() && target_) {
        // Held here: a part's call-back may stop this sequence and drop the parts.
        RefPtr<Action> action = actions_[current_];
        const double start = starts_[current_];
        const double end = starts_[current_ + 1];
        if (!currentStarted_) {
            currentStarted_ = true;
            action->startWithTarget(target_);
        }
        if (reached(seconds, end)) {
            // With lengths 1, 0 and 2, a time of 1.5 gives the first part 1, the instant part 0
            // and the last part 0.5.
            action->advanceTo(end - start);
            // A null target_ means the sequence was stopped during the call, and stop() has
            // already stopped this part.
            if (!target_) {
                return;
            }
            action->stop();
            currentStarted_ = false;
            ++current_;
            continue;
        }
        action->advanceTo(std::max(0.0, seconds - start));
        return;
    }
}

}  // namespace engine
