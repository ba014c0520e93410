#pragma once

#include "game/ui/StateFishing.h"

/// True when the side and bottom menus take presses: the fishing scene exists and sits between casts
/// (ST_START or ST_TARGET). In every other state the menus are out of sight and a press is ignored.
bool isMenuState();
/// True for the two states in which the menus are shown.
bool isMenuState(stateFishing state);
