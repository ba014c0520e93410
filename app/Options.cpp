#include "app/Options.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace app {

namespace {

// Reads an option's value into the options; returns an error message or "".
using Apply = std::function<std::string(Options&, const std::string& value)>;

struct OptionSpec {
    const char* name;
    const char* valueName;  // null for flags
    const char* help;
    Apply apply;
};

std::string parseInt(const std::string& text, int minimum, int& out) {
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno != 0 || value < minimum || value > 1000000000L) {
        return "expects a whole number of at least " + std::to_string(minimum) + ", got \"" + text + "\"";
    }
    out = static_cast<int>(value);
    return {};
}

std::string parsePositiveFloat(const std::string& text, float& out) {
    errno = 0;
    char* end = nullptr;
    float value = std::strtof(text.c_str(), &end);
    if (text.empty() || *end != '\0' || errno != 0 || !std::isfinite(value) || value <= 0.f || value > 10.f) {
        return "expects seconds above 0 (at most 10), got \"" + text + "\"";
    }
    out = value;
    return {};
}

std::string parseSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 || w > 8192 ||
        h > 8192) {
        return "expects WIDTHxHEIGHT in pixels, each 64 to 8192, got \"" + text + "\"";
    }
    width = w;
    height = h;
    return {};
}

// Every option of the game; later options are added as rows here.
const std::vector<OptionSpec>& optionTable() {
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
         [](Options& o, const std::string& v) {
             o.dataDir = v;
             return std::string();
         }},
        {"--resources", "DIR", "folder of the game's resources (default: the build's Resources)",
         [](Options& o, const std::string& v) {
             o.resourcesDir = v;
             return std::string();
         }},
        {"--size", "WxH", "window size in pixels (default 720x1280)",
         [](Options& o, const std::string& v) { return parseSize(v, o.width, o.height); }},
        {"--lang", "CODE", "language instead of the system's: en, ru, zh, es, pt, uk, be, ... or a number",
         [](Options& o, const std::string& v) {
             o.language = v;
             return std::string();
         }},
        {"--screenshot", "FILE", "after the last frame (see --frames), save the picture as PNG to FILE",
         [](Options& o, const std::string& v) {
             o.screenshot = v;
             return v.empty() ? std::string("needs a file name") : std::string();
         }},
        {"--script", "FILE", "play the input script FILE (lines \"TIME COMMAND ARGS\", see README)",
         [](Options& o, const std::string& v) {
             o.script = v;
             return v.empty() ? std::string("needs a file name") : std::string();
         }},
        {"--trace", "FILE", "write state changes, dialogs, catches, losses, warnings and errors to FILE",
         [](Options& o, const std::string& v) {
             o.trace = v;
             return v.empty() ? std::string("needs a file name") : std::string();
         }},
        {"--autoplay", "N", "let the built-in player play N casts, print a summary and quit",
         [](Options& o, const std::string& v) { return parseInt(v, 1, o.autoplay); }},
        {"--autoplay-lose", "K", "with --autoplay: lose every K-th fight on purpose (a slack line)",
         [](Options& o, const std::string& v) { return parseInt(v, 1, o.autoplayLoseEvery); }},
        {"--autoplay-shots", "DIR", "with --autoplay: save a PNG of each moment of play into DIR (offscreen)",
         [](Options& o, const std::string& v) {
             o.autoplayShots = v;
             return v.empty() ? std::string("needs a folder") : std::string();
         }},
        {"--seed", "N", "repeatable random numbers: the game's clock seeds become N + whole game seconds",
         [](Options& o, const std::string& v) {
             int seed = 0;
             std::string error = parseInt(v, 0, seed);
             o.seed = seed;
             return error;
         }},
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

ParseResult parseOptions(int argc, const char* const* argv) {
    ParseResult result;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool hasInlineValue = false;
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
            result.error = "unknown option: " + arg;
            return result;
        }
        if (entry->valueName) {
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
        if (std::string error = entry->apply(result.options, value); !error.empty()) {
            result.error = arg + " " + error;
            return result;
        }
    }
    if (result.options.autoplay == 0 &&
        (result.options.autoplayLoseEvery > 0 || !result.options.autoplayShots.empty())) {
        result.error = "--autoplay-lose and --autoplay-shots need --autoplay N";
    }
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
