#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace accounts {

/// Counts attempts per key (an account or an address) in fixed windows of `windowMs`; at most
/// `maxAttempts` per window pass. Thread-safe. Kept in memory: each server process counts its own.
class RateLimiter {
  public:
    RateLimiter(int maxAttempts, std::int64_t windowMs) : maxAttempts_(maxAttempts), windowMs_(windowMs) {}

    /// Counts one attempt of `key` at `nowMs`; false when the key has used up its window.
    bool allow(const std::string& key, std::int64_t nowMs);

  private:
    struct Window {
        std::int64_t startMs = 0;
        int attempts = 0;
    };
    int maxAttempts_;
    std::int64_t windowMs_;
    std::mutex mutex_;
    std::unordered_map<std::string, Window> windows_;
    std::int64_t lastSweepMs_ = 0;
};

}  // namespace accounts
