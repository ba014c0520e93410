/*
 * Translates between state numbers and their ST_ names through one table, scanned from the top in
 * both directions.
 */
#include "game/ui/StateFishing.h"

#include <cstring>
#include <iterator>

namespace {

struct StateName {
    stateFishing state;
    const char* name;
};

// A state added to the enum needs a row here, or it reads as ST_UNKNOWN and cannot be found by
// name. The enum skips 20, so that number has no row and gives ST_UNKNOWN.
constexpr StateName kStateNames[] = {
    {ST_LOADING, "ST_LOADING"},
    {ST_START, "ST_START"},
    {ST_TARGET, "ST_TARGET"},
    {ST_SWING, "ST_SWING"},
    {ST_CAST, "ST_CAST"},
    {ST_PULL, "ST_PULL"},
    {ST_WAIT, "ST_WAIT"},
    {ST_NIBBLE, "ST_NIBBLE"},
    {ST_ANGLING, "ST_ANGLING"},
    {ST_CATCH, "ST_CATCH"},
    {ST_LOST, "ST_LOST"},
    {ST_ACHIEVEMENT, "ST_ACHIEVEMENT"},
    {ST_OPEN_BOX, "ST_OPEN_BOX"},
    {ST_SHOP, "ST_SHOP"},
    {ST_RECORDS, "ST_RECORDS"},
    {ST_OPTIONS, "ST_OPTIONS"},
    {ST_ABOUT, "ST_ABOUT"},
    {ST_QUEST, "ST_QUEST"},
    {ST_OPEN_LEVEL, "ST_OPEN_LEVEL"},
    {ST_WARNING, "ST_WARNING"},
    {ST_CHECK_TOOLS, "ST_CHECK_TOOLS"},
    {ST_ECHO_DIALOG, "ST_ECHO_DIALOG"},
    {ST_COLLECTIONS, "ST_COLLECTIONS"},
    {ST_BONUS, "ST_BONUS"},
    {ST_PROBABILITY, "ST_PROBABILITY"},
};

}  // namespace

const char* getStateFishingName(stateFishing state) {
    for (const StateName& entry : kStateNames) {
        if (entry.state == state) {
            return entry.name;
        }
    }
    return "ST_UNKNOWN";
}

// The match is exact, case included. `state` is written on success alone, so after false it still
// holds the caller's old value.
bool getStateFishingByName(const char* name, stateFishing& state) {
    if (name == nullptr) {
        return false;
    }
    for (const StateName& entry : kStateNames) {
        if (std::strcmp(entry.name, name) == 0) {
            state = entry.state;
            return true;
        }
    }
    return false;
}
