#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/sound/Params.h"

namespace soundsynth {

// How an instrument makes its raw tone before envelopes, filters and panning.
enum class VoiceKind {
    Partials,  // damped sine partials (bells, coins, clicks, drops, wood)
    Osc,       // a band-limited oscillator (saw, square, triangle, pulse, sine)
    Fm,        // two-operator frequency modulation (birds, brass, pads, electric piano)
    Noise,     // white, pink or brown noise (water, wind, whooshes, breath, shakers)
    Pluck,     // a plucked string (Karplus-Strong)
    Flute,     // a breathy sine with harmonics and delayed vibrato
};

// A named sound source with its default parameters.
struct Instrument {
    std::string name;
    VoiceKind kind = VoiceKind::Osc;
    Params params;
};

// One note of an instrument: when it starts and what it changes of the instrument's parameters.
struct NoteEvent {
    int instrument = 0;  // index into Recipe::instruments
    double start = 0.0;  // seconds from the start of the file
    Params params;       // the instrument's parameters overlaid with the note's
    bool bed = false;    // plays for the whole file (a loop's bed repeats seamlessly)
    uint64_t seed = 0;   // noise and random detail of this note
    int line = 0;        // recipe line that made the note (for messages)
    int file = 0;        // which file of the recipe (0 = the recipe, then its includes in order)
};

// The shared room: every note sends to it by its `reverb` parameter.
struct ReverbSettings {
    bool enabled = false;
    double room = 0.5;      // 0 small .. 1 hall
    double damp = 0.5;      // 0 bright .. 1 dark tail
    double width = 1.0;     // stereo width of the tail
    double predelay = 0.0;  // seconds before the tail starts
};

// The shared echo: every note sends to it by its `echo` parameter.
struct EchoSettings {
    bool enabled = false;
    double time = 0.3;      // seconds between repeats
    double feedback = 0.3;  // level of each repeat relative to the one before
    double damp = 0.3;      // 0 bright .. 1 dark repeats
    bool pingPong = false;  // repeats alternate left and right
};

// Everything a recipe file says: the file's format, loudness, master effects, instruments and notes.
struct Recipe {
    std::string name;       // for messages
    int rate = 44100;       // samples per second
    int channels = 1;       // 1 or 2
    double length = 0.0;    // seconds; 0 = until the last note has died away (not for loops)
    bool loop = false;      // the game loops the file: the end flows into the start
    uint64_t seed = 1;      // the root of every random choice
    double quality = 0.4;   // Vorbis quality, -0.1 .. 1
    double rmsDb = -20.0;   // loudness target: gated RMS in dBFS
    double peakDb = -1.5;   // no sample goes above this level
    double limitDb = 6.0;   // most the peak limiter may take off the loudest moments to reach rmsDb
    double highpass = 0.0;  // master high-pass (Hz), 0 = off
    double lowpass = 0.0;   // master low-pass (Hz), 0 = off
    ReverbSettings reverb;
    EchoSettings echo;
    std::vector<Instrument> instruments;
    std::vector<NoteEvent> events;
};

}  // namespace soundsynth
