#pragma once

#include <ctime>
#include <memory>

/// Where the game reads the time: the wall clock, its local-time conversion and a monotonic clock.
/// The game calls GameClock::get(); tests install a clock of their own with GameClock::set.
class GameClock {
  public:
    virtual ~GameClock() = default;

    /// Wall-clock time in whole seconds since the epoch.
    virtual std::time_t now() const = 0;
    /// The local calendar time of `t`.
    virtual std::tm localTime(std::time_t t) const = 0;
    /// Seconds on a clock that never goes back (unrelated to the wall clock; only differences count).
    virtual double monotonicSeconds() const = 0;

    /// The clock in use (the system's until set is called). Borrowed; valid until the next set.
    static GameClock& get();
    /// Installs `clock` for the run; null puts the system clock back.
    static void set(std::unique_ptr<GameClock> clock);
};
