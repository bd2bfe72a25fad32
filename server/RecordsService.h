#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "server/RateLimiter.h"
#include "server/RecordsDatabase.h"
#include "server/RunVerifier.h"

namespace records {

/// One request as the HTTP layer hands it over.
struct Request {
    std::string method;
    std::string path;
    std::map<std::string, std::string> query;
    std::string body;
    std::string authorization;
    /// The address the request came from: the key of its rate limits.
    std::string address;
};

struct Response {
    int status = 200;
    /// A JSON document.
    std::string body;
};

/// How much one player and one address may ask for.
struct ServiceLimits {
    double requestsPerMinutePerAddress = 600;
    double requestBurstPerAddress = 120;
    double newPlayersPerHourPerAddress = 30;
    double newPlayerBurstPerAddress = 10;
    double runsPerMinutePerPlayer = 20;
    double runBurstPerPlayer = 10;
    int maxBoardCount = 100;
};

/// The records server's rules, apart from HTTP:
///   POST /v1/players                  a new anonymous player: {"id", "secret"}
///   PUT  /v1/players/me/name          {"name"}: the player's name on the boards
///   POST /v1/runs                     a won run, raced again and kept if it holds
///   GET  /v1/courses/HASH/board?count=N&build=B   the best N players of a course
///   GET  /v1/courses/HASH/players/ID?build=B  a player's place on a course
/// Boards are per build family (build=native, the default, or web): each family's runs are
/// raced again by its own race code.
///   GET  /v1/runs/ID                  a kept run with its controls, to race as a ghost
/// Requests that act for a player carry "Authorization: Player ID:SECRET".
class RecordsService {
public:
    RecordsService(RecordsDatabase& db, const RunVerifier& verifier, ServiceLimits limits = {});

    Response handle(const Request& request);

    /// Runs raced again since start-up (for the load test's figures).
    std::int64_t verifications() const { return verifications_.load(); }

private:
    Response newPlayer(const Request& r);
    Response setName(const Request& r);
    Response submitRun(const Request& r);
    Response board(const std::string& course, const Request& r);
    Response place(const std::string& course, const std::string& player, const Request& r);
    Response runById(const std::string& id);
    /// The player a request acts for, if its credentials hold.
    std::optional<std::string> authenticate(const Request& r);

    RecordsDatabase& db_;
    const RunVerifier& verifier_;
    ServiceLimits limits_;
    RateLimiter perAddress_;
    RateLimiter newPlayers_;
    RateLimiter runsPerPlayer_;
    std::atomic<std::int64_t> verifications_{0};
};

}  // namespace records
