/*
 * Keeps accounts, token hashes, bonus claims and replayable answers in PostgreSQL over a fixed
 * pool of connections. Each store operation borrows a connection through a Lease, which waits
 * while none is idle and hands it back on every way out. Statements go through run or runPrepared,
 * which turn a failure into StoreError; multi-statement changes sit in a Transaction declared
 * after the lease, so a rollback happens before another thread can get the connection. claimBonus
 * reads without a lock first and opens a transaction only when a bonus looks due. Threads share
 * the idle list, guarded by mutex_, and the atomic purge time.
 */
#include "server/PostgresAccountStore.h"

#include <libpq-fe.h>

#include <memory>

#include "server/BonusSeries.h"

namespace accounts {

namespace {

// IF NOT EXISTS lets every start run this, but it leaves a table that already exists as it is, so
// a changed column here does not reach an existing database. BONUS_SERIAL starts at -1 because
// decideBonus takes a negative serial as "nothing credited yet".
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS ACCOUNT (
    ID BIGSERIAL PRIMARY KEY,
    EMAIL TEXT NOT NULL UNIQUE,
    PASSWORD_HASH TEXT NOT NULL,
    CREATED_MS BIGINT NOT NULL,
    BONUS_SERIAL BIGINT NOT NULL DEFAULT -1,
    BONUS_CLAIM_MS BIGINT NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS TOKEN (
    TOKEN_HASH TEXT PRIMARY KEY,
    ACCOUNT_ID BIGINT NOT NULL REFERENCES ACCOUNT(ID),
    EXPIRES_MS BIGINT NOT NULL);
CREATE INDEX IF NOT EXISTS TOKEN_BY_ACCOUNT ON TOKEN(ACCOUNT_ID);
CREATE TABLE IF NOT EXISTS BONUS_CLAIM (
    ACCOUNT_ID BIGINT NOT NULL REFERENCES ACCOUNT(ID),
    SERIAL BIGINT NOT NULL,
    CLAIMED_MS BIGINT NOT NULL);
CREATE INDEX IF NOT EXISTS BONUS_CLAIM_BY_ACCOUNT ON BONUS_CLAIM(ACCOUNT_ID);
CREATE TABLE IF NOT EXISTS IDEMPOTENT_ANSWER (
    ACCOUNT_ID BIGINT NOT NULL REFERENCES ACCOUNT(ID),
    REQUEST_KEY TEXT NOT NULL,
    SERIAL BIGINT NOT NULL,
    AVAILABLE BOOLEAN NOT NULL,
    WAITING_MS BIGINT NOT NULL,
    CREATED_MS BIGINT NOT NULL,
    PRIMARY KEY (ACCOUNT_ID, REQUEST_KEY));
CREATE INDEX IF NOT EXISTS IDEMPOTENT_ANSWER_BY_AGE ON IDEMPOTENT_ANSWER(CREATED_MS);
)";

// After this age a stored answer may be purged, and a retry under its key is then decided like a
// new request.
constexpr std::int64_t kIdempotentKeepMs = 7LL * 24 * 3600 * 1000;
// Least time between two purges started by one store object; another process keeps its own count.
constexpr std::int64_t kPurgeIntervalMs = 60'000;
// Serialises schema creation of several processes starting at once.
constexpr const char* kSchemaLock = "SELECT pg_advisory_xact_lock(7231)";

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// Runs one statement with text parameters; throws unless its status is one of the expected ones.
// A unique violation comes back as a null result when `uniqueOk`.
Result run(PGconn* db, const char* sql, std::initializer_list<std::string> params, bool uniqueOk = false) {
    // The pointers borrow from the strings in `params`, which live until the caller's full
    // expression ends, so they stay valid through the call.
    std::vector<const char*> values;
    for (const std::string& p : params) {
        values.push_back(p.c_str());
    }
    // Null parameter types let PostgreSQL infer each type from its place in the statement, so
    // numbers can travel as text. The final 0 asks for text results, which integer() relies on.
    Result result(
        PQexecParams(db, sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0),
        &PQclear);
    // libpq reports a null result, as after a lost connection, as a fatal error, so that case also
    // reaches the throw below.
    const ExecStatusType status = PQresultStatus(result.get());
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        return result;
    }
    const char* state = PQresultErrorField(result.get(), PG_DIAG_SQLSTATE);
    // 23505 is PostgreSQL's SQLSTATE for a unique violation. The code is compared rather than the
    // message, whose wording depends on the server's language.
    if (uniqueOk && state != nullptr && std::string(state) == "23505") {
        return Result(nullptr, &PQclear);
    }
    throw StoreError(std::string("postgresql: ") + PQerrorMessage(db));
}

// The bonus request's one query, prepared once on every connection (planning it each time costs more
// than running it).
constexpr const char* kStateStatement = "bonus_state";
// The LEFT JOIN keeps the account's row when no answer is stored under the key; columns 2 to 4 are
// then null. No row at all therefore means no such account. claimBonus reads its locking query by
// the same column numbers, so both column lists must change together.
constexpr const char* kStateSql =
    "SELECT a.BONUS_SERIAL, a.BONUS_CLAIM_MS, i.SERIAL, i.AVAILABLE, i.WAITING_MS "
    "FROM ACCOUNT a LEFT JOIN IDEMPOTENT_ANSWER i ON i.ACCOUNT_ID = a.ID AND i.REQUEST_KEY = $2 "
    "WHERE a.ID = $1";

// The server checks the statement against the tables here, so they must exist already. Failure is
// returned, not thrown, and leaves the message on the connection for the caller.
bool prepareStatements(PGconn* db) {
    Result prepared(PQprepare(db, kStateStatement, kStateSql, 2, nullptr), &PQclear);
    return PQresultStatus(prepared.get()) == PGRES_COMMAND_OK;
}

// Like run, but for a statement already prepared on this very connection. Only a result with rows
// counts as success, so it suits queries and not plain updates.
Result runPrepared(PGconn* db, const char* name, std::initializer_list<std::string> params) {
    std::vector<const char*> values;
    for (const std::string& p : params) {
        values.push_back(p.c_str());
    }
    Result result(
        PQexecPrepared(db, name, static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0),
        &PQclear);
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
        throw StoreError(std::string("postgresql: ") + PQerrorMessage(db));
    }
    return result;
}

