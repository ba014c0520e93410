#pragma once

#include <cstdint>
#include <optional>

/// The game's random numbers: a 48-bit linear congruential generator that gives exactly the sequence of
/// the C library's srand48 / lrand48, seeded from the game clock. A test can fix the seed that
/// seedFromClock uses, so that the game's draws, made in their usual order, repeat exactly.
class GameRandom {
  public:
    /// Seeds the generator as srand48(seed) does (the low 32 bits of `seed` count).
    static void seed(long seed);
    /// Seeds with the current time in whole seconds (GameClock::now), or with the fixed seed when a test
    /// set one.
    static void seedFromClock();
    /// The next non-negative 31-bit number, as lrand48() gives it.
    static long next();
    /// Makes seedFromClock use `seed` instead of the clock; an empty value goes back to the clock.
    static void fixSeed(std::optional<long> seed);

  private:
    static std::uint64_t state_;
    static std::optional<long> fixedSeed_;
};
