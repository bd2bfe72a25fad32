#pragma once

#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace records {

class RecordsService;

/// The records service over HTTP: bodies past the size limit are refused before they are
/// read in full, slow clients time out, and requests are served by a pool of threads. A
/// connection holds its thread while the client keeps it alive (5 s idle at most), so the
/// pool is sized for the connections of many devices at once, not for the processors: the
/// races themselves are limited by the verifier.
class RecordsHttpServer {
public:
    /// `threads` 0: defaultThreads().
    explicit RecordsHttpServer(RecordsService& service, int threads = 0);
    static int defaultThreads();
    ~RecordsHttpServer();
    RecordsHttpServer(const RecordsHttpServer&) = delete;
    RecordsHttpServer& operator=(const RecordsHttpServer&) = delete;

    /// Binds `host`:`port` (0: any free port); the port bound, or -1.
    int bind(const std::string& host, int port);
    /// Serves until stop(); blocks.
    bool listen();
    /// Serves on a thread of its own until stop() (for tests and the load test).
    void start();
    void stop();

private:
    std::unique_ptr<httplib::Server> http_;
    std::thread thread_;
};

}  // namespace records
