#pragma once

#include <functional>

#include "game/ui/StateFishing.h"

/// How the menus open the screens of the subsystems above them (records, collections, the daily bonus)
/// without knowing them: the fishing scene registers one opener per screen state when it is built, and a
/// menu button asks for the state. Main thread only.
class ScreenOpeners {
  public:
    /// Opens a screen over the fishing scene; false when it could not be shown (the scene stays idle).
    using Opener = std::function<bool()>;
    /// Answers a question of the menus about a subsystem they do not know (is a bonus waiting?).
    using Query = std::function<bool()>;

    /// Makes `opener` the way to open `screen`, replacing an older one; an empty opener removes it.
    static void set(stateFishing screen, Opener opener);
    /// Runs the opener of `screen`; false when none is registered or it failed.
    static bool open(stateFishing screen);
    /// The check of the right menu's bonus icon: true when the timed bonus can be fetched again.
    static void setBonusDue(Query query);
    /// False when no check is registered.
    static bool isBonusDue();
    /// Forgets every opener and query (tests, the end of the scene).
    static void reset();
};
