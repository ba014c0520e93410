#pragma once

#include <string>

#include "tools/art/Image.h"

namespace art {

/// Renders SVG documents into pictures with librsvg. Safe to use from several threads at once.
class SvgRasterizer {
  public:
    /// Renders `svg` (the document text) scaled by `scale`; the picture is the document's own size times
    /// the scale, rounded up. Returns an empty picture and fills `error` when the document is invalid.
    static Image render(const std::string& svg, double scale, std::string* error = nullptr);
};

}  // namespace art
