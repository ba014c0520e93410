#pragma once

#include <cstdint>

namespace soundsynth {

// A small deterministic generator (splitmix64): the same seed gives the same sounds on every build and
// every machine, which std::uniform_*_distribution does not promise.
class Random {
  public:
    // Starts the sequence for this seed.
    explicit Random(uint64_t seed) : state_(seed) {}

    // The next 64 random bits.
    uint64_t next() { return mix(state_ += 0x9E3779B97F4A7C15ull); }

    // A uniform value in [0, 1).
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

    // A uniform value in [lo, hi).
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

    // The splitmix64 finaliser: a well-spread hash of one 64-bit word.
    static uint64_t mix(uint64_t z) {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // White noise in [-1, 1) addressed by sample index, so a noise bed can repeat exactly every loop.
    static double noiseAt(uint64_t seed, uint64_t index) {
        uint64_t h = mix(seed * 0x9E3779B97F4A7C15ull + index + 1);
        return static_cast<double>(h >> 11) * (2.0 / 9007199254740992.0) - 1.0;
    }

  private:
    uint64_t state_;
};

}  // namespace soundsynth
