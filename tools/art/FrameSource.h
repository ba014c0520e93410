#pragma once

#include <string>

namespace art {

/// One picture to build: its frame (or file) name and its SVG document, drawn in "BIG" pixels.
struct FrameSource {
    std::string name;
    std::string svg;
    /// When set the picture is rendered at the same size in every resolution group, because the game scales
    /// it by the window itself (the rod segments and the line are sized for a 720-wide window).
    bool fixedScale = false;
    /// When set transparent borders are cut away (the frame list keeps the untrimmed size and offset).
    bool trim = true;
    /// When set the picture is not drawn but copied, pixels and extrusion exactly as decoded, from the built
    /// sheet of that name ("shop/shop_list") in the same group, so it looks the same as in that sheet even
    /// when that sheet is stored lossy; `svg` is then unused.
    std::string copyFrom{};
};

}  // namespace art
