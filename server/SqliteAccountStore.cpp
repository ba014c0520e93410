/*
 * Keeps accounts, sign-in tokens and bonus claims in one SQLite file. Each public method takes
 * mutex_, gets a cached statement from prepare and wraps it in a Statement, which resets it when
 * the scope ends. The mutex guards the connection, the statement cache and the purge time alike,
 * so private helpers rely on the caller holding it. Writes that belong together run inside a
 * Transaction, which rolls back on any exception before its commit. A bonus claim reads the
 * account's state, lets decideBonus judge it and stores the outcome within one such transaction.
 */
#include "server/SqliteAccountStore.h"

#include <sqlite3.h>

#include <utility>

#include "server/BonusSeries.h"

namespace accounts {

namespace {

// Run at each opening, so every statement has to tolerate what already exists; editing a column
// here does not change a table already in the file. BONUS_SERIAL -1 with BONUS_CLAIM_MS 0 is the
// state of an account that has claimed nothing.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS ACCOUNT (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    EMAIL TEXT NOT NULL UNIQUE,
    PASSWORD_HASH TEXT NOT NULL,
    CREATED_MS INTEGER NOT NULL,
    BONUS_SERIAL INTEGER NOT NULL DEFAULT -1,
    BONUS_CLAIM_MS INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS TOKEN (
    TOKEN_HASH TEXT PRIMARY KEY,
    ACCOUNT_ID INTEGER NOT NULL REFERENCES ACCOUNT(ID),
    EXPIRES_MS INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS TOKEN_BY_ACCOUNT ON TOKEN(ACCOUNT_ID);
CREATE TABLE IF NOT EXISTS BONUS_CLAIM (
    ACCOUNT_ID INTEGER NOT NULL REFERENCES ACCOUNT(ID),
    SERIAL INTEGER NOT NULL,
    CLAIMED_MS INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS BONUS_CLAIM_BY_ACCOUNT ON BONUS_CLAIM(ACCOUNT_ID);
CREATE TABLE IF NOT EXISTS IDEMPOTENT_ANSWER (
    ACCOUNT_ID INTEGER NOT NULL REFERENCES ACCOUNT(ID),
    REQUEST_KEY TEXT NOT NULL,
    SERIAL INTEGER NOT NULL,
    AVAILABLE INTEGER NOT NULL,
    WAITING_MS INTEGER NOT NULL,
    CREATED_MS INTEGER NOT NULL,
    PRIMARY KEY (ACCOUNT_ID, REQUEST_KEY));
CREATE INDEX IF NOT EXISTS IDEMPOTENT_ANSWER_BY_AGE ON IDEMPOTENT_ANSWER(CREATED_MS);
)";

// Stored answers are kept this long for replays; a retry comes within minutes.
constexpr std::int64_t kIdempotentKeepMs = 7LL * 24 * 3600 * 1000;
// Least time between two purges of stored answers, measured on the nowMs the callers pass in.
constexpr std::int64_t kPurgeIntervalMs = 60'000;

// One use of a statement from the store's cache: bound, stepped, and reset for the next use on every path.
class Statement {
  public:
    Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    // Results are not checked here: sqlite3_reset only repeats the error of the last step, which
    // step has already reported. Clearing the bindings keeps one call's values from reaching the
    // next use of the cached statement.
    ~Statement() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameter indexes start at 1, while the column indexes of the readers below start at 0.
    Statement& bind(int index, std::int64_t value) {
        sqlite3_bind_int64(stmt_, index, value);
        return *this;
    }
    Statement& bind(int index, const std::string& value) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the string need not live until
        // step.
        sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        return *this;
    }
    /// True while a row is there; throws on an error. SQLITE_CONSTRAINT comes back as false with
    /// constraintFailed() set.
    bool step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) {
            return true;
        }
        if (rc == SQLITE_DONE) {
            return false;
        }
        // The low byte is the primary code, so extended codes match too: 2067 (unique constraint)
        // & 0xff is 19, SQLITE_CONSTRAINT.
        if ((rc & 0xff) == SQLITE_CONSTRAINT) {
            constraint_ = true;
            return false;
        }
        throw StoreError(std::string("sqlite step: ") + sqlite3_errmsg(db_));
    }
    bool constraintFailed() const { return constraint_; }
    // The column readers are valid only after step has returned true, and until the next step or
    // reset.
    std::int64_t integer(int column) const { return sqlite3_column_int64(stmt_, column); }
    bool isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
    std::string text(int column) const {
        // The text is fetched before its length, because sqlite3_column_bytes then counts the
        // UTF-8 form just returned. A NULL column gives a null pointer and becomes an empty
        // string.
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return data ? std::string(data, sqlite3_column_bytes(stmt_, column)) : std::string();
    }

  private:
    sqlite3* db_;
    sqlite3_stmt* stmt_;
    bool constraint_ = false;
};

