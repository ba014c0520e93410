#pragma once

#include <optional>
#include <string>
#include <vector>

namespace soundsynth {

// A chord symbol: its root, the intervals above the root and the bass note under a slash.
struct Chord {
    int root = 0;                // pitch class, C = 0
    std::vector<int> intervals;  // semitones above the root, ascending, starting with 0
    int bass = 0;                // pitch class of the lowest note (the root unless "C/E")
};

// Note names and chord symbols as musicians write them.
class MusicTheory {
  public:
    // "A4" -> 69, "C#5" -> 73, "Bb2" -> 46 (MIDI numbers, middle C = C4 = 60); nullopt if not a note.
    static std::optional<int> parseNote(const std::string& text);
    // "C", "Am7", "Fmaj9", "G7sus4", "D/F#", ...; nullopt if not a chord this synthesiser knows.
    static std::optional<Chord> parseChord(const std::string& text);
    // The frequency of a MIDI note (A4 = 440 Hz), fractional notes allowed.
    static double midiToHz(double midi);
};

}  // namespace soundsynth
