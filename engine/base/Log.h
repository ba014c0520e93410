#pragma once

#include <functional>
#include <string>

namespace engine {

/// Writes one printf-style line to the debug log (stderr; a newline is added when the text has none) and
/// hands it, without its trailing newline, to the log hook. Safe to call from any thread.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Receives every logged line (without its trailing newline), on the thread that logged it, while the log
/// lock is held: the hook must not log itself. An empty function removes the hook.
void setLogHook(std::function<void(const std::string& line)> hook);

/// Turns the copy to stderr on or off (the hook still receives every line). On by default.
void setLogToStderr(bool enabled);

}  // namespace engine