// Rolls back unless committed.
class Transaction {
  public:
    // BEGIN IMMEDIATE takes the write lock before the first read, so what a transaction reads
    // cannot change before it writes. If this throws, the destructor does not run and nothing is
    // rolled back.
    explicit Transaction(sqlite3* db) : db_(db) { run("BEGIN IMMEDIATE"); }
    ~Transaction() {
        if (!done_) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    void commit() {
        run("COMMIT");
        // Set only after COMMIT succeeded; a COMMIT that throws still leads to the rollback.
        done_ = true;
    }

  private:
    void run(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            std::string message = error ? error : "unknown";
            sqlite3_free(error);
            throw StoreError(std::string("sqlite ") + sql + ": " + message);
        }
    }
    sqlite3* db_;
    bool done_ = false;
};

}  // namespace

SqliteAccountStore::SqliteAccountStore(const std::string& path) {
    // NOMUTEX turns off SQLite's own locking of the connection, which is why every method has to
    // hold mutex_.
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. It holds the message, so
        // that is copied first, and it must be closed here because the destructor does not run
        // after a throwing constructor.
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreError("cannot open " + path + ": " + message);
    }
    sqlite3_busy_timeout(db_, 10000);
    // One server process owns the file: no file lock per transaction (several processes use PostgreSQL).
    exec("PRAGMA locking_mode=EXCLUSIVE");
    exec("PRAGMA journal_mode=WAL");
    // In WAL mode this syncs at checkpoints rather than at each commit: a power cut may lose the
    // latest commits but does not corrupt the file, and a crash of the process alone loses none.
    exec("PRAGMA synchronous=NORMAL");
    // SQLite's foreign key setting belongs to the connection, not the file, so it is made at each
    // opening.
    exec("PRAGMA foreign_keys=ON");
    exec(kSchema);
}

SqliteAccountStore::~SqliteAccountStore() {
    // Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
    // ones.
    for (auto& [sql, stmt] : statements_) {
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db_);
}

// The cache is keyed by the text, so two uses of the same SQL share one sqlite3_stmt. Two
// Statement objects for the same text must therefore not be alive at once.
sqlite3_stmt* SqliteAccountStore::prepare(const char* sql) {
    auto it = statements_.find(sql);
    if (it != statements_.end()) {
        return it->second;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
        throw StoreError(std::string("sqlite prepare: ") + sqlite3_errmsg(db_));
    }
    statements_.emplace(sql, stmt);
    return stmt;
}

void SqliteAccountStore::exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown";
        sqlite3_free(error);
        throw StoreError("sqlite: " + message);
    }
}

std::optional<Account> SqliteAccountStore::findAccount(const std::string& email) {
    std::lock_guard<std::mutex> lock(mutex_);
    Statement select(db_, prepare("SELECT ID, EMAIL, PASSWORD_HASH FROM ACCOUNT WHERE EMAIL = ?"));
    select.bind(1, email);
    if (!select.step()) {
        return std::nullopt;
    }
    return Account{select.integer(0), select.text(1), select.text(2)};
}

// Returns false when the e-mail is taken. There is no lookup beforehand; the UNIQUE constraint
// decides.
bool SqliteAccountStore::createAccount(const std::string& email, const std::string& passwordHash,
                                       std::int64_t nowMs) {
    std::lock_guard<std::mutex> lock(mutex_);
    Statement insert(db_, prepare("INSERT INTO ACCOUNT (EMAIL, PASSWORD_HASH, CREATED_MS) VALUES (?, ?, ?)"));
    insert.bind(1, email).bind(2, passwordHash).bind(3, nowMs);
    insert.step();
    return !insert.constraintFailed();
}

void SqliteAccountStore::addToken(const std::string& tokenHash, std::int64_t accountId, std::int64_t nowMs,
                                  std::int64_t expiresMs) {
    std::lock_guard<std::mutex> lock(mutex_);
    Transaction transaction(db_);
    // Each new token clears out the account's expired ones. The test is the exact opposite of the
    // one in accountForToken: a token expiring at 1000 is valid at 999, and at 1000 is refused and
    // may be deleted.
    Statement purge(db_, prepare("DELETE FROM TOKEN WHERE ACCOUNT_ID = ? AND EXPIRES_MS <= ?"));
    purge.bind(1, accountId).bind(2, nowMs);
    purge.step();
    Statement insert(db_, prepare("INSERT INTO TOKEN (TOKEN_HASH, ACCOUNT_ID, EXPIRES_MS) VALUES (?, ?, ?)"));
    insert.bind(1, tokenHash).bind(2, accountId).bind(3, expiresMs);
    insert.step();
    if (insert.constraintFailed()) {
        throw StoreError("token hash collision");
    }
    transaction.commit();
}

