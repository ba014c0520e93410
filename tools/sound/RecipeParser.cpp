/*
 * Turns recipe text into a Recipe, one line at a time. parseText splits lines into tokens and
 * follows includes, parseLine hands each command to its handler, and the handlers that make notes
 * end in addEvent. Handlers remove the words and keys they understand, so whatever remains is
 * reported as an error. Any failure throws ParseError, which parse turns into a message with file
 * and line. Tempo, meter, humanize, instruments, progressions and phrases affect only the lines
 * after them, so the order of lines matters.
 */
#include "tools/sound/RecipeParser.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace soundsynth {

namespace {

// A type of its own, so that parse catches recipe mistakes and lets other exceptions, such as
// running out of memory, pass through.
struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Being noreturn, it lets callers use a value straight after the check that called it, without an
// else branch.
[[noreturn]] void fail(const std::string& message) {
    throw ParseError(message);
}

// Selects how parseParam reads the text. Pitch takes hertz or a note name; CurveOrNumber becomes a
// curve as soon as the text contains a colon.
enum class Form { Number, Pitch, List, CurveOrNumber, Word };

// Gives each kind its own bit so that a rule can name several: Partials (1) and Pluck (16)
// together make 17.
constexpr unsigned bit(VoiceKind k) {
    return 1u << static_cast<unsigned>(k);
}
// Covers eight kinds. The enumeration uses bits 0 to 5, so two more fit before this mask must
// grow.
constexpr unsigned kAll = 0xFFu;

// One row of the table that parseParam checks against. A name without a row is refused on every
// line that takes voice parameters.
struct ParamRule {
    const char* name;
    Form form;
    unsigned kinds;     // which instrument kinds take it
    const char* words;  // the allowed words of a Word parameter, separated by '|'
    bool logarithmic;   // a curve that glides by ratios
};

// Every parameter a note or an instrument can set. Shared ones shape every kind after its raw tone.
const ParamRule kParams[] = {
    {"gain", Form::Number, kAll, "", false},
    {"vel", Form::Number, kAll, "", false},
    {"pan", Form::Number, kAll, "", false},
    {"freq", Form::Pitch, kAll, "", false},
    {"dur", Form::Number, kAll, "", false},
    {"attack", Form::Number, kAll, "", false},
    {"hold", Form::Number, kAll, "", false},
    {"decay", Form::Number, kAll, "", false},
    {"sustain", Form::Number, kAll, "", false},
    {"release", Form::Number, kAll, "", false},
    {"amp", Form::CurveOrNumber, kAll, "", false},
    {"sweep", Form::CurveOrNumber, kAll, "", true},
    {"vibrato", Form::List, kAll, "", false},
    {"am", Form::List, kAll, "", false},
    {"gate", Form::List, kAll, "", false},
    {"ampwobble", Form::List, kAll, "", false},
    {"cutwobble", Form::List, kAll, "", false},
    {"formants", Form::List, kAll, "", false},
    {"formantamps", Form::List, kAll, "", false},
    {"formantq", Form::Number, kAll, "", false},
    {"filter", Form::Word, kAll, "none|lowpass|highpass|bandpass", false},
    {"cutoff", Form::CurveOrNumber, kAll, "", true},
    {"q", Form::Number, kAll, "", false},
    {"lp", Form::Number, kAll, "", false},
    {"hp", Form::Number, kAll, "", false},
    {"reverb", Form::Number, kAll, "", false},
    {"echo", Form::Number, kAll, "", false},
    {"spread", Form::Number, kAll, "", false},
    {"drive", Form::Number, kAll, "", false},
    {"ratios", Form::List, bit(VoiceKind::Partials), "", false},
    {"amps", Form::List, bit(VoiceKind::Partials), "", false},
    {"decays", Form::List, bit(VoiceKind::Partials), "", false},
    {"ring", Form::Number, bit(VoiceKind::Partials) | bit(VoiceKind::Pluck), "", false},
    {"detune", Form::Number, bit(VoiceKind::Partials), "", false},
    {"strike", Form::Number, bit(VoiceKind::Partials), "", false},
    {"strikelp", Form::Number, bit(VoiceKind::Partials), "", false},
    {"wave", Form::Word, bit(VoiceKind::Osc), "sine|triangle|saw|square|pulse", false},
    {"width", Form::Number, bit(VoiceKind::Osc), "", false},
    {"unison", Form::List, bit(VoiceKind::Osc), "", false},
    {"ratio", Form::Number, bit(VoiceKind::Fm), "", false},
    {"index", Form::CurveOrNumber, bit(VoiceKind::Fm), "", false},
    {"indexdecay", Form::Number, bit(VoiceKind::Fm), "", false},
    {"indexsustain", Form::Number, bit(VoiceKind::Fm), "", false},
    {"feedback", Form::Number, bit(VoiceKind::Fm), "", false},
    {"color", Form::Word, bit(VoiceKind::Noise), "white|pink|brown", false},
    {"bright", Form::Number, bit(VoiceKind::Pluck), "", false},
    {"pick", Form::Number, bit(VoiceKind::Pluck), "", false},
    {"harmonics", Form::List, bit(VoiceKind::Flute), "", false},
    {"breath", Form::Number, bit(VoiceKind::Flute), "", false},
};

// Returns a pointer into the static table, or null for an unknown name, which parseParam turns
// into a message.
const ParamRule* findRule(const std::string& name) {
    for (const ParamRule& s : kParams) {
        if (name == s.name) {
            return &s;
        }
    }
    return nullptr;
}

const char* kindName(VoiceKind kind) {
    // Indexed by the enumerator's value, so the order must match VoiceKind exactly.
    static const char* names[] = {"partials", "osc", "fm", "noise", "pluck", "flute"};
    return names[static_cast<int>(kind)];
}

std::optional<VoiceKind> kindFromName(const std::string& name) {
    // The bound relies on Flute being the last enumerator; a kind added after it would not be
    // found.
    for (int k = 0; k <= static_cast<int>(VoiceKind::Flute); ++k) {
        if (name == kindName(static_cast<VoiceKind>(k))) {
            return static_cast<VoiceKind>(k);
        }
    }
    return std::nullopt;
}

// Keeps empty parts, so "1,,2" gives three and a caller expecting numbers can reject the gap.
// Empty text gives no parts at all.
std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, sep)) {
        parts.push_back(part);
    }
    // getline drops an empty part after a final separator, so it is added back: "1," gives "1" and
    // an empty string.
    if (!text.empty() && text.back() == sep) {
        parts.emplace_back();
    }
    return parts;
}

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string w;
    while (in >> w) {
        out.push_back(w);
    }
    return out;
}

