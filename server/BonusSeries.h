#pragma once

#include <cstdint>

#include "server/AccountStore.h"

namespace accounts {

/// An account's place in the bonus series: the serial number of the last credited bonus (-1 before the
/// first) and when it was credited (server milliseconds).
struct BonusState {
    std::int64_t lastSerial = -1;
    std::int64_t lastClaimMs = 0;
};

/// What a bonus request at `nowMs` gets and the state after it. A bonus is due one period after the last;
/// a player who lets a whole further period pass starts the series again at 0. While none is due the answer
/// names the step that comes next and the milliseconds until it.
struct BonusDecision {
    BonusAnswer answer;
    BonusState next;
};

inline BonusDecision decideBonus(const BonusState& state, std::int64_t nowMs, std::int64_t periodMs) {
    const bool first = state.lastSerial < 0;
    const std::int64_t dueMs = state.lastClaimMs + periodMs;
    if (!first && nowMs < dueMs) {
        return {{state.lastSerial + 1, false, dueMs - nowMs}, state};
    }
    const bool restart = first || nowMs >= dueMs + periodMs;
    const std::int64_t serial = restart ? 0 : state.lastSerial + 1;
    return {{serial, true, periodMs}, {serial, nowMs}};
}

}  // namespace accounts
