/*
 * Answers requests from the responses table without a network. get() settles the answer at once
 * but only queues it; deliver() swaps the queue out and runs the completions.
 */
#include "platform/backend/headless/CannedHttp.h"

#include <algorithm>

namespace pf {

Http::Id CannedHttp::get(Request request, Completion done) {
    const Id id = nextId_++;
    requested.push_back(request.url);
    requests.push_back(request);
    HttpResponse answer;
    if (fetchable(request.url)) {
        auto it = responses.find(request.url);
        if (it == responses.end()) it = responses.find(request.url.substr(0, request.url.find('?')));
        if (it != responses.end() && it->second.ok && it->second.body.size() <= request.maxBytes) {
            answer = it->second;
        } else if (it != responses.end()) {
            // A body over maxBytes also lands here: a table entry of 200 then gives status 200
            // with ok false.
            answer.status = it->second.status;
        }
    }
    if (!answer.ok) answer.body.clear();
    queue_.push_back({id, std::move(answer), std::move(done)});
    return id;
}

void CannedHttp::cancel(Id id) {
    std::erase_if(queue_, [id](const Queued& q) { return q.id == id; });
    // During a delivery the entry has already left queue_, so deliver() checks this set before
    // each completion.
    cancelled_.insert(id);
}

void CannedHttp::deliver() {
    // Completions may ask for more; those wait for the next delivery.
    std::vector<Queued> now;
    now.swap(queue_);
    cancelled_.clear();
    for (auto& q : now) {
        if (q.done && !cancelled_.count(q.id)) q.done(q.response);
    }
    cancelled_.clear();
}

}  // namespace pf