bool parseDouble(const std::string& text, double& out) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // The whole text must be used up, which refuses "3x", and the finite test refuses "inf" and
    // "nan". On failure out may already have been overwritten.
    return end == text.c_str() + text.size() && std::isfinite(out);
}

}  // namespace

// Resets the whole parser state first, so one parser can read several recipes in turn. On failure
// the partly filled recipe stays internal and the caller gets nullopt.
std::optional<Recipe> RecipeParser::parse(const std::string& text, const std::string& name) {
    recipe_ = Recipe();
    recipe_.name = name;
    error_.clear();
    sawSound_ = false;
    tempo_ = 0.0;
    meter_ = 4.0;
    humanizeTime_ = humanizeVel_ = 0.0;
    progressions_.clear();
    phrases_.clear();
    files_.clear();
    included_.clear();
    linesRead_ = 0;
    lineNumber_ = 0;
    try {
        parseText(text, name, 0);
        // finish judges the recipe as a whole, so its messages carry the main file's name and no
        // line number unless it sets one itself.
        lineNumber_ = 0;
        fileIndex_ = 0;
        finish();
    } catch (const ParseError& e) {
        const std::string& where = files_.empty() ? name : files_[static_cast<size_t>(fileIndex_)];
        error_ = lineNumber_ > 0 ? where + ":" + std::to_string(lineNumber_) + ": " + e.what()
                                 : where + ": " + e.what();
        return std::nullopt;
    }
    return recipe_;
}

// Calls itself for each include. Included lines act on the same recipe and settings as if pasted
// in at that point, and files_ records each opened file so that errors and events can refer to it
// by index.
void RecipeParser::parseText(const std::string& text, const std::string& name, int depth) {
    files_.push_back(name);
    const int file = static_cast<int>(files_.size()) - 1;
    fileIndex_ = file;
    lineNumber_ = 0;
    std::istringstream in(text);
    std::string raw;
    while (std::getline(in, raw)) {
        ++lineNumber_;
        // Counts lines across all files, whereas lineNumber_ restarts in each. The running total
        // seeds the random generator of each line.
        ++linesRead_;
        std::vector<Token> tokens;
        size_t i = 0;
        while (i < raw.size()) {
            if (std::isspace(static_cast<unsigned char>(raw[i]))) {
                ++i;
                continue;
            }
            // Starts a comment only where a token would begin, so the sharp in freq=C#5 survives.
            if (raw[i] == '#') {
                break;
            }
            std::string tok;
            bool quoted = false;
            bool bare = raw[i] == '"';
            // Quotes may open in the middle of a token and are dropped while the spaces between
            // them stay: pattern="0 1 2" becomes one token with the value 0 1 2.
            while (i < raw.size() && (quoted || !std::isspace(static_cast<unsigned char>(raw[i])))) {
                if (raw[i] == '"') {
                    quoted = !quoted;
                } else {
                    tok += raw[i];
                }
                ++i;
            }
            if (quoted) {
                fail("a quote is not closed");
            }
            Token t;
            size_t eq = tok.find('=');
            // A token that opens with a quote is a plain word even if it contains '=', and so is
            // one that begins with '='.
            if (!bare && eq != std::string::npos && eq > 0) {
                t.key = tok.substr(0, eq);
                t.value = tok.substr(eq + 1);
            } else {
                t.value = tok;
            }
            tokens.push_back(std::move(t));
        }
        if (tokens.empty()) {
            continue;
        }
        if (!tokens[0].key.empty()) {
            fail("a line starts with a command, not '" + tokens[0].key + "='");
        }
        std::string command = tokens[0].value;
        tokens.erase(tokens.begin());
        // Handled here rather than in parseLine because it needs the current path and depth. It
        // therefore also works before the 'sound' line, which may itself come from an included
        // file.
        if (command == "include") {
            if (tokens.size() != 1 || !tokens[0].key.empty()) {
                fail("write: include \"FILE\" (a path from this file's folder)");
            }
            // The main file has depth 0, so eight levels of includes are allowed. A file that
            // includes itself ends here instead of recursing without limit.
            if (depth >= 8) {
                fail("includes nest too deep (does a file include itself?)");
            }
            // Paths are relative to the including file: "music/a.txt" including "parts/b.txt"
            // loads "music/parts/b.txt".
            std::string dir = name.find('/') == std::string::npos ? "" : name.substr(0, name.rfind('/') + 1);
            std::string path = dir + tokens[0].value;
            // Without a loader, every include fails in the same way as an unreadable file.
            std::optional<std::string> body = loader_ ? loader_(path) : std::nullopt;
            if (!body) {
                fail("cannot read included file '" + path + "'");
            }
            included_.push_back(path);
            // The nested call overwrites both line and file index; unless they are put back, later
            // errors and events would point into the included file.
            int line = lineNumber_;
            parseText(*body, path, depth + 1);
            fileIndex_ = file;
            lineNumber_ = line;
            continue;
        }
        // Each line gets a fresh generator from the seed and its running number. Changing how many
        // random values one line draws leaves other lines alone, but inserting a line shifts the
        // randomness of those after it.
        lineRandom_ = Random(Random::mix(recipe_.seed * 1000003u + static_cast<uint64_t>(linesRead_)));
        parseLine(command, tokens);
    }
}

