#pragma once

#include <map>
#include <string>
#include <vector>

namespace art {

/// A tab-separated table with a header row; lines starting with '#' and empty lines are skipped.
class TsvTable {
  public:
    /// Reads the file; false (and an empty table) when it cannot be opened.
    bool load(const std::string& path);
    /// Parses text already in memory.
    void parse(const std::string& text);

    size_t rows() const { return rows_.size(); }
    /// The cell of row `row` under `column`, or `fallback` when the column or the cell is missing or empty.
    std::string get(size_t row, const std::string& column, const std::string& fallback = "") const;
    /// The cell as a number, or `fallback`.
    double number(size_t row, const std::string& column, double fallback = 0) const;
    bool hasColumn(const std::string& column) const { return columns_.count(column) != 0; }

  private:
    std::map<std::string, size_t> columns_;
    std::vector<std::vector<std::string>> rows_;
};

}  // namespace art
