#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "platform/backend/Http.h"

struct emscripten_fetch_t;

namespace pf {

/// HTTP GET through the browser's own fetch (Emscripten's fetch API). The browser runs
/// the transfers; their ends arrive as callbacks on the page's one thread, between
/// frames, and are queued so that deliver() runs the completions as on every platform.
///
/// The page's origin rules apply: a server on another origin must allow it (CORS), or the
/// request fails like any unreachable address.
class WebHttp : public Http {
public:
    WebHttp() = default;
    ~WebHttp() override;
    WebHttp(const WebHttp&) = delete;
    WebHttp& operator=(const WebHttp&) = delete;

    Id get(Request request, Completion done) override;
    void cancel(Id id) override;
    void deliver() override;

    /// One request the browser is still running; its callbacks find the service here.
    struct Transfer {
        WebHttp* owner = nullptr;
        Id id = 0;
        std::size_t maxBytes = 0;
        /// What the browser reads while the transfer runs: the body and the headers as
        /// name, value, ..., nullptr.
        std::string body;
        std::vector<std::string> headerText;
        std::vector<const char*> headers;
    };

    /// fetchable(), and worth asking the browser: it is online and the host can resolve.
    static bool answerable(const std::string& url);

private:
    static void succeeded(emscripten_fetch_t* fetch);
    static void failed(emscripten_fetch_t* fetch);
    void finish(emscripten_fetch_t* fetch, bool ok);

    struct Finished {
        Id id;
        HttpResponse response;
    };
    /// Requests still owed a completion, by id.
    std::map<Id, Completion> pending_;
    /// Requests the browser is running, by id; the fetch's user data points at its entry.
    std::map<Id, std::unique_ptr<Transfer>> running_;
    std::deque<Finished> finished_;
    Id nextId_ = 1;
};

}  // namespace pf
