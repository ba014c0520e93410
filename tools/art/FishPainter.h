#pragma once

#include <string>

#include "tools/art/TsvTable.h"

namespace art {

/// Paints one fish species side-on, facing left, from its row of shape and colour data: body depth, where the
/// body is deepest, back/side/belly colours, fins, markings (bars, spots, stripe, scales, blotches), tail and
/// mouth kinds. The same painter draws the black silhouette of unknown species by tinting in the game.
class FishPainter {
  public:
    /// The picture's size in "BIG" pixels.
    static constexpr double kWidth = 600, kHeight = 300;

    /// The SVG of the species in `row` of `table` (columns as in assets/art/params/fish.tsv).
    static std::string paint(const TsvTable& table, size_t row);
};

}  // namespace art
