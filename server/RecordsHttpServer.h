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
/// read in full, slow clients time out, and requests are served by a pool of threads.
class RecordsHttpServer {
public:
    RecordsHttpServer(RecordsService& service, int threads);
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
