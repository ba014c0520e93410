#pragma once

#include <optional>
#include <string>
#include <vector>

/// A whole query result read into memory: column names and the rows as text (NULL kept as no value).
/// The column names are known only when the result has at least one row.
class SqlTable {
  public:
    /// An empty result.
    SqlTable() = default;
    /// Builds a result from its column names and rows.
    SqlTable(std::vector<std::string> names, std::vector<std::vector<std::optional<std::string>>> rows);

    /// Number of columns (0 when the query returned no row).
    int numFields() const { return static_cast<int>(names_.size()); }
    /// Number of rows.
    int numRows() const { return static_cast<int>(rows_.size()); }
    /// Name of column `column`, empty when out of range.
    std::string fieldName(int column) const;
    /// The text of a cell, `fallback` for NULL or out of range.
    std::string getStringField(int row, int column, const std::string& fallback = "") const;
    /// The integer of a cell (leading digits), `fallback` for NULL or out of range.
    int getIntField(int row, int column, int fallback = 0) const;

  private:
    std::vector<std::string> names_;
    std::vector<std::vector<std::optional<std::string>>> rows_;
};
