#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace art {

/// An RGBA picture with straight (not premultiplied) alpha, 8 bits per channel, rows top to bottom.
class Image {
  public:
    /// An empty 0x0 picture.
    Image() = default;
    /// A transparent picture of the given size in pixels.
    Image(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    /// Pixel bytes, 4 per pixel (R, G, B, A), width*4 bytes per row; valid until the picture changes.
    const uint8_t* data() const { return pixels_.data(); }
    uint8_t* data() { return pixels_.data(); }
    /// The four bytes of pixel (x, y); the point must lie inside the picture.
    uint8_t* at(int x, int y) { return &pixels_[(static_cast<size_t>(y) * width_ + x) * 4]; }
    const uint8_t* at(int x, int y) const { return &pixels_[(static_cast<size_t>(y) * width_ + x) * 4]; }

    /// Smallest rectangle holding every pixel whose alpha is above `threshold`; all zero when none is.
    void opaqueBounds(int& x, int& y, int& w, int& h, uint8_t threshold = 0) const;
    /// A copy of the rectangle (x, y, w, h); parts outside this picture come out transparent.
    Image crop(int x, int y, int w, int h) const;
    /// Copies `src` with its top-left corner at (x, y), replacing pixels; parts outside are clipped.
    void blit(const Image& src, int x, int y);
    /// Draws `src` over this picture at (x, y) with alpha blending ("over"), scaled by `opacity` 0..1.
    void composite(const Image& src, int x, int y, float opacity = 1.0f);
    /// Repeats the outermost rows and columns of the rectangle (x, y, w, h) `border` pixels outward.
    void extrude(int x, int y, int w, int h, int border);
    /// A copy scaled to (w, h) with bilinear filtering (used for previews, never for game pictures).
    Image scaled(int w, int h) const;
    /// Multiplies the colour channels by `tint` (0..255 each), as the engine tints sprites.
    void tint(uint8_t r, uint8_t g, uint8_t b);

    /// Writes a PNG file; false (with a message on stderr) when it cannot be written.
    bool savePng(const std::string& path) const;
    /// Reads a PNG file; an empty picture when it cannot be read.
    static Image loadPng(const std::string& path);
    /// Converts a cairo ARGB32 (premultiplied, native-endian) buffer into a picture.
    static Image fromCairo(const uint8_t* data, int width, int height, int stride);

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace art
