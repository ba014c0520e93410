#pragma once

#include <cstdint>

namespace art {

/// A small deterministic random generator, so generated pictures are identical on every build.
class Rng {
  public:
    /// A generator whose sequence depends only on `seed`.
    explicit Rng(uint64_t seed) : state_(seed * 6364136223846793005ULL + 1442695040888963407ULL) { next(); }
    /// The next 32 random bits.
    uint32_t next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>(state_ >> 33);
    }
    /// A value in [a, b).
    double range(double a, double b) { return a + (b - a) * (next() / 2147483648.0); }

  private:
    uint64_t state_;
};

}  // namespace art
