#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace pf {

/// Runs saves on a thread of its own, so that a slow disk never holds up a frame. One save
/// runs at a time; a save handed over while one runs waits for it, and a newer one handed
/// over before it starts takes its place (each save writes everything, so the newest
/// alone is what the disk needs). Destruction waits for the last save.
class SaveQueue {
public:
    using Save = std::function<bool()>;

    SaveQueue();
    ~SaveQueue();
    SaveQueue(const SaveQueue&) = delete;
    SaveQueue& operator=(const SaveQueue&) = delete;

    /// Hands a save over and returns at once.
    void post(Save save);
    /// Waits until no save runs or waits; what the last one returned (true before any).
    bool wait();
    /// Saves finished so far.
    int finished() const;

private:
    void run();

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<Save> waiting_;
    bool running_ = false;
    bool stopping_ = false;
    bool lastResult_ = true;
    int finished_ = 0;
    std::thread thread_;
};

}  // namespace pf
