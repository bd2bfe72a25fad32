/*
 * Token buckets refilled lazily: no timer runs, allow() works out from the time since a bucket's
 * last use what it has gained. One mutex covers the map and the sweep that prunes it.
 */
#include "server/RateLimiter.h"

#include <algorithm>

namespace records {

RateLimiter::RateLimiter(double perMinute, double burst, std::size_t maxKeys)
    : perSecond_(perMinute / 60), burst_(burst), maxKeys_(maxKeys) {}

// Touches buckets_ without locking, so the caller must hold mutex_, as allow() does.
void RateLimiter::forgetFull(Clock::time_point now) {
    for (auto it = buckets_.begin(); it != buckets_.end();) {
        const double seconds = std::chrono::duration<double>(now - it->second.at).count();
        if (it->second.tokens + seconds * perSecond_ >= burst_) {
            it = buckets_.erase(it);
        } else {
            ++it;
        }
    }
    lastSweep_ = now;
}

bool RateLimiter::allow(const std::string& key, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    if (now - lastSweep_ > std::chrono::seconds(60) || buckets_.size() >= maxKeys_) forgetFull(now);
    auto it = buckets_.find(key);
    if (it == buckets_.end()) {
        if (buckets_.size() >= maxKeys_) return false;
        it = buckets_.emplace(key, Bucket{burst_, now}).first;
    }
    Bucket& b = it->second;
    const double seconds = std::max(0.0, std::chrono::duration<double>(now - b.at).count());
    // At 600 a minute and a burst of 120, an empty bucket gains 10 tokens a second and is full
    // after 12.
    b.tokens = std::min(burst_, b.tokens + seconds * perSecond_);
    b.at = now;
    if (b.tokens < 1) return false;
    b.tokens -= 1;
    return true;
}

}  // namespace records
