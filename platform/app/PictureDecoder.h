#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include "platform/backend/PictureDecoding.h"

namespace pf {

/// Decodes pictures off the game's thread: a picture from the network may be slow or
/// hostile to decode, and the game must go on drawing and hearing input meanwhile.
///
/// decode() returns at once; one worker thread decodes, and the results wait until the
/// game's thread calls deliver() (the Application does, with the network's completions),
/// so completions run on that thread, never inside decode(). Unthreaded, the decoding
/// happens inside deliver() instead: headless runs and tests stay repeatable.
class PictureDecoder {
public:
    using Id = std::uint64_t;
    using Decode = std::function<std::optional<DecodedPicture>(const std::string&, const PictureLimits&)>;
    using Done = std::function<void(std::optional<DecodedPicture>& picture)>;

    explicit PictureDecoder(bool threaded, Decode decode = decodePicture);
    /// Waits for the picture being decoded, if any; the rest is dropped undelivered.
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    Id decode(std::string bytes, PictureLimits limits, Done done);
    /// Its completion never runs. Unknown or finished ids are ignored.
    void cancel(Id id);
    /// Runs the completions of the pictures decoded since the last call. Game thread only.
    void deliver();
    /// Pictures asked for whose completion has not run.
    std::size_t pending() const { return dones_.size(); }

private:
    struct Job {
        Id id;
        std::string bytes;
        PictureLimits limits;
    };
    void work();

    const bool threaded_;
    Decode decode_;
    Id nextId_ = 1;
    /// Game thread only.
    std::map<Id, Done> dones_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::deque<std::pair<Id, std::optional<DecodedPicture>>> results_;
    std::set<Id> cancelled_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace pf
