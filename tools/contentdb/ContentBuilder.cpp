/*
 * Builds a SQLite database in a temporary file next to the output and renames it over the output
 * only when everything succeeded, so a failed build leaves an existing database untouched. Schema,
 * row files and texts are applied in that order inside one transaction, because the texts are
 * UPDATEs and need their rows to be there already. A final check then looks for rows without a
 * name or description. All steps append to one shared error list, and an empty list is what lets
 * the transaction commit.
 */
#include "tools/contentdb/ContentBuilder.h"

#include <sqlite3.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "tools/contentdb/TextTable.h"

namespace contentdb {

namespace {

// The tables whose rows carry per-language texts, their key column and whether they have INFO.
struct TextColumns {
    const char* table;
    const char* key;
    // Decides three things together: whether a text row must bring four fields, whether the UPDATE
    // sets INFO, and whether an empty INFO is reported. A table marked true must therefore have an
    // INFO column.
    bool hasInfo;
};
// A table listed here needs a NAME column and the given key column once it exists in the schema.
// Tables that a schema leaves out are skipped by checkTexts, so one list serves schemas with
// different tables.
constexpr TextColumns kTextTables[] = {
    {"FISH", "ID_FISH", true},
    {"ROD", "ID_ROD", true},
    {"REEL", "ID_REEL", true},
    {"LINE", "ID_LINE", true},
    {"HOOK", "ID_HOOK", true},
    {"FLOAT", "ID_FLOAT", true},
    {"BAIT", "ID_BAIT", true},
    {"LURE", "ID_LURE", true},
    {"BOAT", "ID_BOAT", true},
    {"ECHO", "ID_ECHO", true},
    {"LOCATION", "ID_LOC", true},
    {"BOOK", "ID_BOOK", true},
    {"QUEST", "ID_QUEST", true},
    {"COLLECTION", "ID_COLLECTION", false},
    {"COLLECTION_ITEM", "ID_ITEM", true},
};

// The match is exact and case-sensitive, so "fish" does not find FISH. The result points into the
// constant list and never needs freeing; null means the table takes no texts.
const TextColumns* findTextTable(const std::string& name) {
    for (const auto& t : kTextTables) {
        if (name == t.table) {
            return &t;
        }
    }
    return nullptr;
}

// Statements must be finalized before this runs, since sqlite3_close refuses to close a connection
// that still has some. The helpers below keep to that by holding each Stmt in a scope inside the
// life of the Db.
struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;

struct StmtFinalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// Binary mode keeps every byte as stored, so offsets into the text match the file and carriage
// returns reach the parsers. On failure text is left unchanged.
bool readFile(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

int lineAt(const std::string& text, std::size_t offset) {
    int line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        line += text[i] == '\n' ? 1 : 0;
    }
    return line;
}

// Where the statement that follows offset really begins: past blanks and "--" comment lines.
std::size_t statementStart(const std::string& text, std::size_t offset) {
    std::size_t i = offset;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n') {
            ++i;
        } else if (text.compare(i, 2, "--") == 0) {
            const std::size_t end = text.find('\n', i);
            i = end == std::string::npos ? text.size() : end + 1;
        } else {
            break;
        }
    }
    return i;
}

// Accepts several statements in one string and stops at the first that fails. SQLite allocates the
// message, so it is copied into errors before being freed.
bool exec(sqlite3* db, const char* sql, std::vector<std::string>& errors) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        errors.push_back(std::string(sql) + ": " + (message ? message : "failed"));
        sqlite3_free(message);
        return false;
    }
    return true;
}

