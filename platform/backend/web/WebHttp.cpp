#include "platform/backend/web/WebHttp.h"

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <utility>

namespace pf {

namespace {

/// A host under .invalid, the name kept for addresses that must never resolve (the build's
/// placeholder promotion server is one): asking for it could only fail.
bool neverResolves(const std::string& url) {
    const std::size_t start = url.find("://");
    if (start == std::string::npos) return false;
    std::string host = url.substr(start + 3, url.find_first_of("/?#:", start + 3) - (start + 3));
    std::transform(host.begin(), host.end(), host.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    if (!host.empty() && host.back() == '.') host.pop_back();
    const std::string reserved = "invalid";
    return host == reserved ||
           (host.size() > reserved.size() &&
            host.compare(host.size() - reserved.size() - 1, std::string::npos, "." + reserved) == 0);
}

}  // namespace

/// The browser writes every failed request into its console as an error: a page that is
/// offline, or an address that cannot resolve, fails here without asking.
bool WebHttp::answerable(const std::string& url) {
    if (!fetchable(url) || neverResolves(url)) return false;
    // The block is JavaScript, whose === clang-format would split.
    // clang-format off
    const int online = EM_ASM_INT({ return typeof navigator === 'undefined' || navigator.onLine !== false ? 1 : 0; });
    // clang-format on
    return online != 0;
}

WebHttp::~WebHttp() {
    // The browser may still call back: its transfers are told there is no one to answer.
    for (auto& [id, transfer] : running_) transfer->owner = nullptr;
    // Released, not freed: a late callback still reads its Transfer, and deletes it on finding no
    // owner.
    for (auto& [id, transfer] : running_) transfer.release();
}

Http::Id WebHttp::get(Request request, Completion done) {
    const Id id = nextId_++;
    pending_[id] = std::move(done);
    if (!answerable(request.url)) {
        finished_.push_back({id, HttpResponse{}});
        return id;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->owner = this;
    transfer->id = id;
    transfer->maxBytes = request.maxBytes;

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    const std::string method = request.method == "POST" || request.method == "PUT" ? request.method : "GET";
    std::strcpy(attr.requestMethod, method.c_str());
    if (method != "GET") {
        transfer->body = std::move(request.body);
        attr.requestData = transfer->body.data();
        attr.requestDataSize = transfer->body.size();
    }
    for (const std::string& h : request.headers) {
        const std::size_t colon = h.find(':');
        if (colon == std::string::npos) continue;
        transfer->headerText.push_back(h.substr(0, colon));
        transfer->headerText.push_back(h.substr(h.find_first_not_of(' ', colon + 1) == std::string::npos
                                                    ? h.size()
                                                    : h.find_first_not_of(' ', colon + 1)));
    }
    for (const std::string& t : transfer->headerText) transfer->headers.push_back(t.c_str());
    transfer->headers.push_back(nullptr);
    attr.requestHeaders = transfer->headers.data();
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = request.timeoutMs > 0 ? static_cast<unsigned long>(request.timeoutMs) : 0;
    attr.onsuccess = &WebHttp::succeeded;
    attr.onerror = &WebHttp::failed;
    attr.userData = transfer.get();
    running_[id] = std::move(transfer);
    emscripten_fetch(&attr, request.url.c_str());
    return id;
}

void WebHttp::cancel(Id id) {
    pending_.erase(id);
    // A transfer under way still ends in a callback, which then finds nothing owed.
}

void WebHttp::succeeded(emscripten_fetch_t* fetch) {
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    if (transfer && transfer->owner) {
        transfer->owner->finish(fetch, true);
    } else {
        delete transfer;
        emscripten_fetch_close(fetch);
    }
}

void WebHttp::failed(emscripten_fetch_t* fetch) {
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    if (transfer && transfer->owner) {
        transfer->owner->finish(fetch, false);
    } else {
        delete transfer;
        emscripten_fetch_close(fetch);
    }
}

// The order matters: the body is copied before the fetch is closed, and id before erase() frees
// the Transfer. With maxBytes 1000, a body of 1000 bytes passes and one of 1001 gives status 0.
void WebHttp::finish(emscripten_fetch_t* fetch, bool ok) {
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    const Id id = transfer->id;
    HttpResponse response;
    response.status = fetch->status;
    const bool whole = fetch->numBytes <= transfer->maxBytes;
    if (ok && whole && fetch->status >= 200 && fetch->status < 300) {
        response.ok = true;
        response.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    }
    // An oversized body is no answer at all, as on the desktop.
    if (!whole) response.status = 0;
    emscripten_fetch_close(fetch);
    running_.erase(id);
    finished_.push_back({id, std::move(response)});
}

void WebHttp::deliver() {
    while (!finished_.empty()) {
        Finished f = std::move(finished_.front());
        finished_.pop_front();
        auto it = pending_.find(f.id);
        if (it == pending_.end()) continue;
        // Taken out of the map before the call, since the completion may itself call get() or
        // cancel() and change pending_.
        Completion done = std::move(it->second);
        pending_.erase(it);
        done(f.response);
    }
}

}  // namespace pf
