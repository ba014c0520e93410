#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/sound/Synthesiser.h"

namespace soundsynth {

// Encodes a rendered sound as an Ogg Vorbis file. The stream serial number is fixed, so the same sound
// always gives the same bytes.
class OggVorbisWriter {
  public:
    // Writes `sound` to `path` (through a temporary file, renamed at the end, so a failed build leaves no
    // half file) with the given Vorbis quality (-0.1 .. 1) and comment tags. False and error() on failure.
    bool write(const std::string& path, const RenderedSound& sound, double quality,
               const std::vector<std::pair<std::string, std::string>>& tags);
    // The highest sample the written file decodes to (lossy coding can overshoot the rendered peak on
    // sharp transients); nullopt when the file cannot be decoded.
    static std::optional<float> decodedPeak(const std::string& path);
    // Why the last write failed.
    const std::string& error() const { return error_; }

  private:
    std::string error_;
};

}  // namespace soundsynth
