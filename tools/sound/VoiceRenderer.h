#pragma once

#include <cstdint>
#include <vector>

#include "tools/sound/Recipe.h"

namespace soundsynth {

// One note rendered: its stereo samples, where they start in the file, and its effect sends.
struct RenderedVoice {
    int64_t start = 0;         // first sample in the file
    std::vector<float> left;   // dry signal
    std::vector<float> right;  // dry signal
    float reverbSend = 0.0f;   // share of the mono signal sent to the room
    float echoSend = 0.0f;     // share of the mono signal sent to the echo
};

// Renders single notes: the instrument's raw tone, then envelope, modulation, formants, filters, level
// and panning. Stateless and thread-safe: several threads render notes of one file at once.
class VoiceRenderer {
  public:
    // A renderer for files of `rate` samples per second. `loopSamples` > 0 makes beds repeat every that
    // many samples; `fileSeconds` is the length a bed fills in a file that does not loop.
    VoiceRenderer(int rate, int64_t loopSamples, double fileSeconds);

    // The number of samples the note sounds for (until its tail is 60 dB down).
    int64_t samplesNeeded(const NoteEvent& note, VoiceKind kind) const;
    // Renders one note.
    RenderedVoice render(const NoteEvent& note, VoiceKind kind) const;

  private:
    std::vector<double> renderMono(const NoteEvent& note, VoiceKind kind, uint64_t seed, int64_t count,
                                   int64_t period) const;
    void source(const NoteEvent& note, VoiceKind kind, uint64_t seed, int64_t period,
                std::vector<double>& out) const;
    void shape(const NoteEvent& note, VoiceKind kind, uint64_t seed, int64_t period,
               std::vector<double>& out) const;
    double snapRate(double hz, int64_t period) const;

    int rate_;
    int64_t loopSamples_;
    double fileSeconds_;
};

}  // namespace soundsynth
