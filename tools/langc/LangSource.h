#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace langc {

/// The numbered text source of one language: one string per line, "<number><TAB><text>", numbers 0..237
/// each exactly once and 238..399 at most once (absent ones are empty), in any order. A line holding only the number is an empty string. In the text, "\n"
/// stands for a line break, "\t" for a tab, "\s" for a space (so a leading or trailing space stays visible)
/// and "\\" for a backslash. Lines starting with '#' and blank
/// lines are ignored. The file is UTF-8 with characters up to U+FFFF only.
class LangSource {
  public:
    /// One problem, with the 1-based line it was found on (0 when it concerns no single line).
    struct Error {
        int line = 0;
        std::string message;
    };

    /// Parses a whole source. On success strings holds kStringCount entries and errors is empty; otherwise
    /// errors lists every problem found and the function returns false.
    static bool parse(std::string_view source, std::vector<std::u32string>& strings,
                      std::vector<Error>& errors);
};

}  // namespace langc
