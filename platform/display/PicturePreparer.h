#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/backend/Renderer.h"
#include "platform/threads/WorkerQueue.h"

namespace pf {

/// Makes picture files ready ahead of their first showing, on a worker thread where there
/// is one, so no frame waits for a picture to be decoded.
///
/// take() hands a picture over to the drawing thread: one not yet begun is made there and
/// then, one the worker is on is waited for. What a caller gets is the same however the
/// threads ran. Unthreaded (a browser page without workers) nothing is made ahead: take()
/// makes it.
class PicturePreparer {
public:
    using Id = std::uint64_t;
    using Prepare =
        std::function<std::unique_ptr<PreparedPicture>(const std::string& path, int width, int height)>;

    PicturePreparer(bool threaded, Prepare prepare);
    /// Waits for the picture being made, if any; the rest are dropped.
    ~PicturePreparer() = default;
    PicturePreparer(const PicturePreparer&) = delete;
    PicturePreparer& operator=(const PicturePreparer&) = delete;

    /// Queues a picture file to be made ready at width x height pixels (see
    /// Renderer::preparePicture). Returns at once.
    Id ask(std::string path, int width, int height);
    /// The picture asked for as id (nullptr for a file that would not load, or an unknown,
    /// cancelled or already taken id). Drawing thread.
    std::unique_ptr<PreparedPicture> take(Id id);
    /// Drops a request: not begun, it never is; made, its pixels are freed; being made,
    /// they are freed when done.
    void cancel(Id id);
    /// Whether take(id) would not wait for the worker: the picture is made (or unknown, or
    /// there is no worker to wait for).
    bool waitless(Id id) const;
    /// Requests neither taken nor cancelled.
    std::size_t pending() const;
    bool threaded() const { return queue_.threaded(); }

private:
    Prepare prepare_;
    /// Last: it goes first, waiting for the picture being made with prepare_.
    WorkerQueue<std::unique_ptr<PreparedPicture>> queue_;
};

}  // namespace pf
