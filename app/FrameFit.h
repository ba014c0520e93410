#pragma once

#include <optional>

namespace app {

/// A rectangle in pixels, x from the left and y from the top.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

/// A size in pixels.
struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

/// A point in pixels or window coordinates, x from the left and y from the top.
struct PixelPoint {
    double x = 0.0;
    double y = 0.0;
};

/// Where the game's portrait frame sits in a window: the window's size in its own coordinates (those of
/// mouse events), its drawable in pixels (larger on high-DPI displays), the frame's own size in pixels
/// (what the game lays out and draws) and the rectangle of the drawable it is shown in, scaled to fit and
/// centred; the rest of the window shows bars.
struct FrameFit {
    int windowWidth = 0;
    int windowHeight = 0;
    int drawableWidth = 0;
    int drawableHeight = 0;
    int frameWidth = 0;
    int frameHeight = 0;
    PixelRect shown;

    /// True when the frame fills the drawable pixel for pixel (no bars, no scaling).
    bool fillsWindow() const;
};

/// The game's frame for a drawable of `width` x `height` pixels: the drawable itself when its shape lies
/// between the narrowest and the widest portrait of the resolution table (width / height), else the
/// largest frame of the nearest of those two shapes that fits (pillarboxed when the window is wider,
/// letterboxed when taller).
PixelSize chooseFrameSize(int width, int height, double narrowest, double widest);

/// The pixels a frame of `frame` is drawn in at `scale` (0 to 1) of its size: each side rounded, at least
/// one pixel.
PixelSize scaleFrame(PixelSize frame, double scale);

/// The fit of a frame of `frameWidth` x `frameHeight` pixels in a window: scaled as large as the drawable
/// allows without cutting, keeping its shape, and centred.
FrameFit fitFrame(int frameWidth, int frameHeight, int windowWidth, int windowHeight, int drawableWidth,
                  int drawableHeight);

/// The frame pixel (from the frame's top left) under the window point (x, y), or nothing when the point is
/// on a bar. With `clamp` a point on a bar is moved to the nearest frame edge instead (a drag that leaves
/// the frame keeps its finger on the edge).
std::optional<PixelPoint> windowToFrame(const FrameFit& fit, double x, double y, bool clamp = false);

/// The window point over the frame point at fractions (fx, fy) of the frame, from its lower left.
PixelPoint frameFractionToWindow(const FrameFit& fit, double fx, double fy);

}  // namespace app