// libpq gives a null column as an empty string, on which stoll throws, so test nullable columns
// with PQgetisnull first.
std::int64_t integer(const Result& r, int row, int column) {
    return std::stoll(PQgetvalue(r.get(), row, column));
}

// Rolls back unless committed.
class Transaction {
  public:
    explicit Transaction(PGconn* db) : db_(db) { run(db_, "BEGIN", {}); }
    ~Transaction() {
        // Still false when a statement or the COMMIT itself threw, or when the caller returned
        // early. The result of ROLLBACK is dropped, since a destructor must not throw.
        if (!done_) {
            PQclear(PQexec(db_, "ROLLBACK"));
        }
    }
    void commit() {
        run(db_, "COMMIT", {});
        done_ = true;
    }

  private:
    PGconn* db_;
    bool done_ = false;
};

}  // namespace

// Holds one pooled connection for the length of a scope. Taking a second lease while holding one
// can block forever when the pool has a single connection.
class PostgresAccountStore::Lease {
  public:
    explicit Lease(PostgresAccountStore& store) : store_(store), db_(store.acquire()) {}
    ~Lease() { store_.release(db_); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    PGconn* get() const { return db_; }

  private:
    PostgresAccountStore& store_;
    PGconn* db_;
};

PostgresAccountStore::PostgresAccountStore(const std::string& connection, int poolSize)
    : connection_(connection) {
    // At least one connection is opened, because with an empty pool acquire would wait forever.
    for (int i = 0; i < std::max(poolSize, 1); ++i) {
        PGconn* db = PQconnectdb(connection.c_str());
        if (PQstatus(db) != CONNECTION_OK) {
            std::string message = PQerrorMessage(db);
            PQfinish(db);
            // The destructor does not run for an object whose constructor throws, so the
            // connections opened so far are closed by hand.
            for (PGconn* open : all_) {
                PQfinish(open);
            }
            throw StoreError("cannot connect to PostgreSQL: " + message);
        }
        // all_ owns the connections and stays unchanged after construction; idle_ lists those that
        // are not lent out.
        all_.push_back(db);
        idle_.push_back(db);
    }
    PGconn* db = all_.front();
    Transaction transaction(db);
    // The advisory lock belongs to the transaction and is freed by its commit, so a second process
    // waits here until the tables are there.
    run(db, kSchemaLock, {});
    // PQexec is needed because the schema holds several statements, while PQexecParams accepts
    // only one per call.
    Result created(PQexec(db, kSchema), &PQclear);
    if (PQresultStatus(created.get()) != PGRES_COMMAND_OK) {
        throw StoreError(std::string("postgresql schema: ") + PQerrorMessage(db));
    }
    transaction.commit();
    // Prepared statements belong to one session, so each connection needs its own, and only after
    // the tables are committed.
    for (PGconn* open : all_) {
        if (!prepareStatements(open)) {
            throw StoreError(std::string("postgresql prepare: ") + PQerrorMessage(open));
        }
    }
}

PostgresAccountStore::~PostgresAccountStore() {
    for (PGconn* db : all_) {
        PQfinish(db);
    }
}

// Blocks without a time limit until a connection is idle. The lock is given up before the status
// check, so a slow reconnect does not hold up other threads.
PGconn* PostgresAccountStore::acquire() {
    std::unique_lock<std::mutex> lock(mutex_);
    available_.wait(lock, [this] { return !idle_.empty(); });
    PGconn* db = idle_.back();
    idle_.pop_back();
    lock.unlock();
    // A connection the database dropped (restart, idle time-out) is opened again before use.
    if (PQstatus(db) != CONNECTION_OK) {
        // A reset opens a new session, which has lost its prepared statements. If it fails, the
        // connection is still lent out and the first statement on it throws StoreError.
        PQreset(db);
        if (PQstatus(db) == CONNECTION_OK) {
            prepareStatements(db);
        }
    }
    return db;
}

void PostgresAccountStore::release(PGconn* db) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        idle_.push_back(db);
    }
    available_.notify_one();
}

