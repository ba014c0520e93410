#pragma once

#include <cstdint>
#include <vector>

#include "engine/gfx/AlphaCoverage.h"

namespace engine {

/// One scissored part of a picture's quad: GL window pixels, y from the bottom row; drawn unblended when
/// opaque.
struct ScissorPart {
    int x, y, width, height;
    bool opaque;
};

/// A picture's quad in GL window pixels (y from the bottom row of the target) with its texture coordinates
/// in texels, corners in the renderer's order (0 and 1 one edge, 2 beside 0, 3 opposite 0).
struct WindowQuad {
    double x[4], y[4];
    double u[4], v[4];
};

/// Cuts a large smooth-sampled picture into scissored parts of its own quad: parts whose pixels read only
/// opaque texels (drawn without blending), parts whose pixels read only transparent ones (left out), and
/// the rest (blended). Every part draws the same quad, so the pixels come out as the whole quad's would.
/// Pure: no GL, the scratch buffers are kept between calls.
class ScissorPlanner {
  public:
    /// The parts to draw, valid until the next call, or null when the picture is better drawn whole: too
    /// small, not an evenly textured parallelogram, nothing to leave out or draw unblended, or too many
    /// parts. `untinted` is true at full opacity (only then do opaque texels show opaque).
    const std::vector<ScissorPart>* plan(const WindowQuad& quad, const AlphaCoverage& coverage,
                                         int textureWidth, int textureHeight, bool untinted, int frameWidth,
                                         int frameHeight);

  private:
    // What the pixels of each tile read, and the parts: all of them, those of the band being extended, and
    // those of the band being cut.
    std::vector<uint8_t> tileFills_;
    std::vector<ScissorPart> scissorParts_;
    std::vector<ScissorPart> openParts_;
    std::vector<ScissorPart> bandParts_;
};

}  // namespace engine
