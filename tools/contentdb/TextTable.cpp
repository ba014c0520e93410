/*
 * Turns the text table of one language into rows: each line is split at its tabs, its id is
 * checked, and its escapes are resolved last. A malformed line adds an error and is left out,
 * while parsing goes on so that one run shows all bad lines. Whether a table or id exists is not
 * known here; applyTexts decides that.
 */
#include "tools/contentdb/TextTable.h"

namespace contentdb {

namespace {

// Empty fields are kept, so "FISH\t7\t" gives three fields with an empty last one. The views point
// into line and are valid only as long as its text is.
std::vector<std::string_view> splitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

// Works from left to right, so an escaped backslash is used up before the next character is looked
// at: the source characters \\n become a backslash and an n, not a line break.
bool unescape(std::string_view in, std::string& out, std::string& error) {
    out.clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '\\') {
            out.push_back(in[i]);
            continue;
        }
        if (i + 1 < in.size() && in[i + 1] == 'n') {
            out.push_back('\n');
        } else if (i + 1 < in.size() && in[i + 1] == '\\') {
            out.push_back('\\');
        } else {
            error = "unknown escape after a backslash (use \\n or \\\\)";
            return false;
        }
        ++i;
    }
    return true;
}

}  // namespace

bool TextTable::parse(std::string_view text, std::vector<Row>& rows, std::vector<std::string>& errors) {
    rows.clear();
    errors.clear();
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const auto fields = splitTabs(line);
        const std::string where = std::to_string(lineNumber) + ": ";
        if (fields.size() < 3 || fields.size() > 4) {
            errors.push_back(where + "expected TABLE, id, NAME and INFO separated by tabs");
            continue;
        }
        Row row;
        row.line = lineNumber;
        row.table = std::string(fields[0]);
        const std::string id(fields[1]);
        // Nine digits at most keep the conversion below from overflowing. Signs and blanks are
        // refused too, while leading zeros pass, so 007 is the same id as 7.
        if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos || id.size() > 9) {
            errors.push_back(where + "the id '" + id + "' is not a number");
            continue;
        }
        row.id = std::stoll(id);
        std::string error;
        if (!unescape(fields[2], row.name, error) ||
            (fields.size() == 4 && !unescape(fields[3], row.info, error))) {
            errors.push_back(where + error);
            continue;
        }
        // Set by the number of fields, not by their content: a fourth field that is empty still
        // counts as INFO. checkTexts reports such an empty description later.
        row.hasInfo = fields.size() == 4;
        rows.push_back(std::move(row));
    }
    return errors.empty();
}

}  // namespace contentdb
