/*
 * Turns script text into timed commands and carries them out on a target. loadScript() reads the
 * file and hands its text to parseScript(), which splits each line into words, checks the time and
 * looks the command up in kCommands. That table drives both halves: its parse function fills a
 * ScriptCommand from the words, and its run function later passes the stored values to the
 * ScriptTarget. ScriptRunner sits between them and releases commands by game time, relying on the
 * time order that parseScript() enforces.
 */
#include "app/Script.h"

#include <sys/stat.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/TerminalText.h"

namespace app {

namespace {

using Kind = ScriptCommand::Kind;
using Words = std::vector<std::string>;

// The game clamps accelerometer samples to 2 g; a script asking for more is a mistake.
constexpr double kAccelLimit = 2.0;

// parseKey() accepts exactly these words and passes them on unchanged. Its error message spells
// the same list out by hand, so a new key has to be added in both places.
const char* const kKeyNames[] = {"back", "enter", "left", "right", "up", "down", "fullscreen", "reel"};

// A decimal number as the script writes it: digits with an optional minus, point and exponent; no plus
// sign, no hexadecimal, no infinities.
bool parseNumber(const std::string& token, double& out) {
    const char* first = token.data();
    const char* last = token.data() + token.size();
    // The first character after an optional minus must be a digit or a point, because from_chars
    // alone would also take "inf" and "nan".
    const char* digits = !token.empty() && token.front() == '-' ? first + 1 : first;
    if (digits == last || (!std::isdigit(std::uint8_t(*digits)) && *digits != '.')) {
        return false;
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, last, value);
    // The whole token must be used up, so "1.5s" fails, and a value out of range such as "1e999"
    // fails too. `out` is written only on success.
    if (error != std::errc() || end != last || !std::isfinite(value)) {
        return false;
    }
    out = value;
    return true;
}

// Indexes args[0] and args[1] without a check; parseArgs() has already compared the word count
// with the table row. The command is changed only after both values pass, and the ends 0 and 1 are
// allowed.
std::string parsePoint(const Words& args, ScriptCommand& command) {
    double v[2];
    for (int i = 0; i < 2; ++i) {
        if (!parseNumber(args[i], v[i]) || v[i] < 0.0 || v[i] > 1.0) {
            return std::string(i == 0 ? "X" : "Y") + " must be a fraction of the window from 0 to 1, got " +
                   quoteForTerminal(args[i]);
        }
    }
    command.x = float(v[0]);
    command.y = float(v[1]);
    return {};
}

std::string parseKey(const Words& args, ScriptCommand& command) {
    for (const char* name : kKeyNames) {
        if (args[0] == name) {
            command.text = args[0];
            return {};
        }
    }
    return "unknown key " + quoteForTerminal(args[0]) +
           " (keys: back, enter, left, right, up, down, fullscreen, reel)";
}

// Both limits are allowed, so -2 and 2 pass and 2.01 fails. The message states the range as text
// and has to follow kAccelLimit if that changes.
std::string parseAccel(const Words& args, ScriptCommand& command) {
    double v[3];
    const char* axes[] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i) {
        if (!parseNumber(args[i], v[i]) || std::fabs(v[i]) > kAccelLimit) {
            return std::string(axes[i]) + " must be in g from -2 to 2, got " + quoteForTerminal(args[i]);
        }
    }
    command.x = float(v[0]);
    command.y = float(v[1]);
    command.z = float(v[2]);
    return {};
}

std::string parseFocus(const Words& args, ScriptCommand& command) {
    if (args[0] != "off" && args[0] != "on") {
        return "expected \"off\" or \"on\", got " + quoteForTerminal(args[0]);
    }
    command.text = args[0];
    return {};
}

// Takes the word as it stands; whether the file can be written is not tested here.
std::string parseFile(const Words& args, ScriptCommand& command) {
    command.text = args[0];
    return {};
}

// Commands without arguments still need a parser, since parseArgs() calls the row's function
// without testing it for null.
std::string parseNothing(const Words&, ScriptCommand&) {
    return {};
}

// One row per command: its name, the words it takes, how they are read and what the command does.
struct CommandSpec {
    const char* name;
    Kind kind;
    const char* usage;  // the arguments as the error messages show them
    size_t argCount;
    // Returns "" on success, else a message without the command's name, which parseScript() puts
    // in front. It may index `args` up to argCount - 1.
    std::string (*parse)(const Words& args, ScriptCommand& command);
    void (*run)(const ScriptCommand& command, ScriptTarget& target);
};

// Each Kind needs a row here: commandSpec() falls back to the last row, so a kind left out would
// run as "quit". Names must differ, because findCommand() takes the first match. The row order is
// also the order in which commandList() shows the names.
const CommandSpec kCommands[] = {
    {"tap", Kind::Tap, " X Y", 2, parsePoint,
     [](const ScriptCommand& c, ScriptTarget& t) { t.tap(c.x, c.y); }},
    {"down", Kind::Down, " X Y", 2, parsePoint,
     [](const ScriptCommand& c, ScriptTarget& t) { t.down(c.x, c.y); }},
    {"move", Kind::Move, " X Y", 2, parsePoint,
     [](const ScriptCommand& c, ScriptTarget& t) { t.move(c.x, c.y); }},
    {"up", Kind::Up, " X Y", 2, parsePoint, [](const ScriptCommand& c, ScriptTarget& t) { t.up(c.x, c.y); }},
    {"key", Kind::Key, " NAME", 1, parseKey, [](const ScriptCommand& c, ScriptTarget& t) { t.key(c.text); }},
    {"accel", Kind::Accel, " X Y Z", 3, parseAccel,
     [](const ScriptCommand& c, ScriptTarget& t) { t.holdPose(c.x, c.y, c.z); }},
    {"flick", Kind::Flick, "", 0, parseNothing, [](const ScriptCommand&, ScriptTarget& t) { t.flick(); }},
    {"jerk", Kind::Jerk, "", 0, parseNothing, [](const ScriptCommand&, ScriptTarget& t) { t.jerk(); }},
    {"focus", Kind::Focus, " off|on", 1, parseFocus,
     [](const ScriptCommand& c, ScriptTarget& t) { t.focus(c.text == "on"); }},
    {"screenshot", Kind::Screenshot, " FILE", 1, parseFile,
     [](const ScriptCommand& c, ScriptTarget& t) { t.screenshot(c.text); }},
    {"quit", Kind::Quit, "", 0, parseNothing, [](const ScriptCommand&, ScriptTarget& t) { t.quit(); }},
};

const CommandSpec* findCommand(const std::string& name) {
    for (const CommandSpec& entry : kCommands) {
        if (name == entry.name) {
            return &entry;
        }
    }
    return nullptr;
}

const CommandSpec& commandSpec(Kind kind) {
    for (const CommandSpec& entry : kCommands) {
        if (entry.kind == kind) {
            return entry;
        }
    }
    return kCommands[std::size(kCommands) - 1];
}

std::string commandList() {
    std::string names;
    for (const CommandSpec& entry : kCommands) {
        names += names.empty() ? "" : ", ";
        names += entry.name;
    }
    return names;
}

// A word that starts with '#' ends the line, while a '#' inside a word stays: "1 tap 0.5 0.5 #
// note" gives four words, but "a#b.png" stays whole. Words break at whitespace and quotes have no
// meaning, so a file name cannot contain a space.
Words splitWords(const std::string& line) {
    Words words;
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
std::string parseArgs(const CommandSpec& entry, const Words& args, ScriptCommand& command) {
    // The count is settled before any parser runs. "1 tap 0.5" brings one word where two are due
    // and yields: too few arguments: expected "tap X Y".
    if (args.size() != entry.argCount) {
        return std::string(args.size() < entry.argCount ? "too few" : "too many") +
               " arguments: expected \"" + entry.name + entry.usage + "\"";
    }
    return entry.parse(args, command);
}

}  // namespace

const char* scriptCommandName(ScriptCommand::Kind kind) {
    return commandSpec(kind).name;
}

void runScriptCommand(const ScriptCommand& command, ScriptTarget& target) {
    commandSpec(command.kind).run(command, target);
}

// Stops at the first bad line. Blank and comment lines are skipped but still counted, so the line
// numbers match what an editor shows.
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
        // Drops the commands read so far, so a failed parse never hands back half a script. The
        // lambda returns a copy of the result, which the caller returns at once.
        auto fail = [&](const std::string& message) {
            result.commands.clear();
            result.error = escapeForTerminal(fileName) + ":" + std::to_string(lineNumber) + ": " + message;
            return result;
        };
        ScriptCommand command;
        command.line = lineNumber;
        if (!parseNumber(words[0], command.time) || command.time < 0.0) {
            return fail("the line must start with a time in seconds (0 or more), got " +
                        quoteForTerminal(words[0]));
        }
        // Equal times are allowed, and such commands keep their file order. words[0] can go into
        // the message unquoted because it has already passed as a number.
        if (command.time < lastTime) {
            return fail("time " + words[0] +
                        " is earlier than the line before; keep the lines in time order");
        }
        if (words.size() < 2) {
            return fail("a command must follow the time");
        }
        const CommandSpec* entry = findCommand(words[1]);
        if (!entry) {
            return fail("unknown command " + quoteForTerminal(words[1]) + " (commands: " + commandList() +
                        ")");
        }
        command.kind = entry->kind;
        // The check for at least two words above keeps begin() + 2 within the vector; with exactly
        // two words, `args` is empty.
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
    ScriptParseResult result;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        result.error = escapeForTerminal(path) + ": cannot read the script";
        return result;
    }
    // Tested before the open, because opening a pipe that has no writer would block.
    if (!S_ISREG(info.st_mode)) {
        result.error = escapeForTerminal(path) + ": cannot read the script: not a regular file";
        return result;
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    if (file) {
        text << file.rdbuf();
    }
    // The test looks at `file`, not at `text`: copying an empty file sets the fail bit on `text`
    // only, so an empty script loads as one without commands.
    if (!file || file.bad()) {
        result.error = escapeForTerminal(path) + ": cannot read the script";
        return result;
    }
    return parseScript(text.str(), path);
}

std::vector<const ScriptCommand*> ScriptRunner::due(double now) {
    // Frame times add up in float steps; a command at 1.0 s must not wait a frame for a sum of 0.9999999.
    constexpr double kSlack = 1e-6;
    std::vector<const ScriptCommand*> ready;
    // Stops at the first command still to come, which is right only because times never decrease.
    // After a long frame several may be due: with commands at 1.0, 1.1 and 1.3, due(1.2) returns
    // the first two and leaves next_ at the third.
    while (next_ < commands_.size() && commands_[next_].time <= now + kSlack) {
        ready.push_back(&commands_[next_++]);
    }
    return ready;
}

}  // namespace app
