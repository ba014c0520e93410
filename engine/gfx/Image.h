#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// A decoded picture in memory: 8-bit RGBA, straight (not premultiplied) alpha, rows from the top.
/// Plain value type; decoding is thread-safe, so worker threads may decode while the main thread draws.
class Image {
  public:
    Image() = default;
    /// A `width` x `height` picture filled with transparent black.
    Image(int width, int height);

    /// Decodes PNG, JPEG, WebP (or anything SDL2_image knows) from bytes. False (and the image stays empty)
    /// when the data is not a picture; `name` only labels the log line.
    bool loadFromMemory(const void* data, size_t size, const std::string& name = {});
    /// Decodes the file at `path` (a real path, not searched). False when missing or not a picture.
    bool loadFromFile(const std::string& path);
    /// Writes the picture as PNG to `path`. False when the file cannot be written.
    bool savePng(const std::string& path) const;

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    bool isEmpty() const { return width_ <= 0 || height_ <= 0; }
    /// RGBA bytes, width*height*4, row 0 at the top.
    const std::vector<uint8_t>& getPixels() const { return pixels_; }
    std::vector<uint8_t>& getPixels() { return pixels_; }
    /// The pixel at column x, row y from the top, as 0xRRGGBBAA; 0 outside the picture.
    uint32_t getPixel(int x, int y) const;
    /// Sets one pixel (0xRRGGBBAA); ignored outside the picture.
    void setPixel(int x, int y, uint32_t rgba);
    /// Turns the picture upside down (GL reads rows from the bottom).
    void flipVertically();
    /// Releases the pixels and leaves an empty picture.
    void clear();

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
