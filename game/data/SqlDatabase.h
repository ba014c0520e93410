#pragma once

#include <functional>
#include <string>

#include "game/data/SqlQuery.h"
#include "game/data/SqlTable.h"

struct sqlite3;

/// One SQLite connection. Nothing here throws: a failing call logs the SQLite message and returns no
/// rows or zero changes, and lastFailed() tells the caller that the last statement did not run.
class SqlDatabase {
  public:
    /// Milliseconds a statement waits for a lock held by another connection.
    static constexpr int kBusyTimeoutMs = 3000;

    SqlDatabase() = default;
    ~SqlDatabase();
    SqlDatabase(const SqlDatabase&) = delete;
    SqlDatabase& operator=(const SqlDatabase&) = delete;

    /// Opens (or creates) the database file at `path` and sets the busy time-out; false and a logged
    /// message on failure. A connection already open is closed first.
    bool open(const std::string& path);
    /// Closes the connection (nothing when none is open).
    void close();
    /// True while a connection is open.
    bool isOpen() const { return db_ != nullptr; }

    /// Runs one or more statements without result; returns the rows changed by the last one, 0 on error.
    int execDML(const std::string& sql);
    /// Runs a query; the cursor is on the first row, or empty when the query failed.
    SqlQuery execQuery(const std::string& sql);
    /// First column of the first row as an integer; logs "Invalid scalar query" and returns `fallback`
    /// when there is no row or column.
    int execScalar(const std::string& sql, int fallback = 0);
    /// True when the schema (main when empty, or an attached one such as "db2") has a table `name`.
    bool tableExists(const std::string& name, const std::string& schema = "");
    /// Reads a whole result into memory; empty on error.
    SqlTable getTable(const std::string& sql);

    /// True when the last execDML, execQuery, execScalar or getTable failed (not run, or a step error).
    bool lastFailed() const { return lastFailed_; }
    /// How many statements have failed on this connection since it was made; a caller compares two
    /// readings to learn whether any statement of a group failed.
    long failureCount() const { return failures_; }

    /// Called with the text of every statement of every connection before it runs; returning false makes
    /// the statement fail as a refused one ("Statement refused"). For tests that stop the game at a
    /// chosen statement; empty (every statement runs) unless a test installs one. Main thread only.
    using StatementHook = std::function<bool(const std::string& sql)>;
    static void setStatementHook(StatementHook hook);
    /// The SQLite connection, for the few callers that need SQLite itself (online backup); null when
    /// closed.
    sqlite3* handle() const { return db_; }

    /// Formats statement text with SQLite's printf: %d, %f, %s and %Q (quotes and escapes text, NULL for
    /// a null pointer). Use %Q for every text that comes from data.
    static std::string format(const char* format, ...);

  private:
    bool checkOpen();
    bool allowedByHook(const std::string& sql);
    void logError(const char* what);

    sqlite3* db_ = nullptr;
    bool lastFailed_ = false;
    long failures_ = 0;
};
