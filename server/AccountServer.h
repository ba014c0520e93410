#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>

#include "server/AccountStore.h"
#include "server/RateLimiter.h"

namespace httplib {
class SSLServer;
}

namespace accounts {

/// The client credential the game sends by default ("account:password" of 12 characters). It names the
/// game, not a player; a deployment sets its own with --client-credential-file.
inline constexpr const char* kDefaultClientCredential = "game@brookvane.local:Lh4vQ9pT2wXe";

/// How the server behaves; every value has a setting in the command line.
struct ServerSettings {
    std::string clientCredential = kDefaultClientCredential;
    std::int64_t bonusPeriodMs = 24LL * 3600 * 1000;
    std::int64_t tokenLifetimeMs = 30LL * 24 * 3600 * 1000;
    int signInsPerAccount = 10;
    int signInsPerAddress = 60;
    std::int64_t rateWindowMs = 15LL * 60 * 1000;
    /// Argon2id cost (libsodium's ops and memory limits); the defaults are libsodium's interactive ones.
    unsigned long long hashOps = 2;
    std::size_t hashMemory = 64u << 20;
    /// Password hashes computed at once; more wait, so memory stays bounded under a flood of sign-ins.
    int concurrentHashes = 4;
    int threads = 16;
};

/// Token hashes already looked up, with their owners, so a bonus request costs the store one query. A
/// token never changes owner and ends only by expiring, so a cached one is as good as the store's.
/// Thread-safe; bounded (a full shard starts again empty).
class TokenCache {
  public:
    std::optional<TokenOwner> find(const std::string& tokenHash, std::int64_t nowMs);
    void put(const std::string& tokenHash, const TokenOwner& owner);

  private:
    static constexpr std::size_t kShards = 16;
    static constexpr std::size_t kShardCapacity = 16384;
    struct Shard {
        std::mutex mutex;
        std::unordered_map<std::string, TokenOwner> owners;
    };
    Shard& shardOf(const std::string& tokenHash);
    std::array<Shard, kShards> shards_;
};

/// A request as the handlers see it (independent of the HTTP library).
struct ApiRequest {
    std::map<std::string, std::string> headers;  ///< names in lower case
    std::string body;
    std::string remoteAddress;

    /// The header's value, or none.
    const std::string* header(const std::string& lowerName) const;
};

/// An answer: status, content type and body.
struct ApiReply {
    int status = 500;
    std::string contentType = "application/json";
    std::string body;
};

/// Milliseconds of the server's wall clock; tests install their own.
using ServerClock = std::function<std::int64_t()>;
/// The system's wall clock in milliseconds since the epoch.
std::int64_t systemClockMs();

/// The account server: "PUT /app/api/fishing/user" signs a player in (registering an unknown address)
/// and "POST /app/api/fishing/timed_bonus/1" gives the timed bonus; "GET /health" answers a static 200
/// for load balancers. HTTPS only. Logs method, path, status and time of each request, never a header
/// or a body.
class AccountServer {
  public:
    /// `store` must outlive the server.
    AccountServer(ServerSettings settings, AccountStore& store, ServerClock clock = systemClockMs);
    ~AccountServer();
    AccountServer(const AccountServer&) = delete;
    AccountServer& operator=(const AccountServer&) = delete;

    /// Sign-in: form body "email=...&psw=..." with the game's Basic credential.
    ApiReply signIn(const ApiRequest& request);
    /// Timed bonus for the Bearer token; an "Idempotency-Key" header replays a bonus credited under it.
    ApiReply bonus(const ApiRequest& request);

    /// Listens with TLS on `host`:`port` (0 = any free port) on a thread of its own; false when the
    /// certificate, key or address cannot be used.
    bool start(const std::string& host, int port, const std::string& certFile, const std::string& keyFile);
    /// The port listened on (after start).
    int port() const { return port_; }
    /// Stops listening and waits for the requests under way.
    void stop();

  private:
    std::string hashPassword(const std::string& password);
    bool verifyPassword(const std::string& hash, const std::string& password);

    ServerSettings settings_;
    AccountStore& store_;
    ServerClock clock_;
    RateLimiter perAccount_;
    RateLimiter perAddress_;
    TokenCache tokens_;
    std::mutex hashMutex_;
    std::condition_variable hashFree_;
    int hashesRunning_ = 0;
    std::unique_ptr<httplib::SSLServer> http_;
    std::thread listener_;
    int port_ = 0;
};

}  // namespace accounts
