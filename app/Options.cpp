/*
 * Turns the command line into an Options value and builds the help text, both from one table.
 * parseOptions finds each argument's row by exact name and lets the row's apply function convert
 * the value and store it; a non-empty string from apply is an error, which gets the option's name
 * put in front. Parsing stops at the first bad argument, and rules that involve several options
 * are checked after the loop.
 */
#include "app/Options.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string_view>

#include "app/TerminalText.h"

namespace app {

namespace {

// Reads an option's value into the options; returns an error message or "".
using Apply = std::function<std::string(Options&, const std::string& value)>;

// Below the largest 32-bit int (2147483647), so parseInt can narrow an accepted long without loss.
constexpr long kLargestNumber = 1000000000L;
// Limits for each side of --size; both ends are allowed.
constexpr long kMinSide = 64;
constexpr long kMaxSide = 8192;

// One row of the table. valueName decides whether parseOptions fetches a value and also appears in
// the help. The error from apply should read on from the option's name, as in "--data needs a
// folder".
struct OptionSpec {
    const char* name;
    const char* valueName;  // null for flags
    const char* help;
    Apply apply;
};

// A whole number written as digits only: no sign, no spaces, nothing after it, no more than `maximum`.
bool readDigits(std::string_view text, long maximum, long& out) {
    // from_chars would accept a leading minus, so "-5" has to be stopped here. The empty test
    // comes first because front() needs at least one character.
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return false;
    }
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Overflow of long shows up in error, and trailing text such as the "x" in "12x" leaves end
    // short of the last character. The caller's variable is written only after all tests pass.
    if (error != std::errc() || end != text.data() + text.size() || value > maximum) {
        return false;
    }
    out = value;
    return true;
}

// Returns "" on success; on failure it returns the message and leaves `out` as it was. The upper
// limit of kLargestNumber applies too, although the message names only the minimum.
std::string parseInt(const std::string& text, int minimum, int& out) {
    long value = 0;
    if (!readDigits(text, kLargestNumber, value) || value < minimum) {
        return "expects a whole number of at least " + std::to_string(minimum) + ", got " +
               quoteForTerminal(text);
    }
    out = static_cast<int>(value);
    return {};
}

// A decimal that starts with a digit or a point: no sign, hexadecimal, spaces or words like "inf".
bool readPlainDecimal(const std::string& text, float& out) {
    float value = 0.f;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // from_chars also understands "-1", "inf" and "nan", which the first character rules out. An
    // exponent is still accepted: "5e-1" reads as 0.5.
    const bool plainNumber =
        !text.empty() && (std::isdigit(std::uint8_t(text.front())) || text.front() == '.');
    if (!plainNumber || error != std::errc() || end != last || !std::isfinite(value)) {
        return false;
    }
    out = value;
    return true;
}

std::string parsePositiveFloat(const std::string& text, float& out) {
    float value = 0.f;
    // Zero is refused and exactly 10 is accepted.
    if (!readPlainDecimal(text, value) || value <= 0.f || value > 10.f) {
        return "expects seconds above 0 (at most 10), got " + quoteForTerminal(text);
    }
    out = value;
    return {};
}

std::string parseSize(const std::string& text, int& width, int& height) {
    const size_t cross = text.find('x');
    long w = 0, h = 0;
    // "720x1280" splits at the first "x" into 720 and 1280; in "720x1280x2" the second part is
    // "1280x2", which readDigits refuses. Both sides are read into locals first, so width and
    // height change together or not at all.
    if (cross == std::string::npos || !readDigits(std::string_view(text).substr(0, cross), kMaxSide, w) ||
        !readDigits(std::string_view(text).substr(cross + 1), kMaxSide, h) || w < kMinSide || h < kMinSide) {
        return "expects WIDTHxHEIGHT in pixels, each " + std::to_string(kMinSide) + " to " +
               std::to_string(kMaxSide) + ", got " + quoteForTerminal(text);
    }
    width = int(w);
    height = int(h);
    return {};
}

// Options naming a file or folder: an empty name is a mistake, never "the default".
Apply pathOption(std::string Options::*field, const char* what) {
    // `what` is kept as a bare pointer for as long as the table lives, so pass a string literal.
    // The field is assigned before the empty check, which does no harm because the error ends
    // parsing.
    return [field, what](Options& o, const std::string& v) {
        o.*field = v;
        return v.empty() ? std::string("needs ") + what : std::string();
    };
}

// Every option of the game; later options are added as rows here.
const std::vector<OptionSpec>& optionTable() {
    // Built once on first use and constant afterwards, so parseOptions can hold a pointer to a
    // row. Row order is also the order of the help text.
    static const std::vector<OptionSpec> table = {
        {"--headless", nullptr, "run without a window, as fast as possible",
         [](Options& o, const std::string&) {
             o.headless = true;
             return std::string();
         }},
        {"--frames", "N", "run N frames, then exit",
         [](Options& o, const std::string& v) { return parseInt(v, 0, o.frames); }},
        {"--dt", "S", "fixed frame time in seconds (default 1/60)",
         [](Options& o, const std::string& v) { return parsePositiveFloat(v, o.dt); }},
        {"--data", "DIR", "folder for the player's data (default ~/.local/share/brookvane)",
         pathOption(&Options::dataDir, "a folder")},
        {"--resources", "DIR", "folder of the game's resources (default: the build's Resources)",
         pathOption(&Options::resourcesDir, "a folder")},
        {"--size", "WxH", "window size in pixels (default: fits the display; 720x1280 headless)",
         [](Options& o, const std::string& v) {
             o.sizeGiven = true;
             return parseSize(v, o.width, o.height);
         }},
        {"--lang", "CODE", "language instead of the system's: en, ru, zh, es, pt, uk, be, ... or a number",
         [](Options& o, const std::string& v) {
             o.language = v;
             return v.empty() ? std::string("needs a language code") : std::string();
         }},
        {"--screenshot", "FILE", "after the last frame (see --frames), save the picture as PNG to FILE",
         pathOption(&Options::screenshot, "a file name")},
        {"--script", "FILE", "play the input script FILE (lines \"TIME COMMAND ARGS\", see README)",
         pathOption(&Options::script, "a file name")},
        {"--trace", "FILE", "write state changes, dialogs, catches, losses, warnings and errors to FILE",
         pathOption(&Options::trace, "a file name")},
        {"--autoplay", "N", "let the built-in player play N casts, print a summary and quit",
         [](Options& o, const std::string& v) { return parseInt(v, 1, o.autoplay); }},
        {"--autoplay-lose", "K", "with --autoplay: lose every K-th fight on purpose (a slack line)",
         [](Options& o, const std::string& v) { return parseInt(v, 1, o.autoplayLoseEvery); }},
        {"--autoplay-shots", "DIR", "with --autoplay: save a PNG of each moment of play into DIR (offscreen)",
         pathOption(&Options::autoplayShots, "a folder")},
        {"--autoplay-skill", "LEVEL",
         "with --autoplay: novice, casual or expert (default), how quick and steady",
         [](Options& o, const std::string& v) { return parseSkillLevel(v, o.autoplaySkill); }},
        {"--autoplay-upgrade", nullptr,
         "with --autoplay: between casts also buy a new water and stronger tackle, silver only",
         [](Options& o, const std::string&) {
             o.autoplayUpgrade = true;
             return std::string();
         }},
        {"--seed", "N", "repeatable random numbers: the game's clock seeds become N + whole game seconds",
         [](Options& o, const std::string& v) {
             // parseInt writes an int while Options::seed is a long, so a local carries the value
             // across. The minimum of 0 keeps -1 free to mean that no seed was given.
             int seed = 0;
             std::string error = parseInt(v, 0, seed);
             o.seed = seed;
             return error;
         }},
        {"--render-scale", "F",
         "draw the scene at F (above 0.25, at most 1) of the window's pixels and scale it up; kept for later "
         "runs, 1 = full size (the default)",
         [](Options& o, const std::string& v) { return parseRenderScale(v, o.renderScale); }},
        {"--offscreen", nullptr, "with --headless: draw every frame with GL offscreen (no window)",
         [](Options& o, const std::string&) {
             o.offscreen = true;
             return std::string();
         }},
        {"--stats", nullptr, "at exit, print the first frame's time, frame times and peak memory",
         [](Options& o, const std::string&) {
             o.stats = true;
             return std::string();
         }},
        {"--help", nullptr, "show this help and exit",
         [](Options& o, const std::string&) {
             o.help = true;
             return std::string();
         }},
        {"--version", nullptr, "show the version and exit",
         [](Options& o, const std::string&) {
             o.version = true;
             return std::string();
         }},
    };
    return table;
}

}  // namespace