std::optional<TokenOwner> SqliteAccountStore::accountForToken(const std::string& tokenHash,
                                                              std::int64_t nowMs) {
    std::lock_guard<std::mutex> lock(mutex_);
    Statement select(
        db_, prepare("SELECT ACCOUNT_ID, EXPIRES_MS FROM TOKEN WHERE TOKEN_HASH = ? AND EXPIRES_MS > ?"));
    select.bind(1, tokenHash).bind(2, nowMs);
    if (!select.step()) {
        return std::nullopt;
    }
    return TokenOwner{select.integer(0), select.integer(1)};
}

BonusAnswer SqliteAccountStore::claimBonus(std::int64_t accountId, std::int64_t nowMs, std::int64_t periodMs,
                                           const std::string& idempotencyKey) {
    std::lock_guard<std::mutex> lock(mutex_);
    Transaction transaction(db_);
    // The statements of claimOne are reset when it returns, before the commit, and the answer
    // leaves only after the commit has succeeded.
    const BonusAnswer answer = claimOne(accountId, nowMs, periodMs, idempotencyKey);
    transaction.commit();
    return answer;
}

BonusAnswer SqliteAccountStore::claimOne(std::int64_t accountId, std::int64_t nowMs, std::int64_t periodMs,
                                         const std::string& idempotencyKey) {
    // The left join yields one row for an existing account, with NULL in the last three columns
    // when no answer is stored under this key.
    Statement state(db_,
                    prepare("SELECT a.BONUS_SERIAL, a.BONUS_CLAIM_MS, i.SERIAL, i.AVAILABLE, i.WAITING_MS "
                            "FROM ACCOUNT a LEFT JOIN IDEMPOTENT_ANSWER i "
                            "ON i.ACCOUNT_ID = a.ID AND i.REQUEST_KEY = ? WHERE a.ID = ?"));
    state.bind(1, idempotencyKey).bind(2, accountId);
    if (!state.step()) {
        throw StoreError("no such account");
    }
    // A replay returns the stored answer and changes nothing. If a claim credited serial 0 and its
    // answer was lost, the retry with the same key gets serial 0 again instead of a second
    // decision.
    if (!idempotencyKey.empty() && !state.isNull(2)) {
        return {state.integer(2), state.integer(3) != 0, state.integer(4)};
    }
    const BonusDecision decision = decideBonus({state.integer(0), state.integer(1)}, nowMs, periodMs);
    if (decision.answer.available) {
        Statement update(db_,
                         prepare("UPDATE ACCOUNT SET BONUS_SERIAL = ?, BONUS_CLAIM_MS = ? WHERE ID = ?"));
        update.bind(1, decision.next.lastSerial).bind(2, decision.next.lastClaimMs).bind(3, accountId);
        update.step();
        // Logged in the same transaction as the account update, so countClaims agrees with the
        // bonuses credited.
        Statement log(db_,
                      prepare("INSERT INTO BONUS_CLAIM (ACCOUNT_ID, SERIAL, CLAIMED_MS) VALUES (?, ?, ?)"));
        log.bind(1, accountId).bind(2, decision.answer.serialNumber).bind(3, nowMs);
        log.step();
    }
    // Only a credited answer is kept for replays: it is the one a lost answer must not lose. A retry of an
    // answer without a bonus simply asks again.
    if (decision.answer.available && !idempotencyKey.empty()) {
        // Old answers go now and then, all at once, so a claim never scans them.
        if (nowMs - lastPurgeMs_ >= kPurgeIntervalMs) {
            // lastPurgeMs_ starts at 0, so with a present-day clock the first keyed credit after
            // opening purges as well.
            Statement purge(db_, prepare("DELETE FROM IDEMPOTENT_ANSWER WHERE CREATED_MS < ?"));
            purge.bind(1, nowMs - kIdempotentKeepMs);
            purge.step();
            lastPurgeMs_ = nowMs;
        }
        // The key cannot be a duplicate: the join above found no row for it, and the write lock
        // has been held since.
        Statement keep(db_,
                       prepare("INSERT INTO IDEMPOTENT_ANSWER (ACCOUNT_ID, REQUEST_KEY, SERIAL, AVAILABLE, "
                               "WAITING_MS, CREATED_MS) VALUES (?, ?, ?, ?, ?, ?)"));
        keep.bind(1, accountId)
            .bind(2, idempotencyKey)
            .bind(3, decision.answer.serialNumber)
            .bind(4, decision.answer.available ? 1 : 0)
            .bind(5, decision.answer.waitingMs)
            .bind(6, nowMs);
        keep.step();
    }
    return decision.answer;
}

std::int64_t SqliteAccountStore::countClaims(std::int64_t accountId) {
    std::lock_guard<std::mutex> lock(mutex_);
    Statement count(db_, prepare("SELECT COUNT(*) FROM BONUS_CLAIM WHERE ACCOUNT_ID = ?"));
    count.bind(1, accountId);
    // COUNT without GROUP BY always yields one row, 0 for an account without claims.
    count.step();
    return count.integer(0);
}

}  // namespace accounts
