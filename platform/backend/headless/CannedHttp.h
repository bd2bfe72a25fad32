#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/backend/Http.h"

namespace pf {

/// No network: answers from a table filled by hand. An address is looked up whole, then
/// without its query ("?..."); an address in neither form fails, as does every address
/// that is not fetchable(). Answers are delivered by the next deliver(), in request order,
/// and only those the table gives ok = true keep a body.
class CannedHttp : public Http {
public:
    std::map<std::string, HttpResponse> responses;
    /// Every address asked for, in order.
    std::vector<std::string> requested;
    /// Every request, in order (method, body and headers too).
    std::vector<Request> requests;

    /// A 200 answer with this body.
    void serve(const std::string& url, std::string body) {
        responses[url] = HttpResponse{true, 200, std::move(body)};
    }

    Id get(Request request, Completion done) override;
    void cancel(Id id) override;
    void deliver() override;

private:
    struct Queued {
        Id id;
        HttpResponse response;
        Completion done;
    };
    std::vector<Queued> queue_;
    /// Cancelled while a delivery runs.
    std::set<Id> cancelled_;
    Id nextId_ = 1;
};

}  // namespace pf