std::string parseRenderScale(const std::string& text, float& out) {
    float value = 0.f;
    // Exactly 0.25 is refused and exactly 1 is accepted. Since 0 can never pass,
    // Options::renderScale can use it for "not given".
    if (!readPlainDecimal(text, value) || value <= kMinRenderScale || value > 1.f) {
        return "expects a fraction of the window above 0.25 and at most 1, got " + quoteForTerminal(text);
    }
    out = value;
    return {};
}

ParseResult parseOptions(int argc, const char* const* argv) {
    ParseResult result;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool hasInlineValue = false;
        // Splits "--name=value" at the first "=", so a value may contain more of them:
        // "--data=/a=b" gives "/a=b". Arguments without the leading dashes are left whole and then
        // fail the table lookup.
        if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasInlineValue = true;
        }
        const OptionSpec* entry = nullptr;
        for (const OptionSpec& candidate : optionTable()) {
            if (arg == candidate.name) {
                entry = &candidate;
                break;
            }
        }
        if (!entry) {
            result.error = "unknown option: " + escapeForTerminal(arg);
            return result;
        }
        if (entry->valueName) {
            // An inline value counts as given even when empty, so "--data=" goes on to apply,
            // which refuses it. Otherwise the next argument is taken as it stands, even if it
            // starts with dashes: "--trace --stats" names a trace file "--stats".
            if (!hasInlineValue) {
                if (i + 1 >= argc) {
                    result.error = arg + " needs a value (" + entry->valueName + ")";
                    return result;
                }
                value = argv[++i];
            }
        } else if (hasInlineValue) {
            result.error = arg + " takes no value";
            return result;
        }
        // Values go straight into the result, so a repeated option overwrites the earlier one, and
        // after an error the options may be partly filled. Check ok() before using them.
        if (std::string error = entry->apply(result.options, value); !error.empty()) {
            result.error = arg + " " + error;
            return result;
        }
    }
    // Checked after the loop so that order on the command line does not matter: "--autoplay-lose 3
    // --autoplay 5" is accepted. When several of these rules fail, the last one's message is the
    // one returned.
    if (result.options.autoplay == 0 &&
        (result.options.autoplayLoseEvery > 0 || !result.options.autoplayShots.empty())) {
        result.error = "--autoplay-lose and --autoplay-shots need --autoplay N";
    }
    if (result.options.autoplay == 0 && result.options.autoplayUpgrade) {
        result.error = "--autoplay-upgrade needs --autoplay N";
    }
    // frames is still -1 when --frames was not given; "--frames 0" satisfies this rule.
    if (!result.options.screenshot.empty() && result.options.frames < 0) {
        result.error = "--screenshot needs --frames N (the picture is taken after the last frame)";
    }
    return result;
}

std::string usageText(const std::string& program) {
    std::string text = "Usage: " + program + " [options]\n\nOptions:\n";
    for (const OptionSpec& entry : optionTable()) {
        std::string left =
            std::string("  ") + entry.name + (entry.valueName ? std::string(" ") + entry.valueName : "");
        // Help starts at column 22. "  --frames N" is 12 characters and gets 10 spaces; "
        // --autoplay-skill LEVEL" is already 24, so a single space separates it from its help.
        if (left.size() < 22) {
            left.append(22 - left.size(), ' ');
        } else {
            left += ' ';
        }
        text += left + entry.help + "\n";
    }
    return text;
}

}  // namespace app
