#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/backend/PictureDecoding.h"
#include "platform/threads/WorkerQueue.h"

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
    ~PictureDecoder() = default;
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
    Decode decode_;
    /// Game thread only.
    std::map<Id, Done> dones_;
    /// Last: it goes first, waiting for the decoding that uses decode_.
    WorkerQueue<std::optional<DecodedPicture>> queue_;
};

}  // namespace pf
