// A bounded load test of the records server on loopback: the real server (HTTP, the
// verifier, the database) on 127.0.0.1, N clients each a player of its own, for M seconds.
// Each client sends won runs (recorded from the reference driver on several courses and
// tractors; now and then the same run again, as a device that missed the answer would)
// and reads the course's board and its own place; once through its runs, it becomes a new
// player, whose runs the server must race again. It stops by itself and prints one line:
//
//   clients=8 seconds=10 requests=... requests_per_s=... p50_ms=... p99_ms=...
//   runs_sent=... runs_accepted=... verifications_per_s=... verifications_per_s_per_core=...
//   stored=... stored_once=yes
//
// verifications_per_s_per_core is one thread racing runs alone, before the clients start.
//
//   records_load_bench [--clients N] [--seconds M] [--threads T] [--db PATH|postgresql://...]
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "code/BuildSettings.h"
#include "code/courses/CourseHash.h"
#include "code/race/RunControls.h"
#include "server/RecordsDatabase.h"
#include "server/RecordsHttpServer.h"
#include "server/RecordsService.h"
#include "server/RunVerifier.h"
#include "tools/race-sim/RaceSim.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

struct Run {
    int level;
    int car;
    tractor::RunControls controls;
    std::string body;
};

std::vector<Run> recordRuns() {
    std::vector<Run> runs;
    for (int level = 1; level <= 5; ++level) {
        for (int car = 0; car < 4; ++car) {
            tractor::racesim::RaceSetup setup;
            setup.level = level;
            setup.car = car;
            setup.assetDir = tractor::BuildSettings::ASSET_DIR;
            const auto outcome = tractor::racesim::runRace(setup);
            if (outcome.result != "win") continue;
            Run r{level, car, outcome.controls, {}};
            r.body = json{{"course", tractor::courseHash(static_cast<std::uint32_t>(level))},
                          {"tractor", car},
                          {"version", tractor::BuildSettings::VERSION},
                          {"frames", r.controls.frames.size()},
                          {"timeMs", r.controls.raceMs()},
                          {"controls", tractor::toBase64(tractor::encodeControls(r.controls))}}
                         .dump();
            runs.push_back(std::move(r));
        }
    }
    return runs;
}

struct ClientFigures {
    std::vector<double> latenciesMs;
    long runsSent = 0;
    long failures = 0;
    std::set<std::string> kept;  // "player/run id" pairs the server said it keeps
};

double percentile(std::vector<double>& v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

}  // namespace

