#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pf {

/// The answer to one GET. ok only for a 2xx answer received whole, within the request's
/// size cap and time limit; a failed request has ok false and an empty body.
struct HttpResponse {
    bool ok = false;
    /// The HTTP status; 0 when no answer arrived (refused address, connection failure,
    /// timeout, oversized body).
    int status = 0;
    /// Text or bytes, as they came.
    std::string body;
};

/// HTTP off the game's thread: GET, and the POST and PUT of the records server.
///
/// get() returns at once; the transfer runs elsewhere and its completion is queued. The
/// game's thread runs the queued completions by calling deliver() between frames (the
/// Application does, once per step), so completion functions run one after another on
/// that thread, in the order the transfers ended, never inside get() itself.
///
/// Everything that comes back is outside input: callers parse it defensively.
class Http {
public:
    using Id = std::uint64_t;
    using Completion = std::function<void(HttpResponse&)>;

    struct Request {
        std::string url;
        /// The body is dropped, and the request failed, beyond this many bytes.
        std::size_t maxBytes = 1 << 20;
        /// The whole transfer, connecting included, in milliseconds.
        double timeoutMs = 15000;
        /// "GET", or "POST" or "PUT" with `body`. Only a GET follows redirects.
        std::string method = "GET";
        std::string body{};
        /// Request headers besides the usual ones, each "Name: value".
        std::vector<std::string> headers{};
    };

    virtual ~Http() = default;

    /// Starts a request (a GET unless it says otherwise). done runs exactly once from a later deliver(),
    /// unless cancelled first. An address that is not fetchable() fails without any traffic.
    virtual Id get(Request request, Completion done) = 0;
    /// Drops a request: its completion never runs. Unknown or finished ids are ignored.
    virtual void cancel(Id id) = 0;
    /// Runs the completions that have arrived since the last call. Game thread only.
    virtual void deliver() = 0;

    /// Whether get() would send anything for this address: an http or https scheme (in
    /// any case) followed by "//" and a host, with no spaces or control characters. Local
    /// files and every other scheme are never fetched, whoever wrote the address.
    static bool fetchable(const std::string& url);
};

}  // namespace pf
