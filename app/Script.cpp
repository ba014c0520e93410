#include "app/Script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace app {

namespace {

using Kind = ScriptCommand::Kind;

// What each command takes after its name.
enum class Args { None, Point, Key, Accel, File };

struct CommandSpec {
    const char* name;
    Kind kind;
    Args args;
};

const CommandSpec kCommands[] = {
    {"tap", Kind::Tap, Args::Point},
    {"down", Kind::Down, Args::Point},
    {"move", Kind::Move, Args::Point},
    {"up", Kind::Up, Args::Point},
    {"key", Kind::Key, Args::Key},
    {"accel", Kind::Accel, Args::Accel},
    {"flick", Kind::Flick, Args::None},
    {"jerk", Kind::Jerk, Args::None},
    {"screenshot", Kind::Screenshot, Args::File},
    {"quit", Kind::Quit, Args::None},
};

const char* const kKeyNames[] = {"back", "enter", "left", "right", "up", "down"};

// The game clamps accelerometer samples to 2 g; a script asking for more is a mistake.
constexpr double kAccelLimit = 2.0;

bool parseNumber(const std::string& token, double& out) {
    if (token.empty()) {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(token.c_str(), &end);
    if (*end != '\0' || errno != 0 || !std::isfinite(value)) {
        return false;
    }
    out = value;
    return true;
}

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string word;
    while (in >> word) {
        if (word[0] == '#') {
            break;
        }
        words.push_back(word);
    }
    return words;
}

// Fills `command` from the words after the command's name; returns an error message or "".
std::string parseArgs(const CommandSpec& entry, const std::vector<std::string>& args, ScriptCommand& command) {
    const char* usage = "";
    size_t wanted = 0;
    switch (entry.args) {
        case Args::None:
            usage = "";
            wanted = 0;
            break;
        case Args::Point:
            usage = " X Y";
            wanted = 2;
            break;
        case Args::Key:
            usage = " NAME";
            wanted = 1;
            break;
        case Args::Accel:
            usage = " X Y Z";
            wanted = 3;
            break;
        case Args::File:
            usage = " FILE";
            wanted = 1;
            break;
    }
    if (args.size() != wanted) {
        return std::string(args.size() < wanted ? "too few" : "too many") + " arguments: expected \"" +
               entry.name + usage + "\"";
    }
    switch (entry.args) {
        case Args::None:
            return {};
        case Args::Point: {
            double v[2];
            for (int i = 0; i < 2; ++i) {
                if (!parseNumber(args[i], v[i]) || v[i] < 0.0 || v[i] > 1.0) {
                    return std::string(i == 0 ? "X" : "Y") +
                           " must be a fraction of the window from 0 to 1, got \"" + args[i] + "\"";
                }
            }
            command.x = float(v[0]);
            command.y = float(v[1]);
            return {};
        }
        case Args::Key:
            for (const char* name : kKeyNames) {
                if (args[0] == name) {
                    command.text = args[0];
                    return {};
                }
            }
            return "unknown key \"" + args[0] + "\" (keys: back, enter, left, right, up, down)";
        case Args::Accel: {
            double v[3];
            const char* axes[] = {"X", "Y", "Z"};
            for (int i = 0; i < 3; ++i) {
                if (!parseNumber(args[i], v[i]) || std::fabs(v[i]) > kAccelLimit) {
                    return std::string(axes[i]) + " must be in g from -2 to 2, got \"" + args[i] + "\"";
                }
            }
            command.x = float(v[0]);
            command.y = float(v[1]);
            command.z = float(v[2]);
            return {};
        }
        case Args::File:
            command.text = args[0];
            return {};
    }
    return {};
}

}  // namespace

const char* scriptCommandName(ScriptCommand::Kind kind) {
    for (const CommandSpec& entry : kCommands) {
        if (entry.kind == kind) {
            return entry.name;
        }
    }
    return "?";
}

ScriptParseResult parseScript(const std::string& text, const std::string& fileName) {
    ScriptParseResult result;
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    double lastTime = 0.0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::vector<std::string> words = splitWords(line);
        if (words.empty()) {
            continue;
        }
        auto fail = [&](const std::string& message) {
            result.commands.clear();
            result.error = fileName + ":" + std::to_string(lineNumber) + ": " + message;
            return result;
        };
        ScriptCommand command;
        command.line = lineNumber;
        if (!parseNumber(words[0], command.time) || command.time < 0.0) {
            return fail("the line must start with a time in seconds (0 or more), got \"" + words[0] + "\"");
        }
        if (command.time < lastTime) {
            return fail("time " + words[0] +
                        " is earlier than the line before; keep the lines in time order");
        }
        if (words.size() < 2) {
            return fail("a command must follow the time");
        }
        const CommandSpec* entry = nullptr;
        for (const CommandSpec& candidate : kCommands) {
            if (words[1] == candidate.name) {
                entry = &candidate;
                break;
            }
        }
        if (!entry) {
            return fail("unknown command \"" + words[1] +
                        "\" (commands: tap, down, move, up, key, accel, flick, jerk, screenshot, quit)");
        }
        command.kind = entry->kind;
        const std::vector<std::string> args(words.begin() + 2, words.end());
        if (std::string error = parseArgs(*entry, args, command); !error.empty()) {
            return fail(std::string(entry->name) + ": " + error);
        }
        lastTime = command.time;
        result.commands.push_back(std::move(command));
    }
    return result;
}

ScriptParseResult loadScript(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        ScriptParseResult result;
        result.error = path + ": cannot read the script";
        return result;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        ScriptParseResult result;
        result.error = path + ": cannot read the script";
        return result;
    }
    return parseScript(text.str(), path);
}

std::vector<const ScriptCommand*> ScriptRunner::due(double now) {
    // Frame times add up in float steps; a command at 1.0 s must not wait a frame for a sum of 0.9999999.
    constexpr double kSlack = 1e-6;
    std::vector<const ScriptCommand*> ready;
    while (next_ < commands_.size() && commands_[next_].time <= now + kSlack) {
        ready.push_back(&commands_[next_++]);
    }
    return ready;
}

}  // namespace app
