#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace app {

/// One line of an input script: at game time `time` (seconds) do `kind` with its arguments.
struct ScriptCommand {
    /// What the line does; the names are the script's own words.
    enum class Kind { Tap, Down, Move, Up, Key, Accel, Flick, Jerk, Focus, Screenshot, Quit };

    double time = 0.0;  ///< game seconds from the first frame
    Kind kind = Kind::Quit;
    float x = 0.f;     ///< tap/down/move/up: fraction of the window width from the left; accel: x in g
    float y = 0.f;     ///< tap/down/move/up: fraction of the window height from the bottom; accel: y in g
    float z = 0.f;     ///< accel: z in g
    std::string text;  ///< key: the key name (back, enter, left, right, up, down, fullscreen); focus: "off"
                       ///< or "on";
                       ///< screenshot: the file
    int line = 0;      ///< line number in the script file (from 1)
};

/// What a script's commands act on: the desktop run forwards touches, keys and gestures to its input
/// driver, pictures and the end to itself.
class ScriptTarget {
  public:
    virtual ~ScriptTarget() = default;
    /// A finger touches and lifts, goes down, moves or lifts at (fx, fy), fractions of the window from
    /// its lower left.
    virtual void tap(float fx, float fy) = 0;
    virtual void down(float fx, float fy) = 0;
    virtual void move(float fx, float fy) = 0;
    virtual void up(float fx, float fy) = 0;
    /// Presses and releases a key by its script name (back, enter, left, right, up, down, fullscreen).
    virtual void key(const std::string& name) = 0;
    /// Holds the phone in the pose (x, y, z) in g from now on.
    virtual void holdPose(float x, float y, float z) = 0;
    /// The cast's flick upward and the strike's jerk toward the player.
    virtual void flick() = 0;
    virtual void jerk() = 0;
    /// The window loses (`focused` false) or regains the focus, as when the player switches to another
    /// program: the game goes to the background and pauses, or comes back.
    virtual void focus(bool focused) = 0;
    /// Saves the picture of this frame as a PNG file at `path`, once the frame is drawn.
    virtual void screenshot(const std::string& path) = 0;
    /// Ends the game.
    virtual void quit() = 0;
};

/// Does what `command` says to `target`, at once.
void runScriptCommand(const ScriptCommand& command, ScriptTarget& target);

/// A parsed script, or the first error as "FILE:LINE: message".
struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    std::string error;
    bool ok() const { return error.empty(); }
};

/// The script's own name of a command kind ("tap", "key", ...).
const char* scriptCommandName(ScriptCommand::Kind kind);

/// Parses script text. Each line is "TIME COMMAND ARGS"; blank lines and lines starting with '#' are
/// skipped, and '#' after the arguments starts a comment. Times are game seconds, never negative and never
/// smaller than the line before. `fileName` is used in error messages only.
ScriptParseResult parseScript(const std::string& text, const std::string& fileName);

/// Reads and parses the script file at `path`. A path that is no regular file (a folder, a device such
/// as /dev/null) or that cannot be read is an error.
ScriptParseResult loadScript(const std::string& path);

/// Hands out a parsed script's commands as game time passes. Main thread only.
class ScriptRunner {
  public:
    /// Takes the commands of a parsed script (in file order, times not decreasing).
    explicit ScriptRunner(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}

    /// The commands whose time has come at game time `now` (seconds) and that were not handed out yet, in
    /// script order. The pointers stay valid as long as the runner.
    std::vector<const ScriptCommand*> due(double now);
    /// True when every command was handed out.
    bool finished() const { return next_ >= commands_.size(); }

  private:
    std::vector<ScriptCommand> commands_;
    std::size_t next_ = 0;
};

}  // namespace app
