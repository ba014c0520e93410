#pragma once

#include <string>

#include "tools/art/Svg.h"

namespace art {

/// Draws the game's symbols (never letters or digits) into an SVG: check, cross, arrows, gear, hat, scroll,
/// info, trophy, bars, gamepad, coins, gift, star, play, chest, fish, crystal, question, magnifier, battery,
/// bolt, shield, exclamation, phone gestures and more.
class IconPainter {
  public:
    /// Draws icon `name` centred at (cx, cy) fitting a square of side `size`, mainly in `colour`.
    /// Returns false when the name is unknown (nothing is drawn).
    static bool draw(Svg& s, const std::string& name, double cx, double cy, double size,
                     const std::string& colour = "#ffffff");
};

}  // namespace art
