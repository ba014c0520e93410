/*
 * Keeps achievements, leaderboard scores and requests in one SQLite database through a single
 * connection, db_. The constructor opens the file and creates the tables; if either fails, db_
 * stays null and later calls write nothing and list nothing. The writers hand their SQL to run(),
 * which binds the values and steps the statement once. The list methods step a Statement of their
 * own row by row, and the page methods only format what the lists return.
 */
#include "host/desktop/LocalGameServices.h"

#include <filesystem>

#include "engine/base/Log.h"

namespace host::desktop {

namespace {

// Runs at each start, so every table is created only when absent. A table that already exists
// keeps its columns, so editing a column here does not change databases made earlier. The primary
// keys of ACHIEVEMENT and LEADERBOARD are what the ON CONFLICT clauses of the writers depend on.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS ACHIEVEMENT (ID_ACHIEVEMENT INTEGER PRIMARY KEY, STEPS INTEGER NOT NULL "
    "DEFAULT 0, "
    "UNLOCKED INTEGER NOT NULL DEFAULT 0, UPDATED TEXT DEFAULT CURRENT_TIMESTAMP);"
    "CREATE TABLE IF NOT EXISTS LEADERBOARD (ID_LEADERBOARD INTEGER PRIMARY KEY, BEST_SCORE INTEGER NOT "
    "NULL, "
    "LAST_SCORE INTEGER NOT NULL, SUBMISSIONS INTEGER NOT NULL DEFAULT 1, UPDATED TEXT DEFAULT "
    "CURRENT_TIMESTAMP);"
    "CREATE TABLE IF NOT EXISTS REQUEST (ID_REQUEST INTEGER PRIMARY KEY AUTOINCREMENT, KIND TEXT NOT NULL, "
    "ID_TABLE INTEGER NOT NULL, ID_ITEM INTEGER NOT NULL, MESSAGE TEXT, CREATED TEXT DEFAULT "
    "CURRENT_TIMESTAMP);";

// Owns one prepared statement for the length of a scope. The handle stays null when the database
// is closed or the SQL does not compile, so users test it before they bind or step. Copying is
// deleted because two owners would finalize the same handle twice.
struct Statement {
    Statement(sqlite3* db, const char* sql) {
        if (db != nullptr && sqlite3_prepare_v2(db, sql, -1, &handle, nullptr) != SQLITE_OK) {
            engine::log("LocalGameServices: %s", sqlite3_errmsg(db));
            handle = nullptr;
        }
    }
    // Finalizing null does nothing, so a failed prepare needs no special case. Statements must be
    // gone before the connection closes, since sqlite3_close refuses while one is left.
    ~Statement() { sqlite3_finalize(handle); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* handle = nullptr;
};

}  // namespace

LocalGameServices::LocalGameServices(const std::string& path) {
    std::error_code error;
    const auto folder = std::filesystem::path(path).parent_path();
    // A bare file name has no parent, and there is no folder to make then. A failure to create the
    // folder is not reported here, because opening the file in a missing folder fails and is
    // logged.
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, error);
    }
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails; it carries the error
        // text, so it is read first and closed afterwards.
        engine::log("LocalGameServices: cannot open %s: %s", path.c_str(), sqlite3_errmsg(db_));
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    // When another connection holds the lock, a statement retries for up to 1000 ms before it
    // gives up with SQLITE_BUSY.
    sqlite3_busy_timeout(db_, 1000);
    char* message = nullptr;
    // One call runs all the statements in the schema string. The message is allocated by SQLite
    // and has to go back through sqlite3_free.
    if (sqlite3_exec(db_, kSchema, nullptr, nullptr, &message) != SQLITE_OK) {
        engine::log("LocalGameServices: %s is not usable: %s", path.c_str(), message ? message : "");
        sqlite3_free(message);
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

LocalGameServices::~LocalGameServices() {
    sqlite3_close(db_);
}

// Binds the texts first (?1, ?2, ...), then the numbers, and runs the statement once.
bool LocalGameServices::run(const char* sql, const std::vector<std::string>& texts,
                            const std::vector<int>& numbers) const {
    Statement statement(db_, sql);
    if (statement.handle == nullptr) {
        return false;
    }
    // SQLite counts parameters from 1, and the same counter runs on from the texts into the
    // numbers. For addRequest that gives kind ?1, message ?2, table ?3 and item ?4.
    int index = 1;
    for (const std::string& text : texts) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the binding does not depend on how
        // long the string lives.
        sqlite3_bind_text(statement.handle, index++, text.c_str(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    }
    for (int number : numbers) {
        sqlite3_bind_int(statement.handle, index++, number);
    }
    // The statements passed here return no rows, so SQLITE_DONE is the one result that means
    // success.
    if (sqlite3_step(statement.handle) != SQLITE_DONE) {
        engine::log("LocalGameServices: %s", sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

// A new row starts with the default 0 steps; an existing one keeps its steps and only has its flag
// and time changed. Unlocking twice is harmless.
void LocalGameServices::unlockAchievement(int achievement) {
    run("INSERT INTO ACHIEVEMENT (ID_ACHIEVEMENT, UNLOCKED) VALUES (?1, 1) ON CONFLICT(ID_ACHIEVEMENT) DO "
        "UPDATE "
        "SET UNLOCKED = 1, UPDATED = CURRENT_TIMESTAMP;",
        {}, {achievement});
}

// The name excluded stands for the row that could not be inserted, so a stored 3 and a call with 2
// give 5. UNLOCKED is not touched: no number of steps unlocks an achievement here.
void LocalGameServices::incrementAchievement(int achievement, int steps) {
    run("INSERT INTO ACHIEVEMENT (ID_ACHIEVEMENT, STEPS) VALUES (?1, ?2) ON CONFLICT(ID_ACHIEVEMENT) DO "
        "UPDATE "
        "SET STEPS = STEPS + excluded.STEPS, UPDATED = CURRENT_TIMESTAMP;",
        {}, {achievement, steps});
}

// The score is bound once and used for both columns. Sending 500 and then 300 leaves best 500,
// last 300 and 2 submissions; the first submission is counted by the column's default of 1.
void LocalGameServices::submitScore(int leaderboard, int score) {
    run("INSERT INTO LEADERBOARD (ID_LEADERBOARD, BEST_SCORE, LAST_SCORE) VALUES (?1, ?2, ?2) "
        "ON CONFLICT(ID_LEADERBOARD) DO UPDATE SET BEST_SCORE = MAX(BEST_SCORE, excluded.BEST_SCORE), "
        "LAST_SCORE = excluded.LAST_SCORE, SUBMISSIONS = SUBMISSIONS + 1, UPDATED = CURRENT_TIMESTAMP;",
        {}, {leaderboard, score});
}

// The columns are listed in the order run() binds, texts before numbers, not in the order of the
// parameters. There is no conflict clause, so the same request sent twice makes two rows.
void LocalGameServices::addRequest(const std::string& kind, int table, int item, const std::string& message) {
    run("INSERT INTO REQUEST (KIND, MESSAGE, ID_TABLE, ID_ITEM) VALUES (?1, ?2, ?3, ?4);", {kind, message},
        {table, item});
}

std::vector<LocalGameServices::Achievement> LocalGameServices::listAchievements() const {
    std::vector<Achievement> list;
    Statement statement(db_,
                        "SELECT ID_ACHIEVEMENT, STEPS, UNLOCKED FROM ACHIEVEMENT ORDER BY ID_ACHIEVEMENT;");
    while (statement.handle != nullptr && sqlite3_step(statement.handle) == SQLITE_ROW) {
        list.push_back({sqlite3_column_int(statement.handle, 0), sqlite3_column_int(statement.handle, 1),
                        sqlite3_column_int(statement.handle, 2) != 0});
    }
    return list;
}

std::vector<LocalGameServices::Score> LocalGameServices::listScores(int leaderboard) const {
    std::vector<Score> list;
    // Any negative number makes the first condition true and keeps all boards. With 7, only the
    // row whose key is 7 is left, so the list has one entry at most.
    Statement statement(db_,
                        "SELECT ID_LEADERBOARD, BEST_SCORE, LAST_SCORE, SUBMISSIONS FROM LEADERBOARD "
                        "WHERE ?1 < 0 OR ID_LEADERBOARD = ?1 ORDER BY ID_LEADERBOARD;");
    if (statement.handle != nullptr) {
        sqlite3_bind_int(statement.handle, 1, leaderboard);
    }
    while (statement.handle != nullptr && sqlite3_step(statement.handle) == SQLITE_ROW) {
        list.push_back({sqlite3_column_int(statement.handle, 0), sqlite3_column_int(statement.handle, 1),
                        sqlite3_column_int(statement.handle, 2), sqlite3_column_int(statement.handle, 3)});
    }
    return list;
}

std::vector<LocalGameServices::Request> LocalGameServices::listRequests() const {
    std::vector<Request> list;
    Statement statement(db_, "SELECT KIND, ID_TABLE, ID_ITEM, MESSAGE FROM REQUEST ORDER BY ID_REQUEST;");
    while (statement.handle != nullptr && sqlite3_step(statement.handle) == SQLITE_ROW) {
        // The MESSAGE column may be NULL, for which SQLite returns a null pointer, and a
        // std::string must not be built from one. The pointers last only until the next step, so
        // the texts are copied into the Request at once.
        const auto* kind = reinterpret_cast<const char*>(sqlite3_column_text(statement.handle, 0));
        const auto* message = reinterpret_cast<const char*>(sqlite3_column_text(statement.handle, 3));
        list.push_back({kind ? kind : "", sqlite3_column_int(statement.handle, 1),
                        sqlite3_column_int(statement.handle, 2), message ? message : ""});
    }
    return list;
}

// A closed or empty database gives the heading alone. An entry reads like "#3  unlocked  steps 5".
std::string LocalGameServices::achievementsPage() const {
    std::string page = "Achievements\n";
    for (const Achievement& a : listAchievements()) {
        page += "  #" + std::to_string(a.id) + std::string(a.unlocked ? "  unlocked" : "  locked") +
                "  steps " + std::to_string(a.steps) + "\n";
    }
    return page;
}

std::string LocalGameServices::scoresPage(int leaderboard) const {
    std::string page =
        leaderboard < 0 ? "Leaderboards\n" : "Leaderboard #" + std::to_string(leaderboard) + "\n";
    for (const Score& s : listScores(leaderboard)) {
        page += "  #" + std::to_string(s.leaderboard) + "  best " + std::to_string(s.best) + "  last " +
                std::to_string(s.last) + "  (" + std::to_string(s.submissions) + " sent)\n";
    }
    return page;
}

std::string LocalGameServices::requestsPage() const {
    std::string page = "Gifts and wishes\n";
    for (const Request& r : listRequests()) {
        page += "  " + r.kind + "  table " + std::to_string(r.table) + "  item " + std::to_string(r.item) +
                "  " + r.message + "\n";
    }
    return page;
}

}  // namespace host::desktop
