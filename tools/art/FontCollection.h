#pragma once

#include <string>

namespace art {

/// Takes one face out of a TrueType collection (".ttc") and writes it as a plain ".ttf" file, so the game's
/// font file holds exactly one face whatever loader opens it. Plain fonts are copied unchanged.
class FontCollection {
  public:
    /// Writes face `index` of `in` to `out`; false with a message on stderr when the file is not a font or
    /// the face does not exist.
    static bool extract(const std::string& in, int index, const std::string& out);
};

}  // namespace art
