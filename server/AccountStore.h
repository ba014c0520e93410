#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace accounts {

/// A player's account as the store keeps it.
struct Account {
    std::int64_t id = 0;
    std::string email;
    /// The Argon2id hash string of the password (libsodium's crypto_pwhash_str format).
    std::string passwordHash;
};

/// Whose a token is and until when (server milliseconds).
struct TokenOwner {
    std::int64_t accountId = 0;
    std::int64_t expiresMs = 0;
};

/// The answer to one bonus request: the step of the series, whether it was credited now, and the
/// milliseconds until the next one.
struct BonusAnswer {
    std::int64_t serialNumber = 0;
    bool available = false;
    std::int64_t waitingMs = 0;

    bool operator==(const BonusAnswer&) const = default;
};

/// The store failed (connection lost, disk full, ...). The request gets 503 and nothing is half-done:
/// every change runs in one transaction.
class StoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// Where the server keeps accounts, token hashes, bonus state and idempotent answers. Every operation is
/// safe to call from many request threads at once, and from several server processes sharing one
/// database. Failures throw StoreError.
class AccountStore {
  public:
    virtual ~AccountStore() = default;

    /// The account of a lower-case e-mail address, if any.
    virtual std::optional<Account> findAccount(const std::string& email) = 0;
    /// Creates an account; false when the address is taken (also when another request won a race).
    virtual bool createAccount(const std::string& email, const std::string& passwordHash,
                               std::int64_t nowMs) = 0;
    /// Records a token by its hash until `expiresMs`; drops the account's tokens expired at `nowMs`.
    virtual void addToken(const std::string& tokenHash, std::int64_t accountId, std::int64_t nowMs,
                          std::int64_t expiresMs) = 0;
    /// The account of a token hash that has not expired at `nowMs`, with the token's expiry.
    virtual std::optional<TokenOwner> accountForToken(const std::string& tokenHash, std::int64_t nowMs) = 0;
    /// Decides and records the account's bonus at `nowMs` in one transaction: however many requests race,
    /// one period credits once. With a non-empty `idempotencyKey` a bonus credited earlier under that key is
    /// given back unchanged (the answer that was lost on its way); a credited answer is kept under its key,
    /// an answer without a bonus is not (its retry simply asks again).
    virtual BonusAnswer claimBonus(std::int64_t accountId, std::int64_t nowMs, std::int64_t periodMs,
                                   const std::string& idempotencyKey) = 0;
    /// How many bonuses the account has been credited in all.
    virtual std::int64_t countClaims(std::int64_t accountId) = 0;
};

}  // namespace accounts
