#pragma once

#include <string>
#include <vector>

#include "app/AutoplaySkill.h"

namespace app {

/// What the command line asks of the game.
struct Options {
    bool headless = false;      ///< run without a window
    int frames = -1;            ///< frames to run before exiting; -1 = until the game ends
    float dt = 1.f / 60.f;      ///< fixed frame time in seconds
    std::string dataDir;        ///< the player's data folder; empty = the default writable folder
    std::string resourcesDir;   ///< the resource root; empty = the build's Resources folder
    int width = 720;            ///< window width in pixels (headless, or with --size)
    int height = 1280;          ///< window height in pixels (headless, or with --size)
    bool sizeGiven = false;     ///< --size was given; otherwise a window is sized to fit the display
    std::string language;       ///< device language override ("ru", "zh", "7", ...); empty = from the locale
    std::string screenshot;     ///< PNG written after the last frame (needs --frames); drawn offscreen
    std::string script;         ///< input script to play (see app/Script.h); empty = none
    std::string trace;          ///< JSON-lines trace file to write (see app/Trace.h); empty = none
    int autoplay = 0;           ///< casts the built-in player plays before the game quits; 0 = no player
    int autoplayLoseEvery = 0;  ///< the built-in player loses every N-th fight on purpose; 0 = never
    std::string autoplayShots;  ///< folder for the built-in player's pictures of each moment; empty = none
    SkillLevel autoplaySkill = SkillLevel::Expert;  ///< how quick and steady the built-in player is
    bool autoplayUpgrade = false;  ///< the built-in player also buys new waters and stronger tackle
    bool offscreen = false;        ///< headless but drawn with GL into an offscreen buffer (for measurements)
    bool stats = false;            ///< print timing and memory figures at exit (for the benchmarks)
    long seed = -1;                ///< fixed seed for the game's random numbers; -1 = seeded from the clock
    /// Fraction of the window's pixels the scene is drawn at before it is scaled up to the window (above
    /// kMinRenderScale, at most 1); 0 = not given, the stored setting decides.
    float renderScale = 0.f;
    bool help = false;
    bool version = false;
};

/// The outcome of parsing: the options, or an error message for the user (exit code 2).
struct ParseResult {
    Options options;
    std::string error;
    bool ok() const { return error.empty(); }
};

/// Render scales at or below this are refused: the picture would be too coarse to play.
inline constexpr float kMinRenderScale = 0.25f;

/// Reads a render scale written as a plain decimal ("0.5", ".75", "1"); an error message naming the
/// allowed range, or "" with `out` set.
std::string parseRenderScale(const std::string& text, float& out);

/// Parses argv (argv[0] is the program). Unknown options, missing or malformed values are errors.
ParseResult parseOptions(int argc, const char* const* argv);

/// The --help text: one line per option, from the same table the parser reads.
std::string usageText(const std::string& program);

}  // namespace app
