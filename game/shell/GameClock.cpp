/*
 * Supplies the system clock by default and keeps the clock in use in one owning slot. Since get
 * reads that slot on each call, set switches the time for later callers.
 */
#include "game/shell/GameClock.h"

#include <chrono>
#include <utility>

namespace {

class SystemClock : public GameClock {
  public:
    std::time_t now() const override { return std::time(nullptr); }
    std::tm localTime(std::time_t t) const override {
        // localtime_r fills this local result, avoiding the static buffer that localtime shares
        // between calls.
        std::tm result{};
        localtime_r(&t, &result);
        return result;
    }
    double monotonicSeconds() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

std::unique_ptr<GameClock>& installedClock() {
    static std::unique_ptr<GameClock> clock = std::make_unique<SystemClock>();
    return clock;
}

}  // namespace

GameClock& GameClock::get() {
    return *installedClock();
}

void GameClock::set(std::unique_ptr<GameClock> clock) {
    installedClock() = clock ? std::move(clock) : std::make_unique<SystemClock>();
}
