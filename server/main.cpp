// tractor-records: the world records server. Takes won runs from the game, races each one
// again with the game's own race code and keeps it only when the race holds; serves the
// courses' boards and the kept runs' controls.
//
//   tractor-records [--db PATH|postgresql://...] [--bind ADDRESS] [--port N] [--threads N] [--races N]
//                   [--assets DIR] [--user NAME] [--runs-per-minute N] [--requests-per-minute N]
//                   [--web-rerace build-web/cmake/rerace.js [--node /usr/bin/node]]
//
// Boards are per build family: runs of the browser build ("build":"web") are raced by the
// browser build's own race code (its rerace tool under Node.js, --web-rerace), and refused
// when none is given.
// Started as root it takes on --user (no default: it will not serve as root) before it
// opens anything.
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "code/BuildSettings.h"
#include "code/courses/LevelStore.h"
#include "server/RecordsDatabase.h"
#include "server/RecordsHttpServer.h"
#include "server/RecordsService.h"
#include "server/RunVerifier.h"
#include "server/WebRacer.h"

namespace {

int usage() {
    std::fputs(
        "usage: tractor-records [--db PATH|postgresql://...] [--bind ADDRESS] [--port N] [--threads N]\n"
        "                       [--races N]\n"
        "                       [--assets DIR] [--user NAME] [--runs-per-minute N] [--requests-per-minute "
        "N]\n"
        "                       [--web-rerace FILE.js] [--node PATH]\n",
        stderr);
    return 2;
}

bool number(const char* text, long low, long high, long& out) {
    const char* end = text + std::strlen(text);
    const auto [p, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && p == end && out >= low && out <= high;
}

/// Gives up root for `user`'s ids, groups first; false when it cannot.
bool becomeUser(const std::string& user) {
    const passwd* pw = getpwnam(user.c_str());
    if (!pw || pw->pw_uid == 0) {
        std::fprintf(stderr, "tractor-records: no unprivileged user %s\n", user.c_str());
        return false;
    }
    if (setgroups(0, nullptr) != 0 || setgid(pw->pw_gid) != 0 || setuid(pw->pw_uid) != 0 || setuid(0) == 0) {
        std::fprintf(stderr, "tractor-records: cannot become %s: %s\n", user.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string db = "records.sqlite";
    std::string host = "127.0.0.1";
    std::string assets = tractor::BuildSettings::ASSET_DIR;
    std::string user;
    std::string webRerace;
    std::string node = "/usr/bin/node";
    long port = 8090;
    // 0: the defaults, a pool sized for many devices' connections and one race at once
    // per processor.
    long threads = 0;
    long races = 0;
    records::ServiceLimits limits;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return usage();
        const char* value = argv[++i];
        long n = 0;
        if (arg == "--db") {
            db = value;
        } else if (arg == "--bind") {
            host = value;
        } else if (arg == "--assets") {
            assets = value;
        } else if (arg == "--user") {
            user = value;
        } else if (arg == "--web-rerace") {
            webRerace = value;
        } else if (arg == "--node") {
            node = value;
        } else if (arg == "--port" && number(value, 0, 65535, n)) {
            port = n;
        } else if (arg == "--threads" && number(value, 1, 1024, n)) {
            threads = n;
        } else if (arg == "--races" && number(value, 1, 1024, n)) {
            races = n;
        } else if (arg == "--runs-per-minute" && number(value, 1, 1000000, n)) {
            limits.runsPerMinutePerPlayer = static_cast<double>(n);
            limits.runBurstPerPlayer = static_cast<double>(n);
        } else if (arg == "--requests-per-minute" && number(value, 1, 100000000, n)) {
            limits.requestsPerMinutePerAddress = static_cast<double>(n);
            limits.requestBurstPerAddress = static_cast<double>(n);
            limits.newPlayersPerHourPerAddress = static_cast<double>(n);
            limits.newPlayerBurstPerAddress = static_cast<double>(n);
        } else {
            return usage();
        }
    }
    if (geteuid() == 0) {
        if (user.empty()) {
            std::fputs("tractor-records: will not serve as root; give --user NAME (an unprivileged user)\n",
                       stderr);
            return 1;
        }
        if (!becomeUser(user)) return 1;
    }
    // The courses the runs are raced on are the game's, from the same folder.
    tractor::LevelStore::useCourseDir(assets + "/courses");
    records::WebRacer web(node, webRerace, assets);
    if (!webRerace.empty() && !web.ready()) {
        std::fprintf(stderr, "tractor-records: cannot race the browser build's runs with %s %s\n",
                     node.c_str(), webRerace.c_str());
        return 1;
    }
    records::RunVerifier verifier(assets, &web, static_cast<int>(races));
    if (!verifier.ready()) {
        std::fprintf(stderr, "tractor-records: cannot read the game's asset library in %s\n", assets.c_str());
        return 1;
    }
    std::string error;
    auto database = records::openDatabase(db, error);
    if (!database) {
        std::fprintf(stderr, "tractor-records: %s\n", error.c_str());
        return 1;
    }
    records::RecordsService service(*database, verifier, limits);
    records::RecordsHttpServer http(service, static_cast<int>(threads));
    const int bound = http.bind(host, static_cast<int>(port));
    if (bound < 0) {
        std::fprintf(stderr, "tractor-records: cannot listen on %s:%ld\n", host.c_str(), port);
        return 1;
    }
    std::printf("tractor-records: serving on http://%s:%d/ (schema %d)\n", host.c_str(), bound,
                database->schemaVersion());
    std::fflush(stdout);
    return http.listen() ? 0 : 1;
}
