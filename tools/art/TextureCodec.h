#pragma once

#include <string>

#include "tools/art/Image.h"

namespace art {

/// Reads and writes the game's ".webp" textures.
class TextureCodec {
  public:
    /// Writes `image` as WebP: lossless when `quality` is 100 or more, else lossy with that quality (0..99)
    /// and a lossless alpha plane. A lossless `exact` file keeps the colour of fully transparent pixels too
    /// (filtering at a picture's edge blends it in); otherwise the encoder may change it. Returns false with
    /// a message on stderr when it fails.
    static bool saveWebp(const Image& image, const std::string& path, int quality, bool exact = false);
    /// Reads a WebP file (lossy or lossless, with alpha); empty when it cannot be read.
    static Image loadWebp(const std::string& path);
    /// Reads a picture by its file name ending: ".webp" or ".png"; empty when unknown or unreadable.
    static Image load(const std::string& path);
};

}  // namespace art
