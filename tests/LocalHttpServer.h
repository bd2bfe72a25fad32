/*
 * Serves canned HTTP answers to tests from a background thread. The constructor opens the socket
 * and starts the accept loop, which gives every connection its own handler thread; a handler reads
 * the request head, logs its target, copies the matching route and writes the answer. One mutex
 * guards the routes, the request log and the handler list, while the stop flag is atomic and
 * polled by the loops. Check running() before using base(), as a failed setup leaves the port at
 * 0.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tractor::testing {

/// A small HTTP server on 127.0.0.1 and a free port, for tests: answers GETs from a table
/// of paths (the query is ignored), one thread per connection. It stops when destroyed,
/// and by itself after a minute at the latest, so a broken test cannot leave it running.
class LocalHttpServer {
public:
    struct Route {
        // The defaults let a test write Route{404, "not here"} and leave out the rest.
        Route(int status = 200, std::string body = {}, bool chunked = false, bool hang = false,
              std::string headers = {})
            : status(status),
              body(std::move(body)),
              chunked(chunked),
              hang(hang),
              headers(std::move(headers)) {}
        int status = 200;
        std::string body;
        /// Sent in chunks without a length, so only the receiver can tell the size.
        bool chunked = false;
        /// Accepts the request and never answers.
        bool hang = false;
        /// More header lines, each ending in "\r\n".
        std::string headers;
    };

    LocalHttpServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 asks the system for a free port; getsockname() below reads back which one it
        // chose.
        addr.sin_port = 0;
        socklen_t len = sizeof(addr);
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
            ::listen(listener_, 16) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
            // port_ stays 0 and no thread is started, which is how running() reports the failure.
            return;
        }
        port_ = ntohs(addr.sin_port);
        acceptor_ = std::thread([this] { acceptLoop(); });
    }

    ~LocalHttpServer() {
        stopping_ = true;
        // The acceptor is joined first, so no handler can be added once the list is taken.
        if (acceptor_.joinable()) acceptor_.join();
        std::vector<std::thread> handlers;
        {
            std::lock_guard lock(mutex_);
            // Handlers lock the same mutex to log their request, so joining them while holding it
            // could deadlock. They are moved out under the lock and joined after it is released.
            handlers.swap(handlers_);
        }
        for (auto& t : handlers) t.join();
        if (listener_ >= 0) ::close(listener_);
    }

    bool running() const { return port_ != 0; }
    /// "http://127.0.0.1:<port>".
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

    void serve(const std::string& path, Route route) {
        std::lock_guard lock(mutex_);
        // Replaces an earlier route for the path. Handlers work on a copy, so an answer already
        // under way is not changed.
        routes_[path] = std::move(route);
    }
    /// The request targets received so far (path and query), in order of arrival.
    std::vector<std::string> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    static constexpr auto kLifetime = std::chrono::seconds(60);

    bool expired() const { return stopping_ || std::chrono::steady_clock::now() - started_ > kLifetime; }

    void acceptLoop() {
        while (!expired()) {
            pollfd p{listener_, POLLIN, 0};
            // The 20 ms timeout lets the loop notice a stop soon even when nobody connects.
            if (::poll(&p, 1, 20) <= 0) continue;
            const int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) continue;
            std::lock_guard lock(mutex_);
            // Finished threads stay in the list until the destructor joins them.
            handlers_.emplace_back([this, fd] { handle(fd); });
        }
    }

    void handle(int fd) {
        std::string request;
        char buf[2048];
        // Reads until the blank line that ends the head, and gives up at 16384 bytes or when the
        // server expires.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384 && !expired()) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const ssize_t n = ::recv(fd, buf, sizeof(buf), 0);
            if (n <= 0) break;
            request.append(buf, static_cast<std::size_t>(n));
        }
        const std::size_t sp1 = request.find(' ');
        const std::size_t sp2 = request.find(' ', sp1 + 1);
        // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, which gives "/a?b=1". A request
        // without two spaces gets an empty target but is still logged.
        const std::string target = sp1 == std::string::npos || sp2 == std::string::npos
                                       ? ""
                                       : request.substr(sp1 + 1, sp2 - sp1 - 1);
        Route route{404, "not here"};
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(target);
            // Without a '?' find() returns npos, and substr() then keeps the whole target.
            auto it = routes_.find(target.substr(0, target.find('?')));
            if (it != routes_.end()) route = it->second;
        }
        if (route.hang) {
            while (!expired()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } else {
            std::string head =
                "HTTP/1.1 " + std::to_string(route.status) + " X\r\nConnection: close\r\n" + route.headers;
            if (route.chunked) {
                send(fd, head + "Transfer-Encoding: chunked\r\n\r\n");
                // Each chunk has its size in hex in front: a body of 100000 bytes goes out as
                // 10000 (65536 bytes) and 86a0 (34464 bytes). An empty body goes straight to the
                // closing chunk of size 0.
                for (std::size_t at = 0; at < route.body.size() && !expired(); at += 65536) {
                    const std::string part = route.body.substr(at, 65536);
                    char size[32];
                    std::snprintf(size, sizeof(size), "%zx\r\n", part.size());
                    if (!send(fd, size + part + "\r\n")) break;
                }
                send(fd, "0\r\n\r\n");
            } else {
                send(fd,
                     head + "Content-Length: " + std::to_string(route.body.size()) + "\r\n\r\n" + route.body);
            }
        }
        ::close(fd);
    }

    static bool send(int fd, const std::string& data) {
        std::size_t at = 0;
        while (at < data.size()) {
            // send() may take only part of the data, hence the loop. MSG_NOSIGNAL turns a
            // connection closed by the client into an error return; otherwise SIGPIPE could end
            // the test process.
            const ssize_t n = ::send(fd, data.data() + at, data.size() - at, MSG_NOSIGNAL);
            if (n <= 0) return false;
            at += static_cast<std::size_t>(n);
        }
        return true;
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    const std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    // Mutable so that requests() can lock it while being const.
    mutable std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::vector<std::string> requests_;
    std::vector<std::thread> handlers_;
    std::thread acceptor_;
};

}  // namespace tractor::testing