// Sorts the tokens into words and keys, then runs one command. Each branch must consume what it
// accepts, because the check at the end refuses the rest.
void RecipeParser::parseLine(const std::string& command, const std::vector<Token>& tokens) {
    Line line;
    for (const Token& t : tokens) {
        if (t.key.empty()) {
            line.words.push_back(t.value);
        } else if (!line.keys.emplace(t.key, t.value).second) {
            fail("'" + t.key + "' is given twice");
        }
    }
    if (command != "sound" && !sawSound_) {
        fail("the recipe must start with a 'sound' line");
    }
    if (command == "sound") {
        onSound(line);
    } else if (command == "loop") {
        recipe_.loop = true;
    } else if (command == "level") {
        // The current values serve as fallbacks, so a second 'level' line changes only the keys it
        // names.
        recipe_.rmsDb = numberKey(line, "rms", recipe_.rmsDb, -60.0, 0.0);
        recipe_.peakDb = numberKey(line, "peak", recipe_.peakDb, -30.0, -0.1);
        recipe_.limitDb = numberKey(line, "limit", recipe_.limitDb, 0.0, 12.0);
    } else if (command == "master") {
        // Here the fallback is 0, so a repeated 'master' line switches off whichever filter it
        // does not name.
        recipe_.highpass = numberKey(line, "hp", 0.0, 0.0, 2000.0);
        recipe_.lowpass = numberKey(line, "lp", 0.0, 0.0, 22000.0);
    } else if (command == "reverb") {
        ReverbSettings& r = recipe_.reverb;
        r.enabled = true;
        r.room = numberKey(line, "room", r.room, 0.0, 1.0);
        r.damp = numberKey(line, "damp", r.damp, 0.0, 1.0);
        r.width = numberKey(line, "width", r.width, 0.0, 1.0);
        r.predelay = numberKey(line, "predelay", r.predelay, 0.0, 0.5);
    } else if (command == "echo") {
        EchoSettings& e = recipe_.echo;
        e.enabled = true;
        // The beat count is converted first, and a time= on the same line then replaces it. At
        // tempo 120, beats=0.5 gives 0.25 seconds.
        if (line.keys.count("beats")) {
            requireTempo("echo beats=");
            e.time = beatsToSeconds(numberKey(line, "beats", 0.5, 0.01, 8.0));
        }
        e.time = numberKey(line, "time", e.time, 0.01, 4.0);
        e.feedback = numberKey(line, "feedback", e.feedback, 0.0, 0.95);
        e.damp = numberKey(line, "damp", e.damp, 0.0, 1.0);
        // Keys carry numbers, so the switch is written as 0 or 1 and anything above 0.5 counts as
        // on.
        e.pingPong = numberKey(line, "pingpong", 0.0, 0.0, 1.0) > 0.5;
    } else if (command == "tempo" || command == "meter" || command == "bars") {
        if (line.words.size() != 1 || !line.keys.empty()) {
            fail("'" + command + "' takes one number");
        }
        double v = number(command, line.words[0]);
        line.words.clear();
        if (command == "tempo") {
            if (v < 20.0 || v > 300.0) {
                fail("tempo must be 20 to 300 beats a minute");
            }
            tempo_ = v;
        } else if (command == "meter") {
            if (v < 1.0 || v > 16.0) {
                fail("meter must be 1 to 16 beats a bar");
            }
            meter_ = v;
        } else {
            requireTempo("bars");
            if (v < 1.0 || v != std::floor(v)) {
                fail("bars must be a whole number of at least 1");
            }
            // Uses the tempo and meter in force at this line; changing them later does not
            // recompute the length. Eight bars of 4 beats at tempo 120 last 16 seconds.
            recipe_.length = beatsToSeconds(v * meter_);
        }
    } else if (command == "humanize") {
        // Keys left out fall back to 0, so a bare 'humanize' line turns the effect off for the
        // lines after it.
        humanizeTime_ = numberKey(line, "time", 0.0, 0.0, 0.05);
        humanizeVel_ = numberKey(line, "vel", 0.0, 0.0, 0.5);
    } else if (command == "instrument") {
        onInstrument(line);
    } else if (command == "note") {
        onNote(line, false);
    } else if (command == "bed") {
        onNote(line, true);
    } else if (command == "scatter") {
        onScatter(line, false);
    } else if (command == "repeat") {
        onScatter(line, true);
    } else if (command == "progression") {
        if (line.words.size() != 2) {
            fail("write: progression NAME \"C | Am7 | F G\"");
        }
        // One cell for each bar, holding the chords that share that bar equally. "C | Am7 | F G"
        // makes three cells, the last with two chords of two beats each in a four-beat bar.
        std::vector<std::vector<std::pair<Chord, std::string>>> cells;
        for (const std::string& cellText : split(line.words[1], '|')) {
            std::vector<std::pair<Chord, std::string>> cell;
            for (const std::string& symbol : words(cellText)) {
                auto chord = MusicTheory::parseChord(symbol);
                if (!chord) {
                    fail("'" + symbol + "' is not a chord");
                }
                // The written symbol is kept beside the chord because onPad compares symbols to
                // find repeats.
                cell.emplace_back(*chord, symbol);
            }
            if (cell.empty()) {
                fail("an empty bar in progression '" + line.words[0] + "'");
            }
            cells.push_back(std::move(cell));
        }
        // A later progression of the same name replaces this one. Lines that already used it are
        // unaffected, since they were expanded into events at once.
        progressions_[line.words[0]] = std::move(cells);
        line.words.clear();
    } else if (command == "phrase") {
        if (line.words.size() != 2) {
            fail("write: phrase NAME \"E4:1 G4:0.5 r:0.5 | ...\"");
        }
        // Stored as plain text and read by onMelody, so a mistake in the notes is reported at the
        // 'melody' line that plays the phrase.
        phrases_[line.words[0]] = line.words[1];
        line.words.clear();
    } else if (command == "arp") {
        onArp(line);
    } else if (command == "pad") {
        onPad(line);
    } else if (command == "melody") {
        onMelody(line);
    } else if (command == "beat") {
        onBeat(line);
    } else {
        fail("unknown command '" + command + "'");
    }
    rejectLeftovers(line, command);
}

