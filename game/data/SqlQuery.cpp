/*
 * Walks the rows of a prepared SQLite statement and reads typed values from the current one. The
 * cursor owns the statement and finalizes it exactly once, with moves passing that duty on. It is
 * built already standing on its first row, or with none, and nextRow() advances it until the row
 * flag drops. Reads by name are turned into a column index and then share the NULL and range check
 * of the reads by index.
 */
#include "game/data/SqlQuery.h"

#include <sqlite3.h>
#include <strings.h>

#include "engine/base/Log.h"

SqlQuery::SqlQuery(sqlite3_stmt* statement, bool hasRow) : statement_(statement), hasRow_(hasRow) {}

SqlQuery::~SqlQuery() {
    finalize();
}

SqlQuery::SqlQuery(SqlQuery&& other) noexcept : statement_(other.statement_), hasRow_(other.hasRow_) {
    other.statement_ = nullptr;
    other.hasRow_ = false;
}

SqlQuery& SqlQuery::operator=(SqlQuery&& other) noexcept {
    if (this != &other) {
        // The statement held so far is released before the new one is taken; the self-assignment
        // test keeps this from destroying the one being moved.
        finalize();
        statement_ = other.statement_;
        hasRow_ = other.hasRow_;
        other.statement_ = nullptr;
        other.hasRow_ = false;
    }
    return *this;
}

void SqlQuery::finalize() {
    if (statement_ != nullptr) {
        sqlite3_finalize(statement_);
        statement_ = nullptr;
    }
    hasRow_ = false;
}

void SqlQuery::nextRow() {
    if (statement_ == nullptr || !hasRow_) {
        return;
    }
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) {
        return;
    }
    // An error ends the rows just as SQLITE_DONE does, and only the log tells them apart.
    if (rc != SQLITE_DONE) {
        engine::log("%s", sqlite3_errmsg(sqlite3_db_handle(statement_)));
    }
    hasRow_ = false;
}

int SqlQuery::numFields() const {
    return statement_ != nullptr ? sqlite3_column_count(statement_) : 0;
}

int SqlQuery::fieldIndex(const std::string& name) const {
    const int count = numFields();
    for (int i = 0; i < count; ++i) {
        const char* column = sqlite3_column_name(statement_, i);
        // Case is ignored, and when two columns share a name the leftmost wins.
        if (column != nullptr && strcasecmp(column, name.c_str()) == 0) {
            return i;
        }
    }
    return -1;
}

int SqlQuery::checkedIndex(const std::string& name) const {
    const int index = fieldIndex(name);
    if (index >= 0) {
        return index;
    }
    engine::log("Invalid field name requested");
    // An unknown name falls back to column 0, so the caller gets the first column's value, and its
    // own fallback only if that is NULL or there is no row.
    return 0;
}

bool SqlQuery::fieldIsNull(int column) const {
    if (statement_ == nullptr || !hasRow_ || column < 0 || column >= numFields()) {
        return true;
    }
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

bool SqlQuery::fieldIsNull(const std::string& name) const {
    return fieldIsNull(checkedIndex(name));
}

int SqlQuery::getIntField(int column, int fallback) const {
    return fieldIsNull(column) ? fallback : sqlite3_column_int(statement_, column);
}

double SqlQuery::getFloatField(int column, double fallback) const {
    return fieldIsNull(column) ? fallback : sqlite3_column_double(statement_, column);
}

std::string SqlQuery::getStringField(int column, const std::string& fallback) const {
    if (fieldIsNull(column)) {
        return fallback;
    }
    const unsigned char* text = sqlite3_column_text(statement_, column);
    // The length is asked for after the text, because sqlite3_column_text may convert the value
    // and change its size; using it also keeps embedded zero bytes.
    const int bytes = sqlite3_column_bytes(statement_, column);
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes))
                           : fallback;
}

int SqlQuery::getIntField(const std::string& name, int fallback) const {
    return getIntField(checkedIndex(name), fallback);
}

double SqlQuery::getFloatField(const std::string& name, double fallback) const {
    return getFloatField(checkedIndex(name), fallback);
}

std::string SqlQuery::getStringField(const std::string& name, const std::string& fallback) const {
    return getStringField(checkedIndex(name), fallback);
}
