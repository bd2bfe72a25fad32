/*
 * Runs the rerace script as a child process and turns its printed result into a WebRace. The
 * controls go over in a temporary file, and the answer comes back through a pipe on the child's
 * standard output. Each call has its own file, pipe and child, so calls share only the paths set
 * at construction.
 */
#include "server/WebRacer.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

extern char** environ;

namespace records {

WebRacer::WebRacer(std::string node, std::string script, std::string assetDir)
    : node_(std::move(node)), script_(std::move(script)), assetDir_(std::move(assetDir)) {}

bool WebRacer::ready() const {
    std::error_code ec;
    return !script_.empty() && std::filesystem::is_regular_file(script_, ec) &&
           access(node_.c_str(), X_OK) == 0;
}

std::optional<WebRace> WebRacer::race(int level, int car, const std::vector<std::uint8_t>& controls) const {
    char path[] = "/tmp/tractor-records-run-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return std::nullopt;
    const bool written = write(fd, controls.data(), controls.size()) == static_cast<ssize_t>(controls.size());
    close(fd);
    int out[2];
    if (!written || pipe(out) != 0) {
        unlink(path);
        return std::nullopt;
    }
    const std::string levelText = std::to_string(level), carText = std::to_string(car);
    std::vector<std::string> args = {node_,     script_, "--assets", assetDir_,    "--level",
                                     levelText, "--car", carText,    "--controls", path};
    // argv points into the strings of args, which must stay unchanged until the spawn.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, node_.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must be closed, or the read below would never see the end
    // of the output.
    close(out[1]);
    std::string text;
    char buf[4096];
    ssize_t n = 0;
    while (spawned == 0 && (n = read(out[0], buf, sizeof buf)) > 0) {
        // Output past the cap is dropped but still read, so the child cannot block on a full pipe.
        if (text.size() < 65536) text.append(buf, static_cast<std::size_t>(n));
    }
    close(out[0]);
    int status = 0;
    if (spawned == 0) waitpid(pid, &status, 0);
    unlink(path);
    if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    // The last line: result=win|lost|unfinished|bad end=FRAME
    const std::size_t at = text.rfind("result=");
    if (at == std::string::npos) return std::nullopt;
    WebRace r;
    // The trailing space keeps a longer word from passing as a win. From "result=win end=812" come
    // won = true and endFrame = 812.
    r.won = text.compare(at, 11, "result=win ") == 0;
    const std::size_t end = text.find("end=", at);
    if (end == std::string::npos) return std::nullopt;
    r.endFrame = static_cast<std::size_t>(std::strtoull(text.c_str() + end + 4, nullptr, 10));
    return r;
}

}  // namespace records
