#pragma once

#include <vector>

#include "tools/art/FrameSource.h"

namespace art {

/// Paints the sheet "rod/rod_list": the 30 rod segments "rod_0.png" ... "rod_29.png" and "rod_arrows_0.png".
/// Segment i is exactly as tall as the game's segment table says (the game stretches it to its projected
/// length) and as wide as it should look on a 720-wide window (the game scales widths by window width / 720),
/// so segments render at the same size in every group. Segment 0 is the coloured handle; all others are
/// near-white so the game's rod colours tint them; 6, 12, 18 carry guides and 29 the tip ring.
class RodPainter {
  public:
    /// Picture heights of the segments, from the handle to the tip.
    static const int kLengths[30];
    static std::vector<FrameSource> sheet();
};

}  // namespace art
