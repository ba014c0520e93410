/*
 * Runs SQL text on one SQLite connection and turns each failure into a log line, a flag and a
 * count. Before it runs, a statement has to find the connection open and be accepted by the hook
 * that all connections share. Results come back as a change count, a cursor already stepped onto
 * its first row, or a table copied into memory. execDML, execQuery and getTable clear the flag
 * when they start, so a later success hides an earlier failure, while the count keeps it.
 */
#include "game/data/SqlDatabase.h"

#include <sqlite3.h>

#include <cstdarg>
#include <utility>

#include "engine/base/Log.h"

namespace {

// The function-local static is built on first use, so it is ready even when called while other
// static objects are being constructed.
SqlDatabase::StatementHook& statementHook() {
    static SqlDatabase::StatementHook hook;
    return hook;
}

}  // namespace

void SqlDatabase::setStatementHook(StatementHook hook) {
    statementHook() = std::move(hook);
}

SqlDatabase::~SqlDatabase() {
    close();
}

bool SqlDatabase::open(const std::string& path) {
    close();
    sqlite3* db = nullptr;
    const int rc = sqlite3_open(path.c_str(), &db);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails; it carries the message and
        // still has to be closed.
        engine::log("%s", db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close(db);
        return false;
    }
    db_ = db;
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    return true;
}

void SqlDatabase::close() {
    if (db_ != nullptr) {
        // With close_v2 a SqlQuery may outlive this call: SQLite keeps the connection's resources
        // until the last statement is finalized.
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

bool SqlDatabase::checkOpen() {
    if (db_ != nullptr) {
        return true;
    }
    engine::log("Database not open");
    lastFailed_ = true;
    ++failures_;
    return false;
}

// A null `what` takes the connection's latest error, so call this before another SQLite call can
// replace it.
void SqlDatabase::logError(const char* what) {
    engine::log("%s", what != nullptr ? what : sqlite3_errmsg(db_));
    lastFailed_ = true;
    ++failures_;
}

bool SqlDatabase::allowedByHook(const std::string& sql) {
    const StatementHook& hook = statementHook();
    if (!hook || hook(sql)) {
        return true;
    }
    logError("Statement refused");
    return false;
}

int SqlDatabase::execDML(const std::string& sql) {
    lastFailed_ = false;
    if (!checkOpen() || !allowedByHook(sql)) {
        return 0;
    }
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        logError(error);
        sqlite3_free(error);
        return 0;
    }
    return sqlite3_changes(db_);
}

SqlQuery SqlDatabase::execQuery(const std::string& sql) {
    lastFailed_ = false;
    if (!checkOpen() || !allowedByHook(sql)) {
        return SqlQuery();
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        logError(nullptr);
        sqlite3_finalize(statement);
        return SqlQuery();
    }
    if (statement == nullptr) {
        // Only white space or a comment: a query with no rows.
        return SqlQuery();
    }
    // The first step is taken here, so errors that appear only on running, such as a lock held
    // past the time-out, fail this call.
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        logError(nullptr);
        sqlite3_finalize(statement);
        return SqlQuery();
    }
    return SqlQuery(statement, rc == SQLITE_ROW);
}

int SqlDatabase::execScalar(const std::string& sql, int fallback) {
    SqlQuery query = execQuery(sql);
    // A NULL in the first column also gives `fallback`, but without this log line.
    if (query.eof() || query.numFields() < 1) {
        engine::log("Invalid scalar query");
        return fallback;
    }
    return query.getIntField(0, fallback);
}

bool SqlDatabase::tableExists(const std::string& name, const std::string& schema) {
    if (!checkOpen()) {
        return false;
    }
    // %w doubles any double quote inside the schema identifier, while %Q makes the table name a
    // text literal: O'Neil becomes 'O''Neil'.
    const std::string sql =
        schema.empty()
            ? format("select count(*) from sqlite_master where type='table' and name=%Q;", name.c_str())
            : format("select count(*) from \"%w\".sqlite_master where type='table' and name=%Q;",
                     schema.c_str(), name.c_str());
    return execScalar(sql) > 0;
}

SqlTable SqlDatabase::getTable(const std::string& sql) {
    lastFailed_ = false;
    if (!checkOpen() || !allowedByHook(sql)) {
        return SqlTable();
    }
    char** results = nullptr;
    int rows = 0;
    int columns = 0;
    char* error = nullptr;
    if (sqlite3_get_table(db_, sql.c_str(), &results, &rows, &columns, &error) != SQLITE_OK) {
        logError(error);
        sqlite3_free(error);
        sqlite3_free_table(results);
        return SqlTable();
    }
    std::vector<std::string> names;
    std::vector<std::vector<std::optional<std::string>>> cells;
    // sqlite3_get_table reports the column names only when there is a row.
    if (rows > 0) {
        for (int c = 0; c < columns; ++c) {
            names.emplace_back(results[c] != nullptr ? results[c] : "");
        }
        for (int r = 0; r < rows; ++r) {
            std::vector<std::optional<std::string>> row;
            for (int c = 0; c < columns; ++c) {
                // The flat array begins with the column names, so data starts one row in: with 3
                // columns, row 0, column 2 is at index 5.
                const char* cell = results[(r + 1) * columns + c];
                row.push_back(cell != nullptr ? std::optional<std::string>(cell) : std::nullopt);
            }
            cells.push_back(std::move(row));
        }
    }
    sqlite3_free_table(results);
    return SqlTable(std::move(names), std::move(cells));
}

std::string SqlDatabase::format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    char* text = sqlite3_vmprintf(format, args);
    va_end(args);
    std::string result = text != nullptr ? text : "";
    sqlite3_free(text);
    return result;
}
