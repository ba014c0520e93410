#pragma once

#include <cstdint>
#include <vector>

#include "tools/sound/Recipe.h"

namespace soundsynth {

// A finished sound: interleaved samples in [-1, 1] and what the loudness pass did.
struct RenderedSound {
    int rate = 44100;
    int channels = 1;
    std::vector<float> samples;  // interleaved, frames * channels
    double rmsDb = 0.0;          // gated RMS after levelling (dBFS)
    double peakDb = 0.0;         // highest sample after levelling (dBFS)
    bool peakLimited = false;    // the peak ceiling, not the RMS target, set the level
    int64_t frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
};

// Turns a recipe into samples: renders every note (several at once), mixes them with their reverb and
// echo sends, and levels the result to the recipe's loudness. A loop is rendered round a circle: tails
// that run past the end sound again at the start and the room's tail wraps too, so the end flows into
// the start with no seam. The same recipe always gives the same samples.
class Synthesiser {
  public:
    // Uses up to `threads` threads (at least one).
    explicit Synthesiser(int threads);

    // Renders the recipe.
    RenderedSound render(const Recipe& recipe) const;

    // The gated RMS (dBFS) of interleaved samples: the mean power of the 50 ms blocks that are within
    // 30 dB of the loudest block, so pauses do not count. Returns -200 for silence.
    static double gatedRmsDb(const std::vector<float>& samples, int channels, int rate);

  private:
    int threads_;
};

}  // namespace soundsynth
