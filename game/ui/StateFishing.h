#pragma once

/// The states of the fishing scene. The numbers are fixed: message dialogs and the trace pass states by
/// them. The fishing cycle is ST_START -> ST_TARGET -> ST_SWING -> ST_CAST -> ST_WAIT -> ST_NIBBLE ->
/// ST_ANGLING -> ST_CATCH or ST_LOST -> dialog -> ST_START; the other states belong to the screens shown
/// over the scene between casts.
enum stateFishing : int {
    ST_LOADING = -1,
    ST_START = 0,
    ST_TARGET = 1,
    ST_SWING = 2,
    ST_CAST = 3,
    ST_PULL = 4,
    ST_WAIT = 5,
    ST_NIBBLE = 6,
    ST_ANGLING = 7,
    ST_CATCH = 8,
    ST_LOST = 9,
    ST_ACHIEVEMENT = 10,
    ST_OPEN_BOX = 11,
    ST_SHOP = 12,
    ST_RECORDS = 13,
    ST_OPTIONS = 14,
    ST_ABOUT = 15,
    ST_QUEST = 16,
    ST_OPEN_LEVEL = 17,
    ST_WARNING = 18,
    ST_CHECK_TOOLS = 19,
    ST_ECHO_DIALOG = 21,
    ST_COLLECTIONS = 22,
    ST_BONUS = 23,
    ST_PROBABILITY = 24,
};

/// The ST_ name of `state` ("ST_NIBBLE"); "ST_UNKNOWN" for a number that is no state. The text is static.
const char* getStateFishingName(stateFishing state);
/// The state whose ST_ name is `name`, or false when there is none (the driver's scripts name states).
bool getStateFishingByName(const char* name, stateFishing& state);
