#pragma once

#include <string>
#include <vector>

#include "tools/art/FrameSource.h"

namespace art {

/// Paints the six floats. Each "bobber/<id>/bobber_list" sheet holds "bobber.png" (the whole float with its
/// water line at the picture's centre; only the antenna above the line shows, which is the part the game
/// expects to vanish at a dip of height/19*1.75), "bobber_clip.png" (the stencil hiding everything below the
/// water line, wide enough for a float tilted by 70 degrees), "bobber_shadow.png" and three rings.
class FloatPainter {
  public:
    static constexpr int kCount = 6;
    /// The pictures of float `id` (1..6).
    static std::vector<FrameSource> sheet(int id);
    /// The shop picture of float `id`: the whole float, slightly tilted, on a square of `size` pixels.
    static std::string shopIcon(int id, double size);

  private:
    static void drawFloat(class Svg& s, int id, double cx, double waterY, double scale);
};

}  // namespace art
