/*
 * Holds one process-wide set of hooks; reset overwrites it with empty ones.
 */
#include "game/shell/GameEvents.h"

GameEvents& GameEvents::get() {
    static GameEvents events;
    return events;
}

void GameEvents::reset() {
    get() = GameEvents();
}
