#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/sound/MusicTheory.h"
#include "tools/sound/Random.h"
#include "tools/sound/Recipe.h"

namespace soundsynth {

// Reads the text recipes of the game's sounds and music (the command reference is in
// assets/sound/README.md) into a Recipe: instruments and a flat, timed list of notes. Music commands
// (progressions, arpeggios, pads, melodies, drum patterns) are expanded into notes here, so every mistake
// is reported against the line that made it.
class RecipeParser {
  public:
    // Parses a whole recipe. On a mistake returns nullopt and error() reads "<name>:<line>: <what>".
    std::optional<Recipe> parse(const std::string& text, const std::string& name);
    // The message of the last failed parse.
    const std::string& error() const { return error_; }
    // Lets recipes `include "FILE"` (a path from the including file's folder): the loader returns the
    // file's text, or nullopt when it cannot be read. Without a loader every include fails.
    void setIncludeLoader(std::function<std::optional<std::string>(const std::string&)> loader) {
        loader_ = std::move(loader);
    }
    // The files the last parse included, in the order it read them.
    const std::vector<std::string>& includedFiles() const { return included_; }

  private:
    struct Token {
        std::string key;    // empty for a bare word
        std::string value;  // the word, or the value after '='
    };
    struct Range {
        std::string name;
        ParamValue lo;
        ParamValue hi;
    };
    struct Line {
        std::map<std::string, std::string> keys;  // key=value tokens
        std::vector<std::string> words;           // bare words after the command
    };

    void parseText(const std::string& text, const std::string& name, int depth);
    void parseLine(const std::string& command, const std::vector<Token>& tokens);
    void onSound(Line& line);
    void onInstrument(Line& line);
    void onNote(Line& line, bool bed);
    void onScatter(Line& line, bool periodic);
    void onArp(Line& line);
    void onPad(Line& line);
    void onMelody(Line& line);
    void onBeat(Line& line);
    void finish();

    int instrumentIndex(const std::string& name) const;
    int requireInstrument(const std::string& name) const;
    double velocityOf(int instrument, const Params& lineParams, double fallback) const;
    // Moves every voice parameter of the line into `params`, checked against the instrument's kind;
    // ranges "lo..hi" go to `ranges` when allowed. Keys in `ownKeys` belong to the command itself.
    void takeVoiceParams(Line& line, VoiceKind kind, const std::vector<std::string>& ownKeys, Params& params,
                         std::vector<Range>* ranges);
    ParamValue parseParam(const std::string& name, const std::string& text, VoiceKind kind) const;
    double number(const std::string& what, const std::string& text) const;
    double numberKey(Line& line, const std::string& key, double fallback, double lo, double hi);
    std::string requireKey(Line& line, const std::string& key) const;
    void rejectLeftovers(const Line& line, const std::string& command) const;
    std::pair<int, int> barRange(Line& line);
    double beatsToSeconds(double beats) const;
    void requireTempo(const std::string& command) const;
    double notePosition(Line& line);
    void addEvent(int instrument, double start, Params params, bool bed, bool humanize);

    Recipe recipe_;
    std::string error_;
    int lineNumber_ = 0;
    int fileIndex_ = 0;
    long linesRead_ = 0;
    std::vector<std::string> files_;
    std::vector<std::string> included_;
    std::function<std::optional<std::string>(const std::string&)> loader_;
    bool sawSound_ = false;
    double tempo_ = 0.0;
    double meter_ = 4.0;
    double humanizeTime_ = 0.0;
    double humanizeVel_ = 0.0;
    std::map<std::string, std::vector<std::vector<std::pair<Chord, std::string>>>> progressions_;
    std::map<std::string, std::string> phrases_;
    Random lineRandom_{1};
};

}  // namespace soundsynth
