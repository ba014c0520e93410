#pragma once

#include <vector>

namespace art {

/// A folder of pictures for one range of screen sizes and the scale its pictures are rendered at.
struct ResolutionGroup {
    const char* folder;
    double scale;

    /// "BIG" (drawn for 1080-wide screens, scale 1), "MEDIUM" (0.5, screens 320..540 wide) and "SMALL" (0.25,
    /// 240-wide screens).
    static const std::vector<ResolutionGroup>& all();
};

/// One row of the game's table of screen sizes: the window size and the group folder it uses.
struct ScreenSize {
    int width, height;
    const char* folder;

    /// The 24 rows, in the game's order.
    static const std::vector<ScreenSize>& all();
};

}  // namespace art
