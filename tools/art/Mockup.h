#pragma once

#include <string>

namespace art {

/// Composes the fishing screen from the built resources the way the game lays it out: location 1's ground
/// over its water, the float resting on the water with its rings, the line, the rod tilted up, the status
/// panel with counters in the bitmap font, the side and bottom menus, the tackle box and the echo sounder.
class Mockup {
  public:
    /// Writes a w x h picture to `out`, using the resolution group the game would pick for that size.
    static bool build(const std::string& resources, const std::string& font, int w, int h,
                      const std::string& out);
    /// Writes the ten locations side by side (ground over water frame 0, each cell w x h) to `out`.
    static bool locations(const std::string& resources, int w, int h, const std::string& out);
};

}  // namespace art
