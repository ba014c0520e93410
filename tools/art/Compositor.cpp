/*
 * Paints pictures and lines onto one cairo surface that lives as long as the object, then hands
 * the result back as an Image. Callers count y upwards while cairo counts it downwards, so each
 * drawing method subtracts y from the height. Drawing order is stacking order, and a clip stays in
 * force for later calls until it is undone.
 */
#include "tools/art/Compositor.h"

#include <cairo.h>

#include <cmath>

namespace art {

namespace {
// The caller owns the returned surface and must destroy it.
cairo_surface_t* toSurface(const Image& img) {
    cairo_surface_t* s =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, img.width()), std::max(1, img.height()));
    cairo_surface_flush(s);
    uint8_t* d = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < img.height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(d + static_cast<size_t>(y) * stride);
        for (int x = 0; x < img.width(); ++x) {
            const uint8_t* p = img.at(x, y);
            uint32_t a = p[3];
            // Cairo expects colour already multiplied by alpha: 200 at alpha 128 is stored as 100.
            row[x] = (a << 24) | ((p[0] * a / 255) << 16) | ((p[1] * a / 255) << 8) | (p[2] * a / 255);
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}
}  // namespace

Compositor::Compositor(int w, int h, uint8_t r, uint8_t g, uint8_t b) : w_(w), h_(h) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr_ = cairo_create(surface_);
    cairo_set_source_rgb(cr_, r / 255.0, g / 255.0, b / 255.0);
    cairo_paint(cr_);
}

Compositor::~Compositor() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Compositor::sprite(const Image& img, double x, double y, double sx, double sy, double rotation,
                        double opacity, double ax, double ay) {
    if (img.empty())
        return;
    cairo_surface_t* s = toSurface(img);
    cairo_save(cr_);
    // Transforms apply to the picture in reverse order: anchor shift, scale, rotation, then the
    // move. On a canvas 480 high, y 100 becomes row 380.
    cairo_translate(cr_, x, h_ - y);
    cairo_rotate(cr_, rotation * M_PI / 180.0);
    cairo_scale(cr_, sx, sy);
    cairo_translate(cr_, -ax * img.width(), -(1 - ay) * img.height());
    cairo_set_source_surface(cr_, s, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_BILINEAR);
    // Like a GL texture clamped at its edges: stretched pieces meet without a see-through seam.
    cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
    // The padded pattern goes on without end, so painting has to be clipped to the picture's own
    // rectangle.
    cairo_rectangle(cr_, 0, 0, img.width(), img.height());
    cairo_clip(cr_);
    cairo_paint_with_alpha(cr_, opacity);
    cairo_restore(cr_);
    cairo_surface_destroy(s);
}

void Compositor::line(double x1, double y1, double x2, double y2, double width, uint8_t r, uint8_t g,
                      uint8_t b, double alpha) {
    cairo_save(cr_);
    cairo_set_source_rgba(cr_, r / 255.0, g / 255.0, b / 255.0, alpha);
    cairo_set_line_width(cr_, width);
    cairo_move_to(cr_, x1, h_ - y1);
    cairo_line_to(cr_, x2, h_ - y2);
    cairo_stroke(cr_);
    cairo_restore(cr_);
}

void Compositor::clipAt(double y, bool keepAbove) {
    // This save stays open on purpose; unclip restores it, so the two calls must come in pairs.
    cairo_save(cr_);
    if (keepAbove)
        cairo_rectangle(cr_, 0, 0, w_, h_ - y);
    else
        cairo_rectangle(cr_, 0, h_ - y, w_, y);
    cairo_clip(cr_);
}

void Compositor::unclip() {
    cairo_restore(cr_);
}

Image Compositor::result() const {
    cairo_surface_flush(surface_);
    return Image::fromCairo(cairo_image_surface_get_data(surface_), w_, h_,
                            cairo_image_surface_get_stride(surface_));
}

}  // namespace art
