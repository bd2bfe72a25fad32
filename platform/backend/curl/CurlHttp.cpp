/*
 * Runs HTTP requests through libcurl's multi interface on one worker thread, while completions run
 * on whichever thread calls deliver(). get() files the completion in pending_ and queues a job
 * under the shared mutex; the worker starts it once a slot is free and puts the response in
 * finished, where deliver() matches it to its completion by id. cancel() forgets the completion
 * first, so an answer that still arrives finds no taker. The worker holds the mutex only to
 * exchange queues, not while transferring.
 */
#include "platform/backend/curl/CurlHttp.h"

#include <curl/curl.h>

#include <algorithm>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

namespace pf {

struct CurlHttp::Shared {
    struct Job {
        Id id;
        Request request;
    };

    std::mutex mutex;
    // Set before the worker starts and cleared after it is joined, so both threads read it without
    // the mutex.
    CURLM* multi = nullptr;
    Options options;
    // Under mutex: what the game thread hands over and what the worker hands back.
    std::deque<Job> incoming;
    std::vector<Id> cancelled;
    std::vector<std::pair<Id, HttpResponse>> finished;
    bool stopping = false;

    // Cuts the worker's curl_multi_poll() short; a wakeup sent before the poll begins still
    // counts, so none is lost.
    void wake() {
        if (multi) curl_multi_wakeup(multi);
    }
};

namespace {

struct Transfer {
    CurlHttp::Id id;
    std::size_t maxBytes;
    std::string body;
    bool overflow = false;
    /// The request's own headers, alive until the transfer ends.
    curl_slist* headers = nullptr;
    ~Transfer() { curl_slist_free_all(headers); }
};

std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // The subtraction cannot wrap below zero. With maxBytes 1000 and 900 bytes held, a chunk of
    // 100 fits and one of 101 aborts.
    if (n > t->maxBytes - std::min(t->maxBytes, t->body.size())) {
        t->overflow = true;
        // Anything but n aborts the transfer.
        return 0;
    }
    t->body.append(data, n);
    return n;
}

// The lower bound matters: libcurl reads a timeout of 0 as its default, not as "at once", so 0 or
// less becomes 1 ms.
long millis(double ms) { return static_cast<long>(std::clamp(ms, 1.0, 24.0 * 3600 * 1000)); }

/// Runs the transfers until the service stops. Owns every easy handle it creates.
void work(std::shared_ptr<CurlHttp::Shared> shared) {
    std::map<CURL*, std::unique_ptr<Transfer>> active;
    std::deque<CurlHttp::Shared::Job> waiting;
    // The order counts: the handle leaves the multi and is cleaned up before its Transfer goes,
    // because it still points at that Transfer's headers and body.
    auto drop = [&](CURL* easy) {
        curl_multi_remove_handle(shared->multi, easy);
        curl_easy_cleanup(easy);
        active.erase(easy);
    };
    auto start = [&](CurlHttp::Shared::Job& job) {
        CURL* easy = curl_easy_init();
        auto t = std::make_unique<Transfer>();
        t->id = job.id;
        t->maxBytes = job.request.maxBytes;
        // No handle means no transfer, so a failed response is queued here; otherwise the
        // completion would wait forever.
        if (!easy) {
            std::lock_guard lock(shared->mutex);
            shared->finished.emplace_back(job.id, HttpResponse{});
            return;
        }
        const double timeout = std::min(job.request.timeoutMs, shared->options.maxTimeoutMs);
        curl_easy_setopt(easy, CURLOPT_URL, job.request.url.c_str());
        // Any method other than GET and PUT goes out as POST. Since redirects are followed for GET
        // only, a 302 answer to a POST comes back as status 302 with ok false.
        if (job.request.method == "GET") {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
            curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        } else {
            // A POST or PUT is never sent on to another address.
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, job.request.method == "PUT" ? "PUT" : "POST");
            // The size must be set before CURLOPT_COPYPOSTFIELDS, which copies that many bytes; a
            // body containing zero bytes is thus sent whole, and the job may be discarded
            // afterwards.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(job.request.body.size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, job.request.body.c_str());
        }
        for (const std::string& h : job.request.headers)
            t->headers = curl_slist_append(t->headers, h.c_str());
        if (t->headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, millis(timeout));
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                         millis(std::min(timeout, shared->options.connectTimeoutMs)));
        // This stops a transfer early when the server announces its length; collect() enforces the
        // limit on bytes that arrive unannounced.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.request.maxBytes));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
        // The raw pointer stays valid when the unique_ptr moves into active, as the Transfer
        // itself does not move.
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "tractor-race");
        curl_multi_add_handle(shared->multi, easy);
        active.emplace(easy, std::move(t));
    };

    for (;;) {
        std::vector<CurlHttp::Id> cancelled;
        {
            std::lock_guard lock(shared->mutex);
            if (shared->stopping) break;
            for (auto& job : shared->incoming) waiting.push_back(std::move(job));
            shared->incoming.clear();
            // Taken under the same lock as incoming, so a job queued and cancelled between two
            // rounds is already in waiting when its id is looked up.
            cancelled.swap(shared->cancelled);
        }
        for (CurlHttp::Id id : cancelled) {
            std::erase_if(waiting, [id](const auto& job) { return job.id == id; });
            for (auto it = active.begin(); it != active.end(); ++it) {
                if (it->second->id == id) {
                    // Erases the entry the iterator stands on, so the loop must end here.
                    drop(it->first);
                    break;
                }
            }
        }
        // A maxParallel of 0 or less still lets one transfer run, so waiting jobs always advance.
        while (!waiting.empty() &&
               static_cast<int>(active.size()) < std::max(1, shared->options.maxParallel)) {
            start(waiting.front());
            waiting.pop_front();
        }
        int running = 0;
        curl_multi_perform(shared->multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(shared->multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* easy = msg->easy_handle;
            // Copied out now because the message is no longer valid once drop() removes the
            // handle.
            const CURLcode result = msg->data.result;
            auto it = active.find(easy);
            if (it == active.end()) continue;
            HttpResponse r;
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            // A transport error or an oversized body leaves status 0; a 404 keeps its status but
            // has ok false and no body.
            if (result == CURLE_OK && !it->second->overflow) {
                r.status = static_cast<int>(status);
                r.ok = status >= 200 && status < 300;
                if (r.ok) r.body = std::move(it->second->body);
            }
            // drop() destroys the Transfer, so the id is saved first.
            const CurlHttp::Id id = it->second->id;
            drop(easy);
            std::lock_guard lock(shared->mutex);
            shared->finished.emplace_back(id, std::move(r));
        }
        curl_multi_poll(shared->multi, nullptr, 0, 1000, nullptr);
    }
    while (!active.empty()) drop(active.begin()->first);
}

}  // namespace