// Runs every statement of a file one by one, so a failure can name its line.
bool runFile(sqlite3* db, const std::filesystem::path& path, std::vector<std::string>& errors) {
    std::string text;
    if (!readFile(path, text)) {
        errors.push_back(path.string() + ": cannot be read");
        return false;
    }
    const char* begin = text.c_str();
    const char* tail = begin;
    // Each prepare compiles one statement and sets next just behind it, so the loop walks through
    // the text until the terminating NUL. Statements run as they are met, because a later one may
    // need a table that an earlier one creates.
    while (*tail != '\0') {
        sqlite3_stmt* raw = nullptr;
        const char* next = nullptr;
        const std::size_t offset = static_cast<std::size_t>(tail - begin);
        if (sqlite3_prepare_v2(db, tail, -1, &raw, &next) != SQLITE_OK) {
            errors.push_back(path.string() + ":" + std::to_string(lineAt(text, offset)) + ": " +
                             sqlite3_errmsg(db));
            return false;
        }
        // Owning the statement at once means that each way out of this round, the continue and the
        // error return included, finalizes it.
        Stmt statement(raw);
        tail = next;
        if (!statement) {
            continue;  // only whitespace or comments were left
        }
        const std::size_t start = statementStart(text, offset);
        // Only SQLITE_DONE counts as success, so a statement that returns a row, such as a SELECT,
        // stops the build. The files also run inside the transaction opened by build, so they must
        // not hold a BEGIN or COMMIT of their own.
        if (sqlite3_step(statement.get()) != SQLITE_DONE) {
            errors.push_back(path.string() + ":" + std::to_string(lineAt(text, start)) + ": " +
                             sqlite3_errmsg(db));
            return false;
        }
    }
    return true;
}

bool tableExists(sqlite3* db, const char* table) {
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?", -1, &raw,
                       nullptr);
    Stmt statement(raw);
    // SQLITE_STATIC lets SQLite use the caller's string without copying it, which holds because
    // table outlives the statement.
    sqlite3_bind_text(statement.get(), 1, table, -1, SQLITE_STATIC);
    return sqlite3_step(statement.get()) == SQLITE_ROW && sqlite3_column_int(statement.get(), 0) > 0;
}

// A text table that does not parse is rejected before any row is updated. After that, a problem in
// one row only skips that row, so a single run reports all bad rows; the caller drops the whole
// database if there was even one.
bool applyTexts(sqlite3* db, const std::filesystem::path& path, std::vector<std::string>& errors) {
    std::string text;
    if (!readFile(path, text)) {
        errors.push_back(path.string() + ": cannot be read");
        return false;
    }
    std::vector<TextTable::Row> rows;
    std::vector<std::string> parseErrors;
    if (!TextTable::parse(text, rows, parseErrors)) {
        for (const auto& e : parseErrors) {
            errors.push_back(path.string() + ":" + e);
        }
        return false;
    }
    // Maps table and id to the line that first gave the text. The table is part of the key because
    // ids may repeat between tables: FISH 1 and ROD 1 are different items.
    std::map<std::pair<std::string, long long>, int> seen;
    for (const auto& row : rows) {
        const std::string where = path.string() + ":" + std::to_string(row.line) + ": ";
        const TextColumns* columns = findTextTable(row.table);
        if (columns == nullptr) {
            errors.push_back(where + "table " + row.table + " has no texts");
            continue;
        }
        if (columns->hasInfo != row.hasInfo) {
            errors.push_back(where + row.table +
                             (columns->hasInfo ? " needs NAME and INFO" : " has NAME only"));
            continue;
        }
        const auto key = std::make_pair(row.table, row.id);
        if (auto found = seen.find(key); found != seen.end()) {
            errors.push_back(where + row.table + " " + std::to_string(row.id) +
                             " already has its text on line " + std::to_string(found->second));
            continue;
        }
        // Recorded before the UPDATE runs, so a second row for the same item is reported as a
        // duplicate even when the first one failed.
        seen[key] = row.line;
        // Table and column names come from the fixed list above; only the values are bound.
        const std::string sql = std::string("UPDATE ") + columns->table + " SET NAME = ?" +
                                (columns->hasInfo ? ", INFO = ?" : "") + " WHERE " + columns->key + " = ?";
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
            errors.push_back(where + sqlite3_errmsg(db));
            continue;
        }
        Stmt statement(raw);
        // The parameters are numbered from 1 in the order they appear in the statement. The id is
        // therefore the third with INFO (NAME 1, INFO 2, id 3) and the second without it.
        int index = 1;
        sqlite3_bind_text(statement.get(), index++, row.name.c_str(), -1, SQLITE_TRANSIENT);
        if (columns->hasInfo) {
            sqlite3_bind_text(statement.get(), index++, row.info.c_str(), -1, SQLITE_TRANSIENT);
        }
        sqlite3_bind_int64(statement.get(), index, row.id);
        if (sqlite3_step(statement.get()) != SQLITE_DONE) {
            errors.push_back(where + sqlite3_errmsg(db));
        } else if (sqlite3_changes(db) != 1) {
            errors.push_back(where + row.table + " has no row " + std::to_string(row.id));
        }
    }
    return errors.empty();
}

