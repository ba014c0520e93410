#pragma once

#include <string>
#include <vector>

#include "tools/art/FrameSource.h"
#include "tools/art/TsvTable.h"

namespace art {

/// Paints the pictures of one location sheet from its row of locations.tsv: "ground.png" (sky, far shore,
/// trees and the near banks, transparent where the water is) and "water_0.png" ... "water_4.png", five
/// water frames whose ripples drift and shimmer so that cross-fading them in a loop never jumps.
class LocationPainter {
  public:
    /// The pictures are full screens for 1080 x 1920; the water's horizon lies at `horizon` of the height
    /// measured from the bottom.
    static constexpr double kWidth = 1080, kHeight = 1920;

    /// The six frames of location `id`; false when locations.tsv has no row for it.
    static bool paint(const TsvTable& table, int id, std::vector<FrameSource>& out, std::string& error);
    /// A small round badge of the location's landscape, used as its icon and on its map.
    static std::string icon(const TsvTable& table, int id, double size);
    /// The whole landscape (ground over water frame 0) as one opaque picture of w x h, for splash screens.
    static std::string scene(const TsvTable& table, int id, double w, double h);

  private:
    static std::string ground(const TsvTable& t, size_t row, int id);
    static std::string water(const TsvTable& t, size_t row, int id, int frame);
};

}  // namespace art
