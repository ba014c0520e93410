#pragma once

#include <string>

#include "tools/art/TsvTable.h"

namespace art {

/// Paints the pictures the game loads as single files: the splash scene for any screen shape, the tackle
/// box (closed and open), the quest giver and the quest arrow.
class ScenePainter {
  public:
    /// The loading screen: location 1's lake at dawn with a float and a leaping fish, filling w x h.
    static std::string splash(const TsvTable& locations, const TsvTable& fish, double w, double h);
    /// The tackle box, lid shut or open.
    static std::string tackleBox(bool open);
    /// The friendly old angler who hands out quests and teaches the tutorial.
    static std::string character();
    /// A fat arrow pointing right.
    static std::string questArrow();
};

}  // namespace art
