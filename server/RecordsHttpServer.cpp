/*
 * Carries requests between cpp-httplib and RecordsService: each GET, POST or PUT, whatever its
 * path, is copied into a plain Request, and the service's answer goes back as JSON. Routing is
 * left to the service. bind() comes first, then either listen() on the caller's thread or start()
 * on one of its own; stop() ends both.
 */
#include "server/RecordsHttpServer.h"

#include <httplib.h>

#include <algorithm>

#include "server/RecordsRequests.h"
#include "server/RecordsService.h"

namespace records {

namespace {

void serve(RecordsService& service, const httplib::Request& in, httplib::Response& out) {
    Request r;
    r.method = in.method;
    r.path = in.path;
    // A parameter given twice keeps its first value, since emplace leaves an existing key alone.
    for (const auto& [key, value] : in.params) r.query.emplace(key, value);
    r.body = in.body;
    r.authorization = in.get_header_value("Authorization");
    r.address = in.remote_addr;
    const Response answer = service.handle(r);
    out.status = answer.status;
    out.set_content(answer.body, "application/json");
}

}  // namespace

int RecordsHttpServer::defaultThreads() {
    // 8 hardware threads give 64, 32 give 128; an unknown count, reported as 0, gives 64 too.
    return std::max(64, 4 * static_cast<int>(std::thread::hardware_concurrency()));
}

RecordsHttpServer::RecordsHttpServer(RecordsService& service, int threads)
    : http_(std::make_unique<httplib::Server>()) {
    const auto n = static_cast<std::size_t>(threads > 0 ? threads : defaultThreads());
    // httplib takes ownership of the queue returned here and deletes it when listening ends.
    http_->new_task_queue = [n] { return new httplib::ThreadPool(n); };
    http_->set_payload_max_length(kMaxBodyBytes);
    http_->set_read_timeout(5, 0);
    http_->set_write_timeout(5, 0);
    http_->set_keep_alive_timeout(5);
    // Holds the service by reference from many pool threads at once, so the service must outlive
    // this server.
    auto handler = [&service](const httplib::Request& in, httplib::Response& out) {
        serve(service, in, out);
    };
    // The browser build's page comes from another address than the records: the browser
    // asks first (OPTIONS) and then lets the page read the answers. No cookies are used, a
    // player is named by the Authorization header alone, so any page may ask.
    http_->set_default_headers({{"Access-Control-Allow-Origin", "*"},
                                {"Access-Control-Allow-Headers", "Authorization, Content-Type"},
                                {"Access-Control-Allow-Methods", "GET, POST, PUT, OPTIONS"},
                                {"Access-Control-Max-Age", "86400"}});
    http_->Options(".*", [](const httplib::Request&, httplib::Response& out) { out.status = 204; });
    http_->Get(".*", handler);
    http_->Post(".*", handler);
    http_->Put(".*", handler);
    // Also runs for the service's own error answers; the check for an empty body keeps their JSON
    // and fills in only those httplib made itself, such as a 413.
    http_->set_error_handler([](const httplib::Request&, httplib::Response& out) {
        if (out.body.empty()) {
            out.set_content(
                out.status == 413 ? R"({"error":"the request is too large"})" : R"({"error":"bad request"})",
                "application/json");
        }
    });
}

RecordsHttpServer::~RecordsHttpServer() { stop(); }

int RecordsHttpServer::bind(const std::string& host, int port) {
    if (port == 0) return http_->bind_to_any_port(host);
    return http_->bind_to_port(host, port) ? port : -1;
}

bool RecordsHttpServer::listen() { return http_->listen_after_bind(); }

void RecordsHttpServer::start() {
    // Needs a successful bind() before it. Returning only once the server runs matters because
    // httplib's stop() acts on a running server.
    thread_ = std::thread([this] { http_->listen_after_bind(); });
    while (!http_->is_running()) std::this_thread::yield();
}

void RecordsHttpServer::stop() {
    http_->stop();
    if (thread_.joinable()) thread_.join();
}

}  // namespace records
