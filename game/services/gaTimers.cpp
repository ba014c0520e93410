/*
 * Keeps named stopwatches in a map and advances them together from one shared scheduler entry. The
 * first start schedules the entry, stop removes it with the last stopwatch, and running_ records
 * whether it exists so that it is neither scheduled nor removed twice.
 */
#include "game/services/gaTimers.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "game/services/Analytics.h"

namespace {

std::unique_ptr<gaTimers>& instanceSlot() {
    static std::unique_ptr<gaTimers> instance;
    return instance;
}

class Ticker : public engine::Ref {};

}  // namespace

gaTimers::gaTimers() : ticker_(new Ticker()) {}

// The scheduled callback captures this, so it has to be removed before the object goes. The
// director is only peeked at, because it may already be gone during shutdown.
gaTimers::~gaTimers() {
    if (running_) {
        if (engine::Director* director = engine::Director::peekInstance()) {
            director->getScheduler().unschedule(kUpdateKey, ticker_.get());
        }
    }
}

gaTimers* gaTimers::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) {
        slot.reset(new gaTimers());
    }
    return slot.get();
}

void gaTimers::destroyInstance() {
    instanceSlot().reset();
}

void gaTimers::start(const std::string& name) {
    // The assignment both creates and restarts. Time arrives in whole ticks, so a stopwatch
    // started between two ticks receives the full dt of the next one.
    timers_[name] = 0.0f;
    if (running_) {
        return;
    }
    running_ = true;
    engine::Director::getInstance()->getScheduler().schedule([this](float dt) { update(dt); }, ticker_.get(),
                                                             kUpdateKey, 1.0f,
                                                             engine::Scheduler::REPEAT_FOREVER, 0.0f, false);
}

float gaTimers::stop(const std::string& name, bool& found) {
    auto it = timers_.find(name);
    found = it != timers_.end();
    if (!found) {
        return 0.0f;
    }
    const float seconds = it->second;
    timers_.erase(it);
    if (timers_.empty() && running_) {
        running_ = false;
        engine::Director::getInstance()->getScheduler().unschedule(kUpdateKey, ticker_.get());
    }
    return seconds;
}

void gaTimers::gaStartTimer(const std::string& name) {
    getInstance()->start(name);
}

float gaTimers::getTimerAndStop(const std::string& name) {
    bool found = false;
    return getInstance()->stop(name, found);
}

std::string gaTimers::getTimerMinutesAndStop(const std::string& name) {
    bool found = false;
    // The found flag separates a missing stopwatch from one stopped before its first tick: both
    // return 0 seconds, but the second goes through getMinutes.
    const float seconds = getInstance()->stop(name, found);
    return found ? getMinutes(seconds) : GA_LABEL_LESS_10_SEC;
}

void gaTimers::update(float dt) {
    for (auto& [name, seconds] : timers_) {
        seconds += dt;
    }
}

float gaTimers::peekTimer(const std::string& name) const {
    auto it = timers_.find(name);
    return it == timers_.end() ? 0.0f : it->second;
}
