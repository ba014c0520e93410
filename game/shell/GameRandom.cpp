#include "game/shell/GameRandom.h"

#include "game/shell/GameClock.h"

namespace {

// The constants of the C library's 48-bit generator: X(n+1) = (a X(n) + c) mod 2^48.
constexpr std::uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr std::uint64_t kIncrement = 0xBULL;
constexpr std::uint64_t kMask = (1ULL << 48) - 1;
// srand48 puts the seed in the high 32 bits and this constant in the low 16.
constexpr std::uint64_t kSeedLowBits = 0x330EULL;

}  // namespace

// The C library's state before any seeding.
std::uint64_t GameRandom::state_ = 0x1234ABCD330EULL;
std::optional<long> GameRandom::fixedSeed_;

void GameRandom::seed(long seed) {
    state_ = ((static_cast<std::uint64_t>(seed) & 0xFFFFFFFFULL) << 16) | kSeedLowBits;
}

void GameRandom::seedFromClock() {
    seed(fixedSeed_ ? *fixedSeed_ : static_cast<long>(GameClock::get().now()));
}

long GameRandom::next() {
    state_ = (kMultiplier * state_ + kIncrement) & kMask;
    return static_cast<long>(state_ >> 17);
}

void GameRandom::fixSeed(std::optional<long> seed) {
    fixedSeed_ = seed;
}
