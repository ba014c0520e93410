/*
 * Pixel work on straight-alpha RGBA pictures: finding the visible area, copying, blending,
 * padding, resampling and tinting, plus the way to and from PNG through cairo. Everything acts on
 * one byte buffer, reached through at(), which does no bounds check, so each loop clips its
 * coordinates first. Cairo keeps colours premultiplied by alpha, so loading divides the alpha out
 * through fromCairo and saving multiplies it back in. Operations that return an Image leave their
 * source untouched; the others edit the buffer in place.
 */
#include "tools/art/Image.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace art {

// Negative sizes become 0, so the buffer size cannot wrap. The buffer is sized from the clamped
// members, which works because width_ and height_ are declared before pixels_.
Image::Image(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * height_ * 4, 0) {}

void Image::opaqueBounds(int& x, int& y, int& w, int& h, uint8_t threshold) const {
    // The limits start inverted, so the first matching pixel sets all four and maxX stays -1 if
    // none matches.
    int minX = width_, minY = height_, maxX = -1, maxY = -1;
    for (int j = 0; j < height_; ++j) {
        const uint8_t* row = at(0, j);
        for (int i = 0; i < width_; ++i) {
            if (row[i * 4 + 3] > threshold) {
                minX = std::min(minX, i);
                maxX = std::max(maxX, i);
                minY = std::min(minY, j);
                maxY = std::max(maxY, j);
            }
        }
    }
    if (maxX < 0) {
        x = y = w = h = 0;
        return;
    }
    x = minX;
    y = minY;
    // Both limits are inclusive, hence the +1: columns 3 to 7 give a width of 5.
    w = maxX - minX + 1;
    h = maxY - minY + 1;
}

Image Image::crop(int x, int y, int w, int h) const {
    Image out(w, h);
    for (int j = 0; j < h; ++j) {
        int sy = y + j;
        if (sy < 0 || sy >= height_)
            continue;
        for (int i = 0; i < w; ++i) {
            int sx = x + i;
            if (sx < 0 || sx >= width_)
                continue;
            std::memcpy(out.at(i, j), at(sx, sy), 4);
        }
    }
    return out;
}

void Image::blit(const Image& src, int x, int y) {
    for (int j = 0; j < src.height(); ++j) {
        int dy = y + j;
        if (dy < 0 || dy >= height_)
            continue;
        // Clips the columns once per row so the rest is a single copy. With x = -3, a source 10
        // wide and a picture 5 wide, columns 3 to 7 land at 0 to 4.
        int i0 = std::max(0, -x), i1 = std::min(src.width(), width_ - x);
        if (i1 > i0)
            std::memcpy(at(x + i0, dy), src.at(i0, j), static_cast<size_t>(i1 - i0) * 4);
    }
}

void Image::composite(const Image& src, int x, int y, float opacity) {
    for (int j = 0; j < src.height(); ++j) {
        int dy = y + j;
        if (dy < 0 || dy >= height_)
            continue;
        for (int i = 0; i < src.width(); ++i) {
            int dx = x + i;
            if (dx < 0 || dx >= width_)
                continue;
            const uint8_t* s = src.at(i, j);
            uint8_t* d = at(dx, dy);
            // The "over" rule on straight alpha: the colours are weighted by their coverage and
            // divided by the combined alpha. White at alpha 128 over opaque black gives 128 in
            // each channel and alpha 255.
            float sa = s[3] / 255.0f * opacity, da = d[3] / 255.0f;
            float oa = sa + da * (1 - sa);
            // Both pixels are fully transparent here, and going on would divide by zero.
            if (oa <= 0)
                continue;
            for (int c = 0; c < 3; ++c) {
                float v = (s[c] * sa + d[c] * da * (1 - sa)) / oa;
                d[c] = static_cast<uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
            }
            d[3] = static_cast<uint8_t>(std::clamp(oa * 255 + 0.5f, 0.0f, 255.0f));
        }
    }
}

void Image::extrude(int x, int y, int w, int h, int border) {
    if (w <= 0 || h <= 0)
        return;
    // Grows one ring per pass. The source rectangle must lie inside the picture, as only the
    // targets are clipped. Pixels are read from the rectangle and written outside it, so no ring
    // depends on an earlier one.
    for (int b = 1; b <= border; ++b) {
        for (int i = -b; i < w + b; ++i) {
            // Clamping makes the corners repeat the corner pixel: with x = 10, w = 4 and b = 2,
            // targets 8 and 9 copy column 10, and 14 and 15 copy column 13.
            int sx = std::clamp(x + i, x, x + w - 1);
            int dx = x + i;
            if (dx < 0 || dx >= width_)
                continue;
            if (y - b >= 0)
                std::memcpy(at(dx, y - b), at(sx, y), 4);
            if (y + h - 1 + b < height_)
                std::memcpy(at(dx, y + h - 1 + b), at(sx, y + h - 1), 4);
        }
        for (int j = -b; j < h + b; ++j) {
            int sy = std::clamp(y + j, y, y + h - 1);
            int dy = y + j;
            if (dy < 0 || dy >= height_)
                continue;
            if (x - b >= 0)
                std::memcpy(at(x - b, dy), at(x, sy), 4);
            if (x + w - 1 + b < width_)
                std::memcpy(at(x + w - 1 + b, dy), at(x + w - 1, sy), 4);
        }
    }
}