CurlHttp::CurlHttp() : CurlHttp(Options{}) {}

CurlHttp::CurlHttp(Options options) : shared_(std::make_shared<Shared>()) {
    shared_->options = options;
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return;
    shared_->multi = curl_multi_init();
    if (!shared_->multi) {
        // Balances the global init here; with multi null, the destructor will not clean up a
        // second time.
        curl_global_cleanup();
        return;
    }
    // Started last, so the worker sees options and multi complete.
    worker_ = std::thread(work, shared_);
}

CurlHttp::~CurlHttp() {
    if (worker_.joinable()) {
        {
            std::lock_guard lock(shared_->mutex);
            shared_->stopping = true;
        }
        shared_->wake();
        worker_.join();
    }
    if (shared_->multi) {
        curl_multi_cleanup(shared_->multi);
        shared_->multi = nullptr;
        curl_global_cleanup();
    }
}

Http::Id CurlHttp::get(Request request, Completion done) {
    const Id id = nextId_++;
    pending_.emplace(id, std::move(done));
    std::lock_guard lock(shared_->mutex);
    if (!working() || !fetchable(request.url)) {
        // Failures also go through finished, so a completion never runs inside get().
        shared_->finished.emplace_back(id, HttpResponse{});
        return id;
    }
    shared_->incoming.push_back({id, std::move(request)});
    shared_->wake();
    return id;
}

void CurlHttp::cancel(Id id) {
    if (pending_.erase(id) == 0) return;
    std::lock_guard lock(shared_->mutex);
    shared_->cancelled.push_back(id);
    shared_->wake();
}

void CurlHttp::deliver() {
    std::vector<std::pair<Id, HttpResponse>> arrived;
    {
        // The lock is released before completions run: one that calls get() or cancel() takes this
        // mutex again and would deadlock.
        std::lock_guard lock(shared_->mutex);
        arrived.swap(shared_->finished);
    }
    for (auto& [id, response] : arrived) {
        auto it = pending_.find(id);
        if (it == pending_.end()) continue;
        // Moved out and erased before the call, since the completion may itself change pending_.
        Completion done = std::move(it->second);
        pending_.erase(it);
        if (done) done(response);
    }
}

}  // namespace pf
