#pragma once

#include <string>
#include <string_view>

namespace app {

/// `text` made safe to print in a message on a terminal: control characters become "\n", "\t", "\r" or
/// "\xNN", a backslash becomes "\\", bytes that are not part of valid UTF-8 become "\xNN"; printable
/// ASCII and valid UTF-8 characters stay as they are. So a bad argument can never move the cursor,
/// change colours or clear the screen when it is echoed back.
std::string escapeForTerminal(std::string_view text);

/// escapeForTerminal(text) between double quotes (a double quote inside becomes \").
std::string quoteForTerminal(std::string_view text);

}  // namespace app