void RecipeParser::onSound(Line& line) {
    // A second 'sound' line would overwrite the seed and length that earlier lines have already
    // used.
    if (sawSound_) {
        fail("only one 'sound' line");
    }
    sawSound_ = true;
    recipe_.rate = static_cast<int>(numberKey(line, "rate", 44100, 8000, 96000));
    recipe_.channels = static_cast<int>(numberKey(line, "channels", 1, 1, 2));
    recipe_.length = numberKey(line, "length", 0.0, 0.0, 600.0);
    // Read as a double; whole numbers up to the limit of 1e9 are represented exactly, so no seed
    // is rounded.
    recipe_.seed = static_cast<uint64_t>(numberKey(line, "seed", 1, 0, 1e9));
    recipe_.quality = numberKey(line, "quality", recipe_.quality, -0.1, 1.0);
}

// Parameters are checked against the kind at once. Instruments are appended and not moved
// afterwards, so the index an event stores stays valid.
void RecipeParser::onInstrument(Line& line) {
    if (line.words.size() != 2) {
        fail("write: instrument NAME KIND key=value ...");
    }
    Instrument inst;
    inst.name = line.words[0];
    auto kind = kindFromName(line.words[1]);
    if (!kind) {
        fail("unknown instrument kind '" + line.words[1] + "' (partials, osc, fm, noise, pluck, flute)");
    }
    if (instrumentIndex(inst.name) >= 0) {
        fail("instrument '" + inst.name + "' is defined twice");
    }
    inst.kind = *kind;
    line.words.clear();
    takeVoiceParams(line, inst.kind, {}, inst.params, nullptr);
    recipe_.instruments.push_back(std::move(inst));
}

void RecipeParser::onNote(Line& line, bool bed) {
    if (line.words.size() != 1) {
        fail(std::string("write: ") + (bed ? "bed" : "note") + " INSTRUMENT key=value ...");
    }
    int inst = requireInstrument(line.words[0]);
    line.words.clear();
    VoiceKind kind = recipe_.instruments[inst].kind;
    if (bed && (kind == VoiceKind::Partials || kind == VoiceKind::Pluck)) {
        fail("a bed needs a sustained instrument (osc, fm, noise or flute)");
    }
    // A bed does not read at= or bar=, so giving one reaches takeVoiceParams and fails there as an
    // unknown parameter.
    double start = bed ? 0.0 : notePosition(line);
    Params params;
    takeVoiceParams(line, kind, {}, params, nullptr);
    // Single notes and beds are placed exactly as written; humanize applies to arp, pad, melody
    // and beat.
    addEvent(inst, start, std::move(params), bed, false);
}

void RecipeParser::onScatter(Line& line, bool periodic) {
    if (line.words.size() != 1) {
        fail(std::string("write: ") + (periodic ? "repeat" : "scatter") + " INSTRUMENT key=value ...");
    }
    int inst = requireInstrument(line.words[0]);
    line.words.clear();
    double from = numberKey(line, "from", 0.0, 0.0, 600.0);
    // Defaults to the length of the sound. If none has been set by this line it is 0, and the
    // check below then demands an explicit to=.
    double to = numberKey(line, "to", recipe_.length, 0.0, 600.0);
    if (to <= from) {
        fail("'to' must come after 'from'");
    }
    std::vector<double> times;
    if (periodic) {
        double every = numberKey(line, "every", 0.0, 0.0005, 60.0);
        // Jitter is limited to half the interval so that neighbouring hits cannot change places.
        double jitter = numberKey(line, "jitter", 0.0, 0.0, every / 2);
        // Counting steps (not adding up `every`) keeps a loop's clicks exactly periodic.
        for (long k = 0;; ++k) {
            double t = from + every * static_cast<double>(k);
            // The small tolerance stops rounding from adding a hit at the very end: from 0 to 1
            // every 0.1 gives ten hits, the last at 0.9.
            if (t >= to - 1e-9) {
                break;
            }
            // Jitter could move a hit at time 0 before the start of the file, so the result is
            // held at 0.
            times.push_back(std::max(0.0, t + (jitter > 0 ? lineRandom_.range(-jitter, jitter) : 0.0)));
        }
    } else {
        int count = static_cast<int>(numberKey(line, "count", 1, 1, 10000));
        double gap = numberKey(line, "mingap", 0.0, 0.0, 60.0);
        for (int k = 0; k < count; ++k) {
            double t = from;
            // Draw again (a few times) when a note would crowd its neighbour.
            for (int tries = 0; tries < 20; ++tries) {
                t = lineRandom_.range(from, to);
                bool crowded = false;
                for (double other : times) {
                    crowded = crowded || std::abs(other - t) < gap;
                }
                if (!crowded) {
                    break;
                }
            }
            times.push_back(t);
        }
        // Events are then added in time order, which also fixes which random values and which seed
        // each note receives.
        std::sort(times.begin(), times.end());
    }
    Params params;
    std::vector<Range> ranges;
    takeVoiceParams(line, recipe_.instruments[inst].kind, {}, params, &ranges);
    for (double t : times) {
        Params p = params;
        for (const Range& r : ranges) {
            // Starts from the lower end to keep its type, then replaces the number. Each note
            // draws separately for each range.
            ParamValue v = r.lo;
            double u = lineRandom_.uniform();
            double lo = r.lo.numbers[0], hi = r.hi.numbers[0];
            // Pitches and times spread evenly by ratio, other values by difference.
            bool byRatio = lo > 0 && hi > 0 && (r.name == "freq" || r.name == "cutoff" || r.name == "ring");
            // With 200..800 and a draw of 0.5, the ratio rule gives 400 and the plain rule 500.
            v.numbers[0] = byRatio ? lo * std::pow(hi / lo, u) : lo + (hi - lo) * u;
            p.set(r.name, v);
        }
        addEvent(inst, t, std::move(p), false, false);
    }
}