std::optional<Account> PostgresAccountStore::findAccount(const std::string& email) {
    Lease db(*this);
    Result r = run(db.get(), "SELECT ID, EMAIL, PASSWORD_HASH FROM ACCOUNT WHERE EMAIL = $1", {email});
    if (PQntuples(r.get()) == 0) {
        return std::nullopt;
    }
    return Account{integer(r, 0, 0), PQgetvalue(r.get(), 0, 1), PQgetvalue(r.get(), 0, 2)};
}

// The insert itself decides whether the address is free, with no lookup before it, so of two
// racing requests the UNIQUE constraint lets one through and the other gets false.
bool PostgresAccountStore::createAccount(const std::string& email, const std::string& passwordHash,
                                         std::int64_t nowMs) {
    Lease db(*this);
    Result r = run(db.get(), "INSERT INTO ACCOUNT (EMAIL, PASSWORD_HASH, CREATED_MS) VALUES ($1, $2, $3)",
                   {email, passwordHash, std::to_string(nowMs)}, true);
    return r != nullptr;
}

void PostgresAccountStore::addToken(const std::string& tokenHash, std::int64_t accountId, std::int64_t nowMs,
                                    std::int64_t expiresMs) {
    Lease db(*this);
    Transaction transaction(db.get());
    // `<=` here and `>` in accountForToken draw the same line: a token whose expiry equals `nowMs`
    // has expired in both.
    run(db.get(), "DELETE FROM TOKEN WHERE ACCOUNT_ID = $1 AND EXPIRES_MS <= $2",
        {std::to_string(accountId), std::to_string(nowMs)});
    run(db.get(), "INSERT INTO TOKEN (TOKEN_HASH, ACCOUNT_ID, EXPIRES_MS) VALUES ($1, $2, $3)",
        {tokenHash, std::to_string(accountId), std::to_string(expiresMs)});
    transaction.commit();
}

std::optional<TokenOwner> PostgresAccountStore::accountForToken(const std::string& tokenHash,
                                                                std::int64_t nowMs) {
    Lease db(*this);
    Result r =
        run(db.get(), "SELECT ACCOUNT_ID, EXPIRES_MS FROM TOKEN WHERE TOKEN_HASH = $1 AND EXPIRES_MS > $2",
            {tokenHash, std::to_string(nowMs)});
    if (PQntuples(r.get()) == 0) {
        return std::nullopt;
    }
    return TokenOwner{integer(r, 0, 0), integer(r, 0, 1)};
}

