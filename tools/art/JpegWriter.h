#pragma once

#include <string>

#include "tools/art/Image.h"

namespace art {

/// Writes opaque pictures as baseline JPEG files (the splash screens).
class JpegWriter {
  public:
    /// Writes `image` (alpha ignored) with the given quality 1..100; false with a message when it fails.
    static bool save(const Image& image, const std::string& path, int quality);
};

}  // namespace art