// Plays a step pattern over the chords of a progression. The pattern restarts at each chord, and
// all of the line's options are read before the first event is added.
void RecipeParser::onArp(Line& line) {
    if (line.words.size() != 1) {
        fail("write: arp INSTRUMENT prog=NAME bars=A-B pattern=\"0 1 2 1\" step=BEATS octave=N");
    }
    requireTempo("arp");
    int inst = requireInstrument(line.words[0]);
    line.words.clear();
    auto prog = progressions_.find(requireKey(line, "prog"));
    if (prog == progressions_.end()) {
        fail("no progression named '" + line.keys["prog"] + "'");
    }
    line.keys.erase("prog");
    auto [firstBar, lastBar] = barRange(line);
    std::vector<std::string> pattern = words(requireKey(line, "pattern"));
    line.keys.erase("pattern");
    // Checks every step up front, so the conversion further down meets nothing but numbers.
    for (const std::string& tok : pattern) {
        double unused;
        if (tok != "r" && tok != "_" && tok != "b" && !parseDouble(tok, unused)) {
            fail("arp pattern step '" + tok + "' is not a chord-tone number, 'b', 'r' or '_'");
        }
    }
    if (pattern.empty()) {
        fail("the arp pattern is empty");
    }
    double step = numberKey(line, "step", 0.5, 1.0 / 32, 16.0);
    int octave = static_cast<int>(numberKey(line, "octave", 3, 0, 8));
    double legato = numberKey(line, "legato", 1.0, 0.05, 8.0);
    int transpose = static_cast<int>(numberKey(line, "transpose", 0, -36, 36));
    Params params;
    takeVoiceParams(line, recipe_.instruments[inst].kind, {}, params, nullptr);
    double baseVel = velocityOf(inst, params, 0.8);
    for (int bar = firstBar; bar <= lastBar; ++bar) {
        // The progression begins at the first bar of the range and wraps: three cells over bars
        // 5-8 play the first one again in bar 8.
        const auto& cell = prog->second[(bar - firstBar) % prog->second.size()];
        double segment = meter_ / static_cast<double>(cell.size());
        for (size_t c = 0; c < cell.size(); ++c) {
            const Chord& chord = cell[c].first;
            double segStart = (bar - 1) * meter_ + segment * static_cast<double>(c);
            // Only whole steps that fit into the chord's share are played. The tolerance keeps a
            // quotient that rounds to just under a whole number from losing its last step.
            int steps = static_cast<int>(std::floor(segment / step + 1e-9));
            // Octave 3 with a C root gives 48, the same numbering as parseNote.
            int rootMidi = 12 * (octave + 1) + chord.root + transpose;
            int n = static_cast<int>(chord.intervals.size());
            // Notes are gathered before they become events, because a later '_' may still lengthen
            // the previous one.
            std::vector<std::pair<double, std::pair<int, double>>> notes;  // start beat, (midi, beats)
            for (int s = 0; s < steps; ++s) {
                const std::string& tok = pattern[static_cast<size_t>(s) % pattern.size()];
                if (tok == "r") {
                    continue;
                }
                if (tok == "_") {
                    // A hold at the very start of a chord has nothing to lengthen and stays
                    // silent; notes do not tie over from the chord before.
                    if (!notes.empty()) {
                        notes.back().second.second += step;
                    }
                    continue;
                }
                int midi;
                if (tok == "b") {
                    // Finds the nearest bass note below the root, or a full octave below when they
                    // are the same. For C/E at octave 3 the distance is 8, giving 48 - 8 = 40.
                    int down = ((rootMidi - (chord.bass + transpose)) % 12 + 12) % 12;
                    midi = rootMidi - (down == 0 ? 12 : down);
                } else {
                    int idx = static_cast<int>(std::lround(std::stod(tok)));
                    // Division rounded down, so negative steps continue below the root. In a
                    // triad, step 4 is the third one octave up, and step -1 gives octave -1 and
                    // tone 2, the fifth below the root.
                    int oct = idx >= 0 ? idx / n : -((-idx + n - 1) / n);
                    midi = rootMidi + chord.intervals[static_cast<size_t>(idx - oct * n)] + 12 * oct;
                }
                notes.push_back({segStart + step * s, {midi, step}});
            }
            for (const auto& [beat, note] : notes) {
                // Frequency and duration are written over the line's own parameters, so freq= or
                // dur= on an arp line has no effect on the notes.
                Params p = params;
                p.set("freq", {ParamValue::Type::Number, {MusicTheory::midiToHz(note.first)}, ""});
                p.set("dur", {ParamValue::Type::Number, {beatsToSeconds(note.second * legato)}, ""});
                p.set("vel", {ParamValue::Type::Number, {baseVel}, ""});
                addEvent(inst, beatsToSeconds(beat), std::move(p), false, true);
            }
        }
    }
}

// Plays each chord as a block of long notes. A chord whose symbol repeats is lengthened rather
// than struck again, even across bar lines.
void RecipeParser::onPad(Line& line) {
    if (line.words.size() != 1) {
        fail("write: pad INSTRUMENT prog=NAME bars=A-B center=NOTE voices=N");
    }
    requireTempo("pad");
    int inst = requireInstrument(line.words[0]);
    line.words.clear();
    auto prog = progressions_.find(requireKey(line, "prog"));
    if (prog == progressions_.end()) {
        fail("no progression named '" + line.keys["prog"] + "'");
    }
    line.keys.erase("prog");
    auto [firstBar, lastBar] = barRange(line);
    int center = 60;
    if (line.keys.count("center")) {
        auto n = MusicTheory::parseNote(line.keys["center"]);
        if (!n) {
            fail("center '" + line.keys["center"] + "' is not a note");
        }
        center = *n;
        line.keys.erase("center");
    }
    int voices = static_cast<int>(numberKey(line, "voices", 4, 1, 8));
    double legato = numberKey(line, "legato", 1.0, 0.05, 4.0);
    int transpose = static_cast<int>(numberKey(line, "transpose", 0, -36, 36));
    Params params;
    takeVoiceParams(line, recipe_.instruments[inst].kind, {}, params, nullptr);
    double baseVel = velocityOf(inst, params, 0.7);
    std::string previous;
    // Indices are stored rather than pointers because adding events can move the vector's
    // contents.
    std::vector<size_t> held;  // events of the chord still sounding, lengthened while it repeats
    for (int bar = firstBar; bar <= lastBar; ++bar) {
        const auto& cell = prog->second[(bar - firstBar) % prog->second.size()];
        double segment = meter_ / static_cast<double>(cell.size());
        for (size_t c = 0; c < cell.size(); ++c) {
            const Chord& chord = cell[c].first;
            double segStart = (bar - 1) * meter_ + segment * static_cast<double>(c);
            // Compares the symbols as written, so "C" followed by "C/E" counts as a change and
            // starts new notes.
            if (cell[c].second == previous && !held.empty()) {
                for (size_t e : held) {
                    Params& p = recipe_.events[e].params;
                    // Adds the plain length of the segment; the legato factor was applied once,
                    // when the note was created.
                    p.set("dur",
                          {ParamValue::Type::Number, {p.number("dur", 0) + beatsToSeconds(segment)}, ""});
                }
                continue;
            }
            previous = cell[c].second;
            held.clear();
            // Close voicing around the centre note keeps the chords moving smoothly.
            int count = std::min(voices, static_cast<int>(chord.intervals.size()));
            for (int v = 0; v < count; ++v) {
                // Adding 12 before the second modulo keeps the pitch class in 0 to 11 when a
                // negative transpose makes the sum negative.
                int pc = ((chord.root + chord.intervals[static_cast<size_t>(v)] + transpose) % 12 + 12) % 12;
                // Moves the tone into the twelve semitones from center - 6 to center + 5. Around
                // 60, a G becomes 55 and an E becomes 64.
                int midi = center - 6 + (((pc - (center - 6)) % 12) + 12) % 12;
                Params p = params;
                p.set("freq", {ParamValue::Type::Number, {MusicTheory::midiToHz(midi)}, ""});
                p.set("dur", {ParamValue::Type::Number, {beatsToSeconds(segment * legato)}, ""});
                p.set("vel", {ParamValue::Type::Number, {baseVel}, ""});
                addEvent(inst, beatsToSeconds(segStart), std::move(p), false, true);
                held.push_back(recipe_.events.size() - 1);
            }
        }
    }
}

