#pragma once

/// A fish heavier than this many times a tackle item's WEIGHT_MAX breaks the item at the strike.
inline constexpr double kTackleBreakFactor = 1.5;

/// True when a fish of `grams` breaks, at the strike, tackle whose WEIGHT_MAX is `limit` grams. The one
/// rule of the fight and of the shop's rig read-out.
inline bool breaksTackle(double grams, int limit) {
    return grams > kTackleBreakFactor * limit;
}

/// The heaviest whole-gram fish that tackle of WEIGHT_MAX `limit` survives at the strike (0 for none).
inline int heaviestHeld(int limit) {
    return limit > 0 ? static_cast<int>(kTackleBreakFactor * limit) : 0;
}
