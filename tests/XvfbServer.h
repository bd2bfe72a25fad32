#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace tractor::testing {

/// A real X server (Xvfb) of the test's own, with no window manager, on a display it
/// picks itself; stopped when this goes. display() is empty when Xvfb is missing or did
/// not start: the test then skips.
class XvfbServer {
public:
    static constexpr const char* kProgram = "/usr/bin/Xvfb";

    explicit XvfbServer(const char* screen = "1600x900x24") {
        if (::access(kProgram, X_OK) != 0) return;
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            // -displayfd: the server picks a free display and writes its number there.
            ::execl(kProgram, kProgram, "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        std::string number;
        char c;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~XvfbServer() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    /// ":N", or empty.
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace tractor::testing
