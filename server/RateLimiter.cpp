#include "server/RateLimiter.h"

namespace accounts {

bool RateLimiter::allow(const std::string& key, std::int64_t nowMs) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Old windows are dropped now and then so the table holds only recent keys.
    if (nowMs - lastSweepMs_ >= windowMs_) {
        for (auto it = windows_.begin(); it != windows_.end();) {
            it = nowMs - it->second.startMs >= windowMs_ ? windows_.erase(it) : std::next(it);
        }
        lastSweepMs_ = nowMs;
    }
    Window& window = windows_[key];
    if (window.attempts == 0 || nowMs - window.startMs >= windowMs_) {
        window = {nowMs, 0};
    }
    if (window.attempts >= maxAttempts_) {
        return false;
    }
    ++window.attempts;
    return true;
}

}  // namespace accounts
