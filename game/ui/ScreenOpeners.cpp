/*
 * Keeps one table from scene state to the callback that opens its screen, plus a single bonus
 * query; open() and isBonusDue() answer false when nothing is set for them.
 */
#include "game/ui/ScreenOpeners.h"

#include <map>

namespace {

struct Registry {
    std::map<stateFishing, ScreenOpeners::Opener> openers;
    ScreenOpeners::Query bonusDue;
};

Registry& registry() {
    // Built on first use, so a registration made during static initialisation already finds the
    // table ready.
    static Registry instance;
    return instance;
}

}  // namespace

void ScreenOpeners::set(stateFishing screen, Opener opener) {
    if (opener) {
        registry().openers[screen] = std::move(opener);
    } else {
        registry().openers.erase(screen);
    }
}

bool ScreenOpeners::open(stateFishing screen) {
    const auto found = registry().openers.find(screen);
    if (found == registry().openers.end()) {
        return false;
    }
    // A copy: the opener may replace itself while it runs.
    const Opener opener = found->second;
    return opener();
}

void ScreenOpeners::setBonusDue(Query query) {
    registry().bonusDue = std::move(query);
}

bool ScreenOpeners::isBonusDue() {
    const Query query = registry().bonusDue;
    return query && query();
}

void ScreenOpeners::reset() {
    registry() = Registry();
}
