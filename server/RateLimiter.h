#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace records {

/// Requests allowed per key (a player, an address): a bucket of `burst` tokens for each
/// key, refilled at `perMinute` a minute. Keys whose bucket is full again are forgotten,
/// so a flood of new addresses costs memory only while it lasts (and never more than
/// `maxKeys` buckets: past that every new key is refused until some are forgotten).
class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    RateLimiter(double perMinute, double burst, std::size_t maxKeys = 100000);

    /// Takes a token for `key` at `now`; false when its bucket is empty.
    bool allow(const std::string& key, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens;
        Clock::time_point at;
    };
    void forgetFull(Clock::time_point now);

    double perSecond_;
    double burst_;
    std::size_t maxKeys_;
    std::unordered_map<std::string, Bucket> buckets_;
    Clock::time_point lastSweep_{};
    std::mutex mutex_;
};

}  // namespace records
