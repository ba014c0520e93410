#pragma once

#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/AccountStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace accounts {

/// The embedded store: one SQLite file in WAL mode. Writers take the database lock at the start of each
/// transaction (BEGIN IMMEDIATE), so several processes on one file stay correct; within a process the
/// connection is shared under a mutex.
class SqliteAccountStore : public AccountStore {
  public:
    /// Opens (creating when missing) the database file at `path`; throws StoreError when it cannot.
    explicit SqliteAccountStore(const std::string& path);
    ~SqliteAccountStore() override;
    SqliteAccountStore(const SqliteAccountStore&) = delete;
    SqliteAccountStore& operator=(const SqliteAccountStore&) = delete;

    std::optional<Account> findAccount(const std::string& email) override;
    bool createAccount(const std::string& email, const std::string& passwordHash,
                       std::int64_t nowMs) override;
    void addToken(const std::string& tokenHash, std::int64_t accountId, std::int64_t nowMs,
                  std::int64_t expiresMs) override;
    std::optional<TokenOwner> accountForToken(const std::string& tokenHash, std::int64_t nowMs) override;
    BonusAnswer claimBonus(std::int64_t accountId, std::int64_t nowMs, std::int64_t periodMs,
                           const std::string& idempotencyKey) override;
    std::int64_t countClaims(std::int64_t accountId) override;

  private:
    void exec(const char* sql);
    // The statement of `sql` (a string literal), prepared once and kept for the store's life.
    sqlite3_stmt* prepare(const char* sql);

    BonusAnswer claimOne(std::int64_t accountId, std::int64_t nowMs, std::int64_t periodMs,
                         const std::string& idempotencyKey);

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
    std::int64_t lastPurgeMs_ = 0;
};

}  // namespace accounts