int main(int argc, char** argv) {
    int clients = 8;
    double seconds = 10;
    int threads = static_cast<int>(std::thread::hardware_concurrency());
    std::string where;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--clients") {
            clients = std::max(1, std::atoi(argv[i + 1]));
        } else if (arg == "--seconds") {
            seconds = std::max(1.0, std::atof(argv[i + 1]));
        } else if (arg == "--threads") {
            threads = std::max(1, std::atoi(argv[i + 1]));
        } else if (arg == "--db") {
            where = argv[i + 1];
        } else {
            std::fprintf(
                stderr, "usage: records_load_bench [--clients N] [--seconds M] [--threads T] [--db WHERE]\n");
            return 2;
        }
    }
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("records-load-" + std::to_string(::getpid()));
    if (where.empty()) {
        std::filesystem::create_directories(dir);
        where = (dir / "records.sqlite").string();
    }
    std::string error;
    auto db = records::openDatabase(where, error);
    if (!db) {
        std::fprintf(stderr, "records_load_bench: %s\n", error.c_str());
        return 1;
    }
    const std::int64_t storedBefore = db->runCount();
    const std::vector<Run> runs = recordRuns();
    records::RunVerifier verifier(tractor::BuildSettings::ASSET_DIR);

    // One core racing runs alone.
    const auto v0 = Clock::now();
    int alone = 0;
    while (std::chrono::duration<double>(Clock::now() - v0).count() < 2) {
        const Run& r = runs[static_cast<std::size_t>(alone) % runs.size()];
        records::RunClaim c{tractor::courseHash(static_cast<std::uint32_t>(r.level)),
                            r.car,
                            "load",
                            static_cast<std::int64_t>(r.controls.frames.size()),
                            r.controls.raceMs(),
                            tractor::encodeControls(r.controls)};
        if (!verifier.verify(c).accepted) {
            std::fprintf(stderr, "records_load_bench: a recorded run was refused\n");
            return 1;
        }
        ++alone;
    }
    const double perCore = alone / std::chrono::duration<double>(Clock::now() - v0).count();

    // Limits far above what the clients ask: all of them come from one address.
    records::ServiceLimits limits;
    limits.requestsPerMinutePerAddress = limits.requestBurstPerAddress = 1e9;
    limits.newPlayersPerHourPerAddress = limits.newPlayerBurstPerAddress = 1e9;
    limits.runsPerMinutePerPlayer = limits.runBurstPerPlayer = 1e9;
    records::RecordsService service(*db, verifier, limits);
    records::RecordsHttpServer server(service, threads);
    const int port = server.bind("127.0.0.1", 0);
    if (port <= 0) return 1;
    server.start();

    std::vector<ClientFigures> figures(static_cast<std::size_t>(clients));
    std::vector<std::thread> pool;
    const auto start = Clock::now();
    const auto stop =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (int c = 0; c < clients; ++c) {
        pool.emplace_back([&, c] {
            ClientFigures& f = figures[static_cast<std::size_t>(c)];
            httplib::Client client("127.0.0.1", port);
            client.set_read_timeout(30, 0);
            auto timed = [&f](auto&& call) {
                const auto t = Clock::now();
                auto res = call();
                f.latenciesMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t).count());
                if (!res || res->status >= 500) ++f.failures;
                return res;
            };
            // A player sends each recorded run once (and some twice); then the next player
            // of this client takes over, so runs keep coming that must be raced.
            std::string id;
            httplib::Headers auth;
            auto newPlayer = [&] {
                auto made = timed([&] { return client.Post("/v1/players", "", "application/json"); });
                if (!made || made->status != 201) return false;
                const json keys = json::parse(made->body);
                id = keys["id"];
                auth = {{"Authorization", "Player " + id + ":" + keys["secret"].get<std::string>()}};
                return true;
            };
            if (!newPlayer()) return;
            std::size_t next = static_cast<std::size_t>(c);
            for (long i = 0; Clock::now() < stop; ++i) {
                if (i > 0 && i % static_cast<long>(runs.size() + runs.size() / 4) == 0 && !newPlayer())
                    return;
                // Every fifth run is the one before sent again.
                const Run& r = runs[(i % 5 == 4 ? next - 1 : next++) % runs.size()];
                ++f.runsSent;
                auto sent = timed([&] { return client.Post("/v1/runs", auth, r.body, "application/json"); });
                if (sent && sent->status == 200)
                    f.kept.insert(id + "/" + std::to_string(json::parse(sent->body)["run"].get<long>()));
                const std::string course = tractor::courseHash(static_cast<std::uint32_t>(r.level));
                timed([&] { return client.Get(("/v1/courses/" + course + "/board?count=10").c_str()); });
                timed([&] { return client.Get(("/v1/courses/" + course + "/players/" + id).c_str()); });
            }
        });
    }
    for (auto& t : pool) t.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    server.stop();

    std::vector<double> all;
    long sent = 0, failures = 0;
    std::set<std::string> kept;
    for (ClientFigures& f : figures) {
        all.insert(all.end(), f.latenciesMs.begin(), f.latenciesMs.end());
        sent += f.runsSent;
        failures += f.failures;
        kept.insert(f.kept.begin(), f.kept.end());
    }
    const std::int64_t stored = db->runCount() - storedBefore;
    const auto requests = static_cast<double>(all.size());
    std::printf(
        "clients=%d seconds=%.1f server_threads=%d requests=%.0f requests_per_s=%.0f p50_ms=%.2f p99_ms=%.2f "
        "failures=%ld runs_sent=%ld runs_kept=%zu verifications_per_s=%.1f verifications_per_s_per_core=%.1f "
        "stored=%lld stored_once=%s\n",
        clients, elapsed, threads, requests, requests / elapsed, percentile(all, 0.5), percentile(all, 0.99),
        failures, sent, kept.size(), static_cast<double>(service.verifications()) / elapsed, perCore,
        static_cast<long long>(stored), stored == static_cast<std::int64_t>(kept.size()) ? "yes" : "NO");
    db.reset();
    std::filesystem::remove_all(dir);
    return stored == static_cast<std::int64_t>(kept.size()) && failures == 0 ? 0 : 1;
}