// Every row of a table with texts must have a name (and a description where the table has one).
void checkTexts(sqlite3* db, const std::string& source, std::vector<std::string>& errors) {
    // Runs with or without a text table; without one, the names must already have come from the
    // row files. Sorting by key keeps the order of the messages stable between runs.
    for (const auto& columns : kTextTables) {
        if (!tableExists(db, columns.table)) {
            continue;
        }
        const std::string sql = std::string("SELECT ") + columns.key + " FROM " + columns.table +
                                " WHERE NAME IS NULL OR NAME = ''" +
                                (columns.hasInfo ? " OR INFO IS NULL OR INFO = ''" : "") + " ORDER BY " +
                                columns.key;
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
            errors.push_back(std::string(columns.table) + ": " + sqlite3_errmsg(db));
            continue;
        }
        Stmt statement(raw);
        while (sqlite3_step(statement.get()) == SQLITE_ROW) {
            errors.push_back(source + ": " + columns.table + " " +
                             std::to_string(sqlite3_column_int64(statement.get(), 0)) + " has no text");
        }
    }
}

}  // namespace

bool ContentBuilder::build(const Inputs& inputs, std::vector<std::string>& errors) {
    errors.clear();
    std::error_code ec;
    if (inputs.output.has_parent_path()) {
        std::filesystem::create_directories(inputs.output.parent_path(), ec);
    }
    const std::filesystem::path temporary = inputs.output.string() + ".tmp";
    // A file left by an interrupted run would be opened as an existing database, and its old
    // tables would clash with the schema's CREATE TABLE statements.
    std::filesystem::remove(temporary, ec);
    bool ok = true;
    {
        sqlite3* raw = nullptr;
        if (sqlite3_open(temporary.string().c_str(), &raw) != SQLITE_OK) {
            errors.push_back(temporary.string() + ": " + (raw ? sqlite3_errmsg(raw) : "cannot be created"));
            // SQLite can hand back a connection even when opening fails. The Db owner does not
            // exist yet, so it is closed by hand, after its message has been read.
            sqlite3_close(raw);
            return false;
        }
        Db db(raw);
        // The page size and encoding only take effect while the database is still empty, so they
        // are set before the schema runs. They also have to stand before BEGIN, because the
        // journal mode cannot change inside a transaction.
        ok = exec(db.get(),
                  "PRAGMA page_size = 4096; PRAGMA journal_mode = DELETE; PRAGMA encoding = 'UTF-8';",
                  errors) &&
             exec(db.get(), "BEGIN", errors) && runFile(db.get(), inputs.schema, errors);
        for (const auto& rows : inputs.rows) {
            // Once ok is false the && skips the remaining files, so the errors name the first
            // failure and not what follows from it.
            ok = ok && runFile(db.get(), rows, errors);
        }
        if (ok && !inputs.texts.empty()) {
            ok = applyTexts(db.get(), inputs.texts, errors);
        }
        if (ok) {
            checkTexts(db.get(), inputs.texts.empty() ? inputs.output.string() : inputs.texts.string(),
                       errors);
            // checkTexts returns nothing, so its findings are read from the list. This works
            // because errors was cleared at the start and is still empty whenever ok is true here.
            ok = errors.empty();
        }
        // VACUUM cannot run inside a transaction, so it has to come after COMMIT.
        ok = ok && exec(db.get(), "COMMIT", errors) && exec(db.get(), "VACUUM", errors);
    }
    // The block above has ended, so the connection is closed by now. Some platforms refuse to
    // remove or rename a file that is still open.
    if (!ok) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    std::filesystem::rename(temporary, inputs.output, ec);
    if (ec) {
        errors.push_back(inputs.output.string() + ": " + ec.message());
        return false;
    }
    return true;
}

}  // namespace contentdb