Image Image::scaled(int w, int h) const {
    Image out(w, h);
    if (empty() || w <= 0 || h <= 0)
        return out;
    float fx = static_cast<float>(width_) / w, fy = static_cast<float>(height_) / h;
    for (int j = 0; j < h; ++j) {
        // Maps pixel centres to pixel centres. Halving a 4-pixel side samples at 0.5 and 2.5,
        // which averages pixels 0 and 1, then 2 and 3. The clamp keeps border samples inside the
        // picture.
        float sy = std::clamp((j + 0.5f) * fy - 0.5f, 0.0f, height_ - 1.0f);
        int y0 = static_cast<int>(sy), y1 = std::min(y0 + 1, height_ - 1);
        float ty = sy - y0;
        for (int i = 0; i < w; ++i) {
            float sx = std::clamp((i + 0.5f) * fx - 0.5f, 0.0f, width_ - 1.0f);
            int x0 = static_cast<int>(sx), x1 = std::min(x0 + 1, width_ - 1);
            float tx = sx - x0;
            const uint8_t *a = at(x0, y0), *b = at(x1, y0), *c = at(x0, y1), *d = at(x1, y1);
            // Weights premultiplied by alpha so transparent neighbours do not darken the edges.
            float wa = (1 - tx) * (1 - ty) * a[3], wb = tx * (1 - ty) * b[3], wc = (1 - tx) * ty * c[3],
                  wd = tx * ty * d[3];
            float alpha = wa + wb + wc + wd;
            uint8_t* o = out.at(i, j);
            for (int k = 0; k < 3; ++k)
                o[k] = alpha > 0
                           ? static_cast<uint8_t>((a[k] * wa + b[k] * wb + c[k] * wc + d[k] * wd) / alpha)
                           : 0;
            o[3] = static_cast<uint8_t>(std::min(255.0f, alpha + 0.5f));
        }
    }
    return out;
}

void Image::tint(uint8_t r, uint8_t g, uint8_t b) {
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        // A factor of 255 leaves the channel as it is, and 128 turns 200 into 100. Alpha is not
        // touched.
        pixels_[i] = static_cast<uint8_t>(pixels_[i] * r / 255);
        pixels_[i + 1] = static_cast<uint8_t>(pixels_[i + 1] * g / 255);
        pixels_[i + 2] = static_cast<uint8_t>(pixels_[i + 2] * b / 255);
    }
}

Image Image::fromCairo(const uint8_t* data, int width, int height, int stride) {
    Image out(width, height);
    for (int j = 0; j < height; ++j) {
        // Steps by stride, which counts bytes and may exceed width * 4. Reading whole 32-bit
        // values makes the shifts below work on either byte order.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(j) * stride);
        for (int i = 0; i < width; ++i) {
            uint32_t p = row[i];
            uint8_t a = p >> 24;
            uint8_t* o = out.at(i, j);
            o[3] = a;
            if (a == 0) {
                o[0] = o[1] = o[2] = 0;
                continue;
            }
            // Undoes the premultiplication, with a / 2 added for rounding: 64 at alpha 128 becomes
            // 128. The cap matters if a channel is larger than its alpha.
            o[0] = static_cast<uint8_t>(std::min(255u, (((p >> 16) & 0xff) * 255 + a / 2) / a));
            o[1] = static_cast<uint8_t>(std::min(255u, (((p >> 8) & 0xff) * 255 + a / 2) / a));
            o[2] = static_cast<uint8_t>(std::min(255u, ((p & 0xff) * 255 + a / 2) / a));
        }
    }
    return out;
}

bool Image::savePng(const std::string& path) const {
    // An empty picture is written as a single transparent pixel, since the sides are raised to 1
    // and the loops below do not run.
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, width_), std::max(1, height_));
    cairo_surface_flush(surface);
    uint8_t* dst = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int j = 0; j < height_; ++j) {
        uint32_t* row = reinterpret_cast<uint32_t*>(dst + static_cast<size_t>(j) * stride);
        for (int i = 0; i < width_; ++i) {
            const uint8_t* p = at(i, j);
            uint32_t a = p[3];
            // The division rounds down, so 200 at alpha 128 is stored as 100, which divides back
            // to 199. Translucent colours can therefore shift by a step, while opaque ones are
            // exact.
            row[i] = (a << 24) | ((p[0] * a / 255) << 16) | ((p[1] * a / 255) << 8) | (p[2] * a / 255);
        }
    }
    // Cairo must be told that its pixels were changed directly, before it uses the surface again.
    cairo_surface_mark_dirty(surface);
    cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), cairo_status_to_string(status));
        return false;
    }
    return true;
}

Image Image::loadPng(const std::string& path) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    // Cairo reports a failed read through the status of the surface it returns, not through a null
    // pointer.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return Image();
    }
    cairo_surface_flush(surface);
    Image out = fromCairo(cairo_image_surface_get_data(surface), cairo_image_surface_get_width(surface),
                          cairo_image_surface_get_height(surface), cairo_image_surface_get_stride(surface));
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
        for (int j = 0; j < out.height(); ++j)
            for (int i = 0; i < out.width(); ++i)
                out.at(i, j)[3] = 255;
    }
    cairo_surface_destroy(surface);
    return out;
}

}  // namespace art
