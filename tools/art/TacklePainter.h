#pragma once

#include <string>

#include "tools/art/TsvTable.h"

namespace art {

/// Paints the catalogue pictures: shop icons of rods, reels, lines, hooks, floats, baits, lures, boats, echo
/// sounders, books, location icons and maps, collection items, and the big boats seen from the player's seat.
/// Every kind has one recognisable drawing; the item id varies colours, sizes and details so that the rows of
/// a shop list differ at a glance.
class TacklePainter {
  public:
    /// Size of the square shop icons in "BIG" pixels.
    static constexpr double kIcon = 256;
    /// Size of the big boat pictures: the full window width of a 1080-wide screen.
    static constexpr double kBoatW = 1080, kBoatH = 560;

    /// The SVG for picture kind `kind` ("rod", "reel", "line", "hook", "float", "bait", "lure", "boat",
    /// "boat_big", "echo", "book", "location", "map", "collection_item") and item `id`; `locations` supplies
    /// the landscape colours for location icons and maps; `description` (the content's words for the picture,
    /// may be empty) picks the form and colour where it names them ("maggots", "spoon", "red hull").
    /// Empty when the kind is unknown.
    static std::string paint(const std::string& kind, int id, const TsvTable& locations,
                             const std::string& description = "");
};

}  // namespace art
