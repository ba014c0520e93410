/*
 * Turns written note names and chord symbols into numbers, and MIDI numbers into frequencies. Both
 * parsers read the letter and accidental through readPitchClass and then interpret the remainder
 * themselves: parseNote as an octave, parseChord as a quality suffix with an optional slash bass.
 */
#include "tools/sound/MusicTheory.h"

#include <cmath>

namespace soundsynth {

namespace {

struct ChordQuality {
    const char* suffix;
    std::vector<int> intervals;
};

// Suffixes are compared whole, so the order of the rows does not matter. The table is built once,
// on first use.
const std::vector<ChordQuality>& chordQualities() {
    static const std::vector<ChordQuality> table = {
        {"", {0, 4, 7}},
        {"m", {0, 3, 7}},
        {"5", {0, 7}},
        {"6", {0, 4, 7, 9}},
        {"m6", {0, 3, 7, 9}},
        {"7", {0, 4, 7, 10}},
        {"maj7", {0, 4, 7, 11}},
        {"m7", {0, 3, 7, 10}},
        {"9", {0, 4, 7, 10, 14}},
        {"maj9", {0, 4, 7, 11, 14}},
        {"m9", {0, 3, 7, 10, 14}},
        {"add9", {0, 4, 7, 14}},
        {"madd9", {0, 3, 7, 14}},
        {"sus2", {0, 2, 7}},
        {"sus4", {0, 5, 7}},
        {"7sus4", {0, 5, 7, 10}},
        {"dim", {0, 3, 6}},
        {"dim7", {0, 3, 6, 9}},
        {"m7b5", {0, 3, 6, 10}},
        {"aug", {0, 4, 8}},
        {"m11", {0, 3, 7, 10, 14, 17}},
        {"6add9", {0, 4, 7, 9, 14}},
    };
    return table;
}

// Reads a pitch class ("C", "F#", "Bb") from the front of `text`; returns the characters used (0 = none).
size_t readPitchClass(const std::string& text, int& pitchClass) {
    static const int natural[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.empty() || text[0] < 'A' || text[0] > 'G') {
        return 0;
    }
    pitchClass = natural[text[0] - 'A'];
    size_t used = 1;
    if (text.size() > 1 && (text[1] == '#' || text[1] == 'b')) {
        pitchClass += text[1] == '#' ? 1 : -1;
        used = 2;
    }
    // Wraps accidentals that leave the octave: Cb goes from -1 to 11 and B# from 12 to 0.
    pitchClass = (pitchClass + 12) % 12;
    return used;
}

}  // namespace

std::optional<int> MusicTheory::parseNote(const std::string& text) {
    int pc = 0;
    size_t used = readPitchClass(text, pc);
    // A pitch class that uses up the whole text has no octave, so "C#" alone is not a note.
    if (used == 0 || used >= text.size()) {
        return std::nullopt;
    }
    std::string octave = text.substr(used);
    size_t digits = octave[0] == '-' ? 1 : 0;
    if (digits >= octave.size()) {
        return std::nullopt;
    }
    for (size_t i = digits; i < octave.size(); ++i) {
        if (octave[i] < '0' || octave[i] > '9') {
            return std::nullopt;
        }
    }
    int oct = std::stoi(octave);
    if (oct < -1 || oct > 9) {
        return std::nullopt;
    }
    // The accidental is applied to the written octave, so "Cb4" is B3 and "B#3" is C4.
    static const int natural[] = {9, 11, 0, 2, 4, 5, 7};
    // Starts from the natural letter because the wrapped pitch class would land in the wrong
    // octave: Cb4 is 60 + 0 - 1 = 59, whereas pitch class 11 would give 71.
    int written = natural[text[0] - 'A'];
    int shift = used == 2 ? (text[1] == '#' ? 1 : -1) : 0;
    return 12 * (oct + 1) + written + shift;
}

// "Am7" splits into root 9 and suffix "m7", which gives the intervals 0, 3, 7, 10. In "D/F#" the
// root stays 2 and the bass becomes 6.
std::optional<Chord> MusicTheory::parseChord(const std::string& text) {
    Chord chord;
    size_t used = readPitchClass(text, chord.root);
    if (used == 0) {
        return std::nullopt;
    }
    std::string rest = text.substr(used);
    chord.bass = chord.root;
    size_t slash = rest.find('/');
    if (slash != std::string::npos) {
        std::string bassName = rest.substr(slash + 1);
        // The bass name must be used up entirely, so "C/Em" is refused.
        if (readPitchClass(bassName, chord.bass) != bassName.size()) {
            return std::nullopt;
        }
        rest = rest.substr(0, slash);
    }
    for (const ChordQuality& q : chordQualities()) {
        if (rest == q.suffix) {
            chord.intervals = q.intervals;
            return chord;
        }
    }
    return std::nullopt;
}

double MusicTheory::midiToHz(double midi) {
    // Twelve semitones double the frequency: note 81 gives 880 Hz.
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

}  // namespace soundsynth
