#pragma once

#include <string>

namespace art {

/// Makes the counters' bitmap font: white glyphs with a dark outline rendered with FreeType from a TrueType
/// face, packed into one PNG page, described by a text-format BMFont file (info, common, page, chars, char
/// and kernings lines).
class BitmapFontBuilder {
  public:
    /// The characters the counters show: digits and + - : . , / x % and space.
    static const char* characters();
    /// Writes `<folder>/<name>.fnt` and `<folder>/<name>.png` from `ttf` at `pixelSize` with an outline of
    /// `outline` pixels. False with a message on stderr when the face cannot be read or a file written.
    static bool build(const std::string& ttf, int pixelSize, int outline, const std::string& folder,
                      const std::string& name);
};

}  // namespace art