// Reads notes one after another from the line itself or from a stored phrase, keeping a running
// position in beats from the start point.
void RecipeParser::onMelody(Line& line) {
    if (line.words.size() > 2 || line.words.empty()) {
        fail("write: melody INSTRUMENT bar=N \"E4:1 G4:0.5 r:0.5 ...\" (or phrase=NAME)");
    }
    requireTempo("melody");
    int inst = requireInstrument(line.words[0]);
    std::string notes;
    if (line.words.size() == 2) {
        notes = line.words[1];
    } else {
        auto it = phrases_.find(requireKey(line, "phrase"));
        if (it == phrases_.end()) {
            fail("no phrase named '" + line.keys["phrase"] + "'");
        }
        notes = it->second;
    }
    line.keys.erase("phrase");
    line.words.clear();
    double start = notePosition(line);
    int transpose = static_cast<int>(numberKey(line, "transpose", 0, -36, 36));
    double legato = numberKey(line, "legato", 0.95, 0.05, 4.0);
    Params params;
    takeVoiceParams(line, recipe_.instruments[inst].kind, {}, params, nullptr);
    double baseVel = velocityOf(inst, params, 0.8);
    double beat = 0.0;
    for (const std::string& tok : words(notes)) {
        // Bar marks are only for the reader; the beats between them are not checked against the
        // meter.
        if (tok == "|") {
            continue;
        }
        std::vector<std::string> parts = split(tok, ':');
        if (parts.size() < 2 || parts.size() > 3) {
            fail("melody note '" + tok + "' is not NOTE:BEATS or NOTE:BEATS:VEL");
        }
        double beats = number("beats of '" + tok + "'", parts[1]);
        if (beats <= 0) {
            fail("melody note '" + tok + "' has no length");
        }
        // A rest creates no event but still moves the position forward below.
        if (parts[0] != "r") {
            auto midi = MusicTheory::parseNote(parts[0]);
            if (!midi) {
                fail("'" + parts[0] + "' is not a note");
            }
            Params p = params;
            p.set("freq", {ParamValue::Type::Number, {MusicTheory::midiToHz(*midi + transpose)}, ""});
            p.set("dur", {ParamValue::Type::Number, {beatsToSeconds(beats * legato)}, ""});
            // A third part sets the velocity of this note alone, so "E4:1:0.5" ignores the line's
            // base velocity.
            double vel = parts.size() == 3 ? number("velocity of '" + tok + "'", parts[2]) : baseVel;
            p.set("vel", {ParamValue::Type::Number, {vel}, ""});
            addEvent(inst, start + beatsToSeconds(beat), std::move(p), false, true);
        }
        // Advances by the written length, not the legato length, so legato changes how long notes
        // sound but not when the next one starts.
        beat += beats;
    }
}

void RecipeParser::onBeat(Line& line) {
    if (line.words.size() != 2) {
        fail("write: beat INSTRUMENT bars=A-B step=BEATS \"x..x o.x.\"");
    }
    requireTempo("beat");
    int inst = requireInstrument(line.words[0]);
    std::string pattern;
    // Spaces and bar marks are removed, so they take no time and may be used freely to group
    // steps.
    for (char ch : line.words[1]) {
        if (ch == 'x' || ch == 'o' || ch == 'g' || ch == '.') {
            pattern += ch;
        } else if (ch != '|' && ch != ' ') {
            fail(std::string("beat pattern step '") + ch +
                 "' is not x (hit), o (soft), g (ghost) or . (rest)");
        }
    }
    if (pattern.empty()) {
        fail("the beat pattern is empty");
    }
    line.words.clear();
    auto [firstBar, lastBar] = barRange(line);
    double step = numberKey(line, "step", 0.25, 1.0 / 32, 16.0);
    Params params;
    takeVoiceParams(line, recipe_.instruments[inst].kind, {}, params, nullptr);
    double baseVel = velocityOf(inst, params, 0.9);
    // Steps are counted over the whole range, so the pattern runs on across bar lines. Two bars of
    // 4 beats at step 0.25 make 32 steps, and a 16-step pattern plays twice.
    long steps = std::lround((lastBar - firstBar + 1) * meter_ / step);
    for (long s = 0; s < steps; ++s) {
        char ch = pattern[static_cast<size_t>(s) % pattern.size()];
        if (ch == '.') {
            continue;
        }
        Params p = params;
        // With a base velocity of 0.9, a soft hit gets 0.54 and a ghost hit 0.27.
        double vel = baseVel * (ch == 'x' ? 1.0 : ch == 'o' ? 0.6 : 0.3);
        p.set("vel", {ParamValue::Type::Number, {vel}, ""});
        addEvent(inst, beatsToSeconds((firstBar - 1) * meter_ + step * static_cast<double>(s)), std::move(p),
                 false, true);
    }
}

