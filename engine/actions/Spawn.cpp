/*
 * Runs parts side by side on one clock. Each advance gives every unfinished part the same time,
 * capped at that part's own length; a part that reaches its length is stopped and skipped from
 * then on. finished_ keeps that state per part for both advancing and stopping, so a part that has
 * ended is not stopped again.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>
#include <cmath>

namespace engine {

RefPtr<Spawn> Spawn::create(std::vector<RefPtr<Action>> actions) {
    RefPtr<Spawn> spawn(new Spawn());
    if (!spawn->init(std::move(actions))) {
        return nullptr;
    }
    return spawn;
}

bool Spawn::init(std::vector<RefPtr<Action>> actions) {
    if (actions.empty()) {
        return false;
    }
    float longest = 0.f;
    for (const RefPtr<Action>& action : actions) {
        if (!action || !std::isfinite(action->getDuration())) {
            return false;
        }
        longest = std::max(longest, action->getDuration());
    }
    actions_ = std::move(actions);
    finished_.assign(actions_.size(), false);
    initWithDuration(longest);
    return true;
}

RefPtr<Action> Spawn::clone() const {
    std::vector<RefPtr<Action>> copies;
    for (const RefPtr<Action>& action : actions_) {
        copies.push_back(action->clone());
    }
    return create(std::move(copies));
}

RefPtr<Action> Spawn::reverse() const {
    std::vector<RefPtr<Action>> reversed;
    for (const RefPtr<Action>& action : actions_) {
        RefPtr<Action> back = action->reverse();
        if (!back) {
            return nullptr;
        }
        reversed.push_back(std::move(back));
    }
    return create(std::move(reversed));
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Reset on each start, or a second run would skip the parts that ended in the first.
    finished_.assign(actions_.size(), false);
    for (const RefPtr<Action>& action : actions_) {
        // Starting one part may stop the whole group, so target_ is checked before each start.
        if (!target_) {
            return;
        }
        action->startWithTarget(target_);
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!finished_[i]) {
            // Marked before the call, so a nested stop() passes over this part.
            finished_[i] = true;
            actions_[i]->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    advanceTo(static_cast<double>(t) * duration_);
}

void Spawn::advanceTo(double seconds) {
    if (reached(seconds, duration_)) {
        // Matters when reached() accepts a time just below the duration: the longest part then
        // still gets its full length.
        seconds = std::max(seconds, static_cast<double>(duration_));
    }
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) {
            continue;
        }
        // Held for this pass, since a call-back may drop the parts.
        RefPtr<Action> action = actions_[i];
        const double length = action->getDuration();
        if (reached(seconds, length)) {
            // With parts of 1 and 3, a time of 2 gives the first exactly 1 and stops it, while the
            // second gets 2.
            action->advanceTo(length);
            if (!target_) {
                return;
            }
            finished_[i] = true;
            action->stop();
        } else {
            action->advanceTo(std::max(0.0, seconds));
        }
    }
}

}  // namespace engine
