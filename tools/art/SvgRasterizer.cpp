/*
 * Parses SVG text with librsvg, draws it through cairo into an ARGB32 surface and makes the Image
 * from those pixels. Each early return releases what was created up to that point.
 */
#include "tools/art/SvgRasterizer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>

namespace art {

Image SvgRasterizer::render(const std::string& svg, double scale, std::string* error) {
    GError* err = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &err);
    if (!handle) {
        if (error)
            *error = err ? err->message : "unreadable SVG";
        if (err)
            g_error_free(err);
        return Image();
    }
    gdouble w = 0, h = 0;
    // A size in percent has no pixel value and ends here too.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w <= 0 || h <= 0) {
        if (error)
            *error = "the SVG has no width and height in pixels";
        g_object_unref(handle);
        return Image();
    }
    // The small subtraction absorbs rounding noise: 100 * 1.1 comes out just above 110 and would
    // otherwise give 111 pixels.
    int pw = static_cast<int>(std::ceil(w * scale - 1e-6)),
        ph = static_cast<int>(std::ceil(h * scale - 1e-6));
    pw = pw < 1 ? 1 : pw;
    ph = ph < 1 ? 1 : ph;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, w * scale, h * scale};
    bool ok = rsvg_handle_render_document(handle, cr, &viewport, &err);
    cairo_destroy(cr);
    g_object_unref(handle);
    if (!ok) {
        if (error)
            *error = err ? err->message : "render failed";
        if (err)
            g_error_free(err);
        cairo_surface_destroy(surface);
        return Image();
    }
    // Cairo requires a flush before its pixels are read directly. The data belongs to the surface,
    // so the Image is made before the surface is destroyed.
    cairo_surface_flush(surface);
    Image out = Image::fromCairo(cairo_image_surface_get_data(surface), pw, ph,
                                 cairo_image_surface_get_stride(surface));
    cairo_surface_destroy(surface);
    return out;
}

}  // namespace art
