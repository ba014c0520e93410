#include "game/ui/MenuState.h"

#include "game/fishing/SceneFishing.h"

bool isMenuState(stateFishing state) {
    return state == ST_START || state == ST_TARGET;
}

bool isMenuState() {
    const SceneFishing* scene = SceneFishing::getInstance();
    return scene != nullptr && isMenuState(scene->getState());
}
