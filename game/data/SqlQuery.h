#pragma once

#include <string>

struct sqlite3_stmt;

/// A cursor over the rows of one query, positioned on the first row when it is made. Fields are read by
/// column name; SQL NULL reads as the given default. A query that failed is an empty cursor (eof() at
/// once). Move-only; the statement is finalized when the cursor is destroyed.
class SqlQuery {
  public:
    /// An empty cursor.
    SqlQuery() = default;
    /// Takes over a prepared statement that has been stepped once; `hasRow` tells whether that step found
    /// a row.
    SqlQuery(sqlite3_stmt* statement, bool hasRow);
    ~SqlQuery();
    SqlQuery(SqlQuery&& other) noexcept;
    SqlQuery& operator=(SqlQuery&& other) noexcept;
    SqlQuery(const SqlQuery&) = delete;
    SqlQuery& operator=(const SqlQuery&) = delete;

    /// True when there is no current row (past the last, or the query failed).
    bool eof() const { return !hasRow_; }
    /// Moves to the next row; a step error logs the SQLite message and ends the rows.
    void nextRow();
    /// Number of result columns (0 for an empty cursor).
    int numFields() const;
    /// Index of the column `name` (case-insensitive), or -1 when the result has no such column.
    int fieldIndex(const std::string& name) const;
    /// True when the result has a column `name`.
    bool hasField(const std::string& name) const { return fieldIndex(name) >= 0; }
    /// True when the column's value in the current row is SQL NULL (or there is no row).
    bool fieldIsNull(const std::string& name) const;

    /// The column's value in the current row, or `fallback` for NULL or when there is no row. An unknown
    /// column name logs "Invalid field name requested" and reads column 0.
    int getIntField(const std::string& name, int fallback = 0) const;
    double getFloatField(const std::string& name, double fallback = 0.0) const;
    std::string getStringField(const std::string& name, const std::string& fallback = "") const;
    /// The same by column index.
    int getIntField(int column, int fallback = 0) const;
    double getFloatField(int column, double fallback = 0.0) const;
    std::string getStringField(int column, const std::string& fallback = "") const;
    bool fieldIsNull(int column) const;

  private:
    int checkedIndex(const std::string& name) const;
    void finalize();

    sqlite3_stmt* statement_ = nullptr;
    bool hasRow_ = false;
};
