#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace contentdb {

/// The names and descriptions of one language: a tab-separated file with one row per item,
/// "<TABLE><TAB><id><TAB><NAME>[<TAB><INFO>]". In NAME and INFO "\n" stands for a line break and "\\"
/// for a backslash. Lines starting with '#' and blank lines are ignored.
class TextTable {
  public:
    /// One text row and the line it came from.
    struct Row {
        int line = 0;
        std::string table;
        long long id = 0;
        std::string name;
        std::string info;
        bool hasInfo = false;
    };

    /// Parses a whole file; returns false and fills errors ("line: message") on malformed lines.
    static bool parse(std::string_view text, std::vector<Row>& rows, std::vector<std::string>& errors);
};

}  // namespace contentdb