// Holds the checks that need the complete recipe. Length and loop may be set by any line, so none
// of this can be decided while lines are still being read.
void RecipeParser::finish() {
    if (!sawSound_) {
        fail("the recipe is empty (it needs at least a 'sound' line and one note)");
    }
    if (recipe_.loop && recipe_.length <= 0.0) {
        fail("a loop needs its length: 'sound length=SECONDS' or 'bars N'");
    }
    if (recipe_.events.empty()) {
        fail("the recipe plays no note");
    }
    for (const NoteEvent& e : recipe_.events) {
        if (recipe_.length > 0.0 && e.start >= recipe_.length) {
            // Points the message at the line and file that made the note rather than at the recipe
            // as a whole.
            lineNumber_ = e.line;
            fileIndex_ = e.file;
            fail("a note starts at " + std::to_string(e.start) + " s, after the end of the sound (" +
                 std::to_string(recipe_.length) + " s)");
        }
    }
}

// Returns -1 for an unknown name, which lets onInstrument test for duplicates without raising an
// error.
int RecipeParser::instrumentIndex(const std::string& name) const {
    for (size_t i = 0; i < recipe_.instruments.size(); ++i) {
        if (recipe_.instruments[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int RecipeParser::requireInstrument(const std::string& name) const {
    int index = instrumentIndex(name);
    if (index < 0) {
        fail("no instrument named '" + name + "' (define it with an 'instrument' line first)");
    }
    return index;
}

// Treats every key still on the line as a voice parameter, except those in ownKeys. Handlers must
// therefore read their own options first, or those would be refused as unknown parameters. Ranges
// are accepted only when the caller supplies a place to collect them.
void RecipeParser::takeVoiceParams(Line& line, VoiceKind kind, const std::vector<std::string>& ownKeys,
                                   Params& params, std::vector<Range>* ranges) {
    for (auto it = line.keys.begin(); it != line.keys.end();) {
        const std::string& key = it->first;
        if (std::find(ownKeys.begin(), ownKeys.end(), key) != ownKeys.end()) {
            ++it;
            continue;
        }
        size_t dots = it->second.find("..");
        if (dots != std::string::npos) {
            if (!ranges) {
                fail("a range '" + it->second + "' is allowed only on scatter and repeat lines");
            }
            const ParamRule* rule = findRule(key);
            // An unknown name passes this test and is reported by parseParam just below. Lists,
            // curves and words are refused because a range draws a single number.
            if (rule && rule->form != Form::Number && rule->form != Form::Pitch) {
                fail("'" + key + "' cannot take a range");
            }
            Range r{key, parseParam(key, it->second.substr(0, dots), kind),
                    parseParam(key, it->second.substr(dots + 2), kind)};
            ranges->push_back(std::move(r));
        } else {
            params.set(key, parseParam(key, it->second, kind));
        }
        // erase returns the following entry, which keeps the loop valid while it removes keys. The
        // key reference must not be used after this.
        it = line.keys.erase(it);
    }
}

// Checks one parameter against its rule and converts the text. The value keeps the type Number
// unless a branch changes it, so a curve parameter given as a single number is stored as a number.
ParamValue RecipeParser::parseParam(const std::string& name, const std::string& text, VoiceKind kind) const {
    const ParamRule* rule = findRule(name);
    if (!rule) {
        fail("unknown parameter '" + name + "'");
    }
    if ((rule->kinds & bit(kind)) == 0) {
        fail("parameter '" + name + "' does not apply to a " + kindName(kind) + " instrument");
    }
    ParamValue v;
    switch (rule->form) {
        case Form::Number:
            v.numbers.push_back(number(name, text));
            break;
        case Form::Pitch: {
            double hz;
            // A plain number is tried first and means hertz; other text is read as a note, so
            // "440" and "A4" give the same pitch.
            if (parseDouble(text, hz)) {
                v.numbers.push_back(hz);
            } else if (auto midi = MusicTheory::parseNote(text)) {
                v.numbers.push_back(MusicTheory::midiToHz(*midi));
            } else {
                fail("'" + text + "' is neither a frequency nor a note for '" + name + "'");
            }
            if (v.numbers[0] <= 0) {
                fail("'" + name + "' must be above zero");
            }
            break;
        }
        case Form::List:
            v.type = ParamValue::Type::List;
            for (const std::string& part : split(text, ',')) {
                v.numbers.push_back(number(name, part));
            }
            break;
        case Form::CurveOrNumber:
            if (text.find(':') == std::string::npos) {
                v.numbers.push_back(number(name, text));
                // A logarithmic curve takes the logarithm of its values, which exists only above
                // zero.
                if (rule->logarithmic && v.numbers[0] <= 0) {
                    fail("'" + name + "' must be above zero");
                }
                break;
            }
            v.type = ParamValue::Type::Curve;
            for (const std::string& point : split(text, ',')) {
                std::vector<std::string> tv = split(point, ':');
                if (tv.size() != 2) {
                    fail("curve point '" + point + "' of '" + name + "' is not TIME:VALUE");
                }
                double t = number(name, tv[0]), value = number(name, tv[1]);
                // Numbers are stored in pairs, so the second from the end is the previous time.
                // Equal times are allowed and make the curve jump.
                if (!v.numbers.empty() && t < v.numbers[v.numbers.size() - 2]) {
                    fail("the times of curve '" + name + "' must not go backwards");
                }
                if (rule->logarithmic && value <= 0) {
                    fail("the values of curve '" + name + "' must be above zero");
                }
                v.numbers.push_back(t);
                v.numbers.push_back(value);
            }
            break;
        case Form::Word: {
            v.type = ParamValue::Type::Word;
            bool known = false;
            for (const std::string& w : split(rule->words, '|')) {
                known = known || w == text;
            }
            if (!known) {
                fail("'" + text + "' is not one of " + rule->words + " for '" + name + "'");
            }
            v.word = text;
            break;
        }
    }
    return v;
}

// Takes the name only to build the error message.
double RecipeParser::number(const std::string& what, const std::string& text) const {
    double v;
    if (!parseDouble(text, v)) {
        fail("'" + text + "' is not a number (for '" + what + "')");
    }
    return v;
}

// Reads an optional number and removes it from the line, which marks it as understood. Both limits
// are inclusive, and they apply to what was written, not to the fallback.
double RecipeParser::numberKey(Line& line, const std::string& key, double fallback, double lo, double hi) {
    auto it = line.keys.find(key);
    if (it == line.keys.end()) {
        return fallback;
    }
    double v = number(key, it->second);
    if (v < lo || v > hi) {
        std::ostringstream msg;
        msg << "'" << key << "' must be " << lo << " to " << hi << ", not " << it->second;
        fail(msg.str());
    }
    line.keys.erase(it);
    return v;
}

// Leaves the key in place, so callers can still quote it in an error; they must erase it
// themselves or it is later refused as a leftover.
std::string RecipeParser::requireKey(Line& line, const std::string& key) const {
    auto it = line.keys.find(key);
    if (it == line.keys.end()) {
        fail("'" + key + "=' is missing");
    }
    return it->second;
}

// Catches misspelt options, which would otherwise be ignored. Only the first leftover is named,
// keys before words.
void RecipeParser::rejectLeftovers(const Line& line, const std::string& command) const {
    if (!line.keys.empty()) {
        fail("'" + command + "' does not take '" + line.keys.begin()->first + "='");
    }
    if (!line.words.empty()) {
        fail("'" + command + "' does not take '" + line.words.front() + "'");
    }
}

std::pair<int, int> RecipeParser::barRange(Line& line) {
    std::string text = requireKey(line, "bars");
    line.keys.erase("bars");
    std::vector<std::string> ends = split(text, '-');
    if (ends.size() > 2) {
        fail("bars '" + text + "' is not A or A-B");
    }
    double a = number("bars", ends[0]);
    // A single number is a range of one bar, and both ends are included: "5" gives 5 to 5 and
    // "1-8" covers eight bars.
    double b = ends.size() == 2 ? number("bars", ends[1]) : a;
    if (a < 1 || b < a || a != std::floor(a) || b != std::floor(b)) {
        fail("bars '" + text + "' must be whole bar numbers from 1, the first not after the last");
    }
    return {static_cast<int>(a), static_cast<int>(b)};
}

// The line's velocity wins over the instrument's, and the fallback applies when neither gives one.
// Handlers write the result into each note, so without this lookup they would hide the
// instrument's own setting.
double RecipeParser::velocityOf(int instrument, const Params& lineParams, double fallback) const {
    return recipe_.instruments[static_cast<size_t>(instrument)]
        .params.overlaidWith(lineParams)
        .number("vel", fallback);
}

// Divides by the tempo, so every path to it must have passed requireTempo first. At tempo 120 one
// beat is 0.5 seconds.
double RecipeParser::beatsToSeconds(double beats) const {
    return beats * 60.0 / tempo_;
}

void RecipeParser::requireTempo(const std::string& command) const {
    // parse resets the tempo to 0, and accepted values start at 20, so 0 stands for no tempo yet.
    if (tempo_ <= 0.0) {
        fail("'" + command + "' needs a 'tempo' line before it");
    }
}

// Gives the start in seconds from either at= or bar= with an optional beat=, and 0 when none is
// present. Bars and beats count from 1: bar 3 beat 2 in a four-beat meter at tempo 120 is 9 beats,
// or 4.5 seconds.
double RecipeParser::notePosition(Line& line) {
    if (line.keys.count("bar")) {
        requireTempo("bar=");
        double bar = numberKey(line, "bar", 1, 1, 10000);
        double beat = numberKey(line, "beat", 1, 1, 64);
        if (line.keys.count("at")) {
            fail("give either at= or bar=, not both");
        }
        return beatsToSeconds((bar - 1) * meter_ + (beat - 1));
    }
    if (line.keys.count("beat")) {
        fail("beat= needs bar=");
    }
    return numberKey(line, "at", 0.0, 0.0, 600.0);
}

// Every note is created here. It may shift the note slightly, records where it came from, and
// stores the instrument's parameters with the note's own on top.
void RecipeParser::addEvent(int instrument, double start, Params params, bool bed, bool humanize) {
    if (humanize && (humanizeTime_ > 0.0 || humanizeVel_ > 0.0)) {
        // Time is drawn before velocity from the line's generator; swapping the two would change
        // how existing recipes sound.
        start += lineRandom_.range(-humanizeTime_, humanizeTime_);
        double vel = params.number("vel", 0.8) * (1.0 + lineRandom_.range(-humanizeVel_, humanizeVel_));
        params.set("vel", {ParamValue::Type::Number, {vel}, ""});
        if (start < 0.0) {
            // A loop's first note may come a hair early: it then sounds at the very end of the loop.
            start = recipe_.loop && recipe_.length > 0 ? start + recipe_.length : 0.0;
        }
        if (recipe_.length > 0.0 && start >= recipe_.length) {
            // A note pushed past the end wraps to the start of a loop. Otherwise it is placed one
            // millisecond before the end, so that finish still accepts it.
            start = recipe_.loop ? start - recipe_.length : recipe_.length - 1e-3;
        }
    }
    NoteEvent e;
    e.instrument = instrument;
    e.start = start;
    e.bed = bed;
    e.line = lineNumber_;
    e.file = fileIndex_;
    // Depends on the recipe's seed and the event's position in the list, so each note has its own
    // noise, and inserting a note changes the seeds of those after it.
    e.seed = Random::mix(recipe_.seed * 7919u + recipe_.events.size() * 104729u + 17u);
    const Instrument& inst = recipe_.instruments[static_cast<size_t>(instrument)];
    // The merged parameters are a copy, so the event can be changed later, as onPad does with
    // durations, without touching the instrument.
    e.params = inst.params.overlaidWith(params);
    recipe_.events.push_back(std::move(e));
}

}  // namespace soundsynth
