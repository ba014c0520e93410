#pragma once

#include <string>

#include "tools/art/Image.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace art {

/// Draws pictures the way the game's scene graph does: positions in window pixels with the origin at the
/// lower left, anchor points, scale, clockwise rotation in degrees, opacity and tint.
class Compositor {
  public:
    /// A canvas of w x h filled with `r, g, b`.
    Compositor(int w, int h, uint8_t r = 0, uint8_t g = 0, uint8_t b = 0);
    ~Compositor();
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;

    /// Draws `img` with its anchor (ax, ay) (0..1, from its lower left) at (x, y).
    void sprite(const Image& img, double x, double y, double sx = 1, double sy = 1, double rotation = 0,
                double opacity = 1, double ax = 0.5, double ay = 0.5);
    /// Draws a straight line from (x1, y1) to (x2, y2), `width` pixels wide.
    void line(double x1, double y1, double x2, double y2, double width, uint8_t r, uint8_t g, uint8_t b,
              double alpha);
    /// Clips further drawing to the rectangle above (keepAbove) or below the height y until `unclip`.
    void clipAt(double y, bool keepAbove);
    void unclip();
    /// The picture drawn so far.
    Image result() const;
    int width() const { return w_; }
    int height() const { return h_; }

  private:
    int w_, h_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

}  // namespace art
