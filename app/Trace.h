#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>

#include "game/shell/GameEvents.h"

namespace app {

/// The run's trace: one JSON object per line for every state change, dialog, catch, loss, warning and
/// logged error, each with the frame it happened in ("frame", counted from 0) and that frame's game time
/// in seconds ("t", the time the script clock reads on that frame). Writes go straight to the stream and
/// are flushed line by line, so a trace is complete up to a crash. Errors may be written from any thread
/// (the log hook); everything else comes from the main thread.
class Trace {
  public:
    /// Writes to `out`, which the trace borrows; it must outlive the trace.
    explicit Trace(std::ostream& out) : out_(&out) {}
    /// Opens (truncates) `path` for the trace; null with `error` set when it cannot be written.
    static std::unique_ptr<Trace> open(const std::string& path, std::string& error);
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    /// The frame being run and its game time; events written from now on carry them.
    void setFrame(std::uint64_t frame, double gameTime);

    /// {"type":"state","state":NAME,"value":N}
    void state(const char* stateName, int value);
    /// {"type":"dialog","class":NAME,"action":"shown"|"closed"}
    void dialog(const std::string& dialogClass, bool shown);
    /// {"type":"chosen","fish":ID,"bait":ID,"loc":ID,"item":BOOL}: what the bite draw chose for the cast.
    void chosen(const GameEvents::Choice& chosen);
    /// {"type":"catch","fish":ID,"weight":G,"size":S,"silver":N,"experience":N,"stars":N,"bait":ID,
    /// "loc":ID,"item":BOOL}
    /// ("fish" is the collection item's id when "item" is true).
    void caught(const GameEvents::Catch& caught);
    /// {"type":"lost","fish":ID,"weight":G,"bait":ID,"loc":ID,"item":BOOL,"broken":WHAT} (WHAT is "" when nothing
    /// broke; the weight is the one the fish really had).
    void lost(const GameEvents::Loss& lost);
    /// {"type":"warning","text":TEXT}: a warning shown to the player.
    void warning(const std::string& text);
    /// {"type":"error","text":LINE}: a logged error line.
    void error(const std::string& line);

    /// Writes `line` as an error event when isErrorLine(line); for the engine's log hook.
    void logLine(const std::string& line);

    /// True for log lines that report something going wrong: lines holding, in any case, "error",
    /// "failed", "cannot", "could not", "not found", "not open", "is missing", "damaged", "incomplete",
    /// "does not compile", "does not link", "not usable" or "no sheet frame". Progress and diagnostic lines
    /// are not errors: "QERTY tension = ...", sign-in notes, and "WARNING : NAME not in a PACK!", which only
    /// says a picture was loaded from its own file instead of a sheet (the splash's pictures always are).
    static bool isErrorLine(std::string_view line);
    /// `text` as a JSON string literal with its quotes: quotes, backslashes and control characters are
    /// escaped, and bytes that are not valid UTF-8 become U+FFFD, so every line is valid JSON.
    static std::string quote(std::string_view text);

  private:
    // Writes one event: the common fields, then `fields` (",\"key\":value..." already escaped).
    void write(const char* type, const std::string& fields);

    std::unique_ptr<std::ostream> owned_;
    std::ostream* out_;
    std::mutex mutex_;
    std::uint64_t frame_ = 0;
    double gameTime_ = 0.0;
};

}  // namespace app
