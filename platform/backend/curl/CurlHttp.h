#pragma once

#include <map>
#include <memory>
#include <thread>

#include "platform/backend/Http.h"

namespace pf {

/// HTTP GET on a worker thread of its own, through libcurl. Transfers run side by side;
/// only http and https are spoken, redirects included. The worker never calls game code:
/// it queues finished answers, and deliver() hands them to their completions.
///
/// Destroying the service aborts what is still running; completions not yet delivered
/// are dropped.
class CurlHttp : public Http {
public:
    struct Options {
        /// No request may take longer, whatever it asks for (milliseconds).
        double maxTimeoutMs = 30000;
        double connectTimeoutMs = 10000;
        /// Transfers running at once; the rest wait their turn.
        int maxParallel = 6;
    };

    CurlHttp();
    explicit CurlHttp(Options options);
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    Id get(Request request, Completion done) override;
    void cancel(Id id) override;
    void deliver() override;

    /// Whether the worker could be started; without it every request fails.
    bool working() const { return worker_.joinable(); }

    /// State shared with the worker thread (CurlHttp.cpp).
    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
    std::thread worker_;
    /// Game thread only: the completions still owed.
    std::map<Id, Completion> pending_;
    Id nextId_ = 1;
};

}  // namespace pf
