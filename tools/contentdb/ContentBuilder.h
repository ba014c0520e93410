#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace contentdb {

/// Builds one SQLite database file from text sources: a schema, statement files with the rows that are
/// the same in every language, and optionally one language's names and descriptions. The output is the
/// same byte for byte whenever the inputs are (fixed page size, no journal left behind, vacuumed).
class ContentBuilder {
  public:
    /// The inputs of one database.
    struct Inputs {
        std::filesystem::path schema;             ///< CREATE TABLE statements
        std::vector<std::filesystem::path> rows;  ///< INSERT statements, run in this order
        std::filesystem::path texts;              ///< a language's text table, or empty for none
        std::filesystem::path output;             ///< the database file to write (replaced atomically)
    };

    /// Writes the database. Returns false and fills errors ("file:line: message") when a source is
    /// malformed, a statement fails, a text names an unknown row, or a named row has no text.
    static bool build(const Inputs& inputs, std::vector<std::string>& errors);
};

}  // namespace contentdb
