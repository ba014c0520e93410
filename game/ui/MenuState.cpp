/*
 * Judges by the installed host's current state; with no host installed the answer is false.
 */
#include "game/ui/MenuState.h"

#include "game/ui/ScreenHost.h"

bool isMenuState(stateFishing state) {
    return state == ST_START || state == ST_TARGET;
}

bool isMenuState() {
    const ScreenHost* host = ScreenHost::current();
    return host != nullptr && isMenuState(host->getState());
}
