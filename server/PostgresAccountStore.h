#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "server/AccountStore.h"

typedef struct pg_conn PGconn;

namespace accounts {

/// The shared store for several server processes: PostgreSQL through libpq, a small pool of connections.
/// The bonus claim locks the account's row (SELECT ... FOR UPDATE), so claims of one account from any
/// process run one after the other.
class PostgresAccountStore : public AccountStore {
  public:
    /// Connects `poolSize` times with the libpq connection string (for example
    /// "postgresql://user@127.0.0.1:5432/brookvane") and creates the tables when missing; throws
    /// StoreError when it cannot.
    PostgresAccountStore(const std::string& connection, int poolSize);
    ~PostgresAccountStore() override;
    PostgresAccountStore(const PostgresAccountStore&) = delete;
    PostgresAccountStore& operator=(const PostgresAccountStore&) = delete;

    std::optional<Account> findAccount(const std::string& email) override;
    bool createAccount(const std::string& email, const std::string& passwordHash,
                       std::int64_t nowMs) override;
    void addToken(const std::string& tokenHash, std::int64_t accountId, std::int64_t nowMs,
                  std::int64_t expiresMs) override;
    std::optional<TokenOwner> accountForToken(const std::string& tokenHash, std::int64_t nowMs) override;
    BonusAnswer claimBonus(std::int64_t accountId, std::int64_t nowMs, std::int64_t periodMs,
                           const std::string& idempotencyKey) override;
    std::int64_t countClaims(std::int64_t accountId) override;

    /// A connection lent from the pool; internal.
    class Lease;

  private:
    PGconn* acquire();
    void release(PGconn* connection);

    std::string connection_;
    std::mutex mutex_;
    std::condition_variable available_;
    std::vector<PGconn*> idle_;
    std::vector<PGconn*> all_;
    std::atomic<std::int64_t> lastPurgeMs_{0};
};

}  // namespace accounts
