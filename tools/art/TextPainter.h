#pragma once

#include <string>

#include "tools/art/Image.h"

namespace art {

/// Writes labels onto preview pictures with FreeType (previews only: game pictures never carry text).
class TextPainter {
  public:
    TextPainter() = default;
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    /// Opens a TrueType face; false when it cannot be read (labels are then skipped).
    bool open(const std::string& ttf);
    /// Draws UTF-8 `text` with its top-left corner at (x, y), `size` pixels high, clipped at `maxWidth`.
    void draw(Image& img, int x, int y, const std::string& text, int size, uint8_t r, uint8_t g, uint8_t b,
              int maxWidth = 1 << 20) const;

  private:
    void* library_ = nullptr;
    void* face_ = nullptr;
};

}  // namespace art