BonusAnswer PostgresAccountStore::claimBonus(std::int64_t accountId, std::int64_t nowMs,
                                             std::int64_t periodMs, const std::string& idempotencyKey) {
    Lease db(*this);
    const std::string id = std::to_string(accountId);
    const std::string now = std::to_string(nowMs);
    {
        // Without a lock first: a stored answer, or no bonus due, needs no transaction (a claim racing
        // this read can only move the next bonus later).
        Result seen = runPrepared(db.get(), kStateStatement, {id, idempotencyKey});
        if (PQntuples(seen.get()) == 0) {
            throw StoreError("no such account");
        }
        if (!idempotencyKey.empty() && !PQgetisnull(seen.get(), 0, 2)) {
            return {integer(seen, 0, 2), std::string(PQgetvalue(seen.get(), 0, 3)) == "t",
                    integer(seen, 0, 4)};
        }
        // With serial 4 credited at 1,000, a period of 86,400,000 and now 3,601,000, the bonus is
        // due at 86,401,000; the answer is serial 5, not available, waiting 82,800,000.
        const BonusDecision early = decideBonus({integer(seen, 0, 0), integer(seen, 0, 1)}, nowMs, periodMs);
        if (!early.answer.available) {
            return early.answer;
        }
    }
    Transaction transaction(db.get());
    // The row lock comes with the stored answer in one round trip, so two requests with one key cannot
    // both miss the stored answer. Only credited answers are kept: a lost one must not lose a bonus, and a
    // retry of an answer without a bonus simply asks again.
    Result state =
        run(db.get(),
            "SELECT a.BONUS_SERIAL, a.BONUS_CLAIM_MS, i.SERIAL, i.AVAILABLE, i.WAITING_MS "
            "FROM ACCOUNT a LEFT JOIN IDEMPOTENT_ANSWER i ON i.ACCOUNT_ID = a.ID AND i.REQUEST_KEY = $2 "
            "WHERE a.ID = $1 FOR UPDATE OF a",
            {id, idempotencyKey});
    if (PQntuples(state.get()) == 0) {
        throw StoreError("no such account");
    }
    // Returning here leaves the transaction uncommitted; its rollback undoes nothing, as it has
    // only read, and frees the row lock.
    if (!idempotencyKey.empty() && !PQgetisnull(state.get(), 0, 2)) {
        return {integer(state, 0, 2), std::string(PQgetvalue(state.get(), 0, 3)) == "t",
                integer(state, 0, 4)};
    }
    // Decided afresh from the locked row, since another claim may have been recorded after the
    // first read. Then no bonus is available, both branches below are skipped and the commit
    // merely frees the lock.
    const BonusDecision decision = decideBonus({integer(state, 0, 0), integer(state, 0, 1)}, nowMs, periodMs);
    const std::string serial = std::to_string(decision.answer.serialNumber);
    const std::string waiting = std::to_string(decision.answer.waitingMs);
    const bool keyed = !idempotencyKey.empty();
    if (decision.answer.available && keyed) {
        // PostgreSQL runs the data-changing WITH parts to the end though nothing refers to them,
        // so the account, the claim and the stored answer are written in one round trip.
        run(db.get(),
            "WITH u AS (UPDATE ACCOUNT SET BONUS_SERIAL = $2, BONUS_CLAIM_MS = $3 WHERE ID = $1), "
            "c AS (INSERT INTO BONUS_CLAIM (ACCOUNT_ID, SERIAL, CLAIMED_MS) VALUES ($1, $2, $3)) "
            "INSERT INTO IDEMPOTENT_ANSWER (ACCOUNT_ID, REQUEST_KEY, SERIAL, AVAILABLE, WAITING_MS, "
            "CREATED_MS) "
            "VALUES ($1, $4, $2, TRUE, $5, $3)",
            {id, serial, now, idempotencyKey, waiting});
    } else if (decision.answer.available) {
        run(db.get(),
            "WITH u AS (UPDATE ACCOUNT SET BONUS_SERIAL = $2, BONUS_CLAIM_MS = $3 WHERE ID = $1) "
            "INSERT INTO BONUS_CLAIM (ACCOUNT_ID, SERIAL, CLAIMED_MS) VALUES ($1, $2, $3)",
            {id, serial, now});
    }
    transaction.commit();
    // Runs after the commit, so the account's row is not locked during the delete. The counter
    // starts at 0, so the first keyed claim after a start normally purges.
    if (keyed && nowMs - lastPurgeMs_.load() >= kPurgeIntervalMs) {
        // Old answers go now and then, all at once, so a claim never scans them.
        lastPurgeMs_ = nowMs;
        run(db.get(), "DELETE FROM IDEMPOTENT_ANSWER WHERE CREATED_MS < $1",
            {std::to_string(nowMs - kIdempotentKeepMs)});
    }
    return decision.answer;
}

// Counts credited claims, not the place in the series, so a series that starts again at 0 does not
// lower it. An unknown account gives 0.
std::int64_t PostgresAccountStore::countClaims(std::int64_t accountId) {
    Lease db(*this);
    Result r =
        run(db.get(), "SELECT COUNT(*) FROM BONUS_CLAIM WHERE ACCOUNT_ID = $1", {std::to_string(accountId)});
    return integer(r, 0, 0);
}

}  // namespace accounts
