/*
 * Answers the records requests: handle() applies the address limit and the size limit, splits the
 * path and picks one method for it. Those that act for a player call authenticate() first, and a
 * submitted run passes through the parser, the digest lookup and, if it is new, the verifier
 * before the database keeps it. Failures become a status with a JSON "error", or a "reason" for a
 * run the verifier turns down. The service keeps no players or runs in memory, only the rate
 * limiters and a counter.
 */
#include "server/RecordsService.h"

#include <sodium.h>

#include <charconv>
#include <nlohmann/json.hpp>
#include <vector>

#include "code/race/RunControls.h"
#include "server/DisplayName.h"
#include "server/PlayerKeys.h"
#include "server/RecordsRequests.h"

namespace records {

namespace {

using nlohmann::json;

Response reply(int status, const json& body) { return {status, body.dump()}; }
Response refuse(int status, const std::string& why) { return reply(status, json{{"error", why}}); }

// Empty parts are dropped, so "/v1//runs/" gives "v1" and "runs", the same as "/v1/runs".
std::vector<std::string> split(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t i = 0;
    while (i < path.size()) {
        if (path[i] == '/') {
            ++i;
            continue;
        }
        const std::size_t j = path.find('/', i);
        parts.push_back(path.substr(i, j == std::string::npos ? std::string::npos : j - i));
        if (j == std::string::npos) break;
        i = j;
    }
    return parts;
}

bool isCourse(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// The whole text must be the number: "", "10x", "+5" and a value too large for 64 bits all give
// nullopt. "-5" is read, so callers needing a range check it themselves.
std::optional<std::int64_t> wholeNumber(const std::string& s) {
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Identifies a run among its player's: the same course, tractor and controls are the same run.
std::string digestOf(const RunClaim& c) {
    // Everything claimed counts: a kept run's digest never vouches for another claim.
    std::string text = c.course + "/" + std::to_string(c.tractor) + "/" + c.build + "/" +
                       std::to_string(c.frames) + "/" + std::to_string(c.timeMs) + "/";
    // The raw control bytes go last, after fields that hold no "/" of their own, so two different
    // claims cannot run together into the same text.
    text.append(c.controls.begin(), c.controls.end());
    unsigned char d[16];
    crypto_generichash(d, sizeof d, reinterpret_cast<const unsigned char*>(text.data()), text.size(), nullptr,
                       0);
    // 16 bytes make 32 hex digits, and sodium_bin2hex adds a terminating zero.
    char hex[33];
    sodium_bin2hex(hex, sizeof hex, d, sizeof d);
    return hex;
}

json entryJson(const BoardEntry& e) {
    return json{{"rank", e.rank},           {"player", e.playerId},   {"name", e.name},
                {"tractor", e.run.tractor}, {"timeMs", e.run.timeMs}, {"run", e.run.id}};
}

// The build family a board request names: native unless it says web.
std::optional<std::string> buildOf(const Request& r) {
    const auto it = r.query.find("build");
    if (it == r.query.end()) return std::string("native");
    if (it->second == "native" || it->second == "web") return it->second;
    return std::nullopt;
}

}  // namespace

// RateLimiter counts by the minute, so the hourly limit is divided by 60: 30 new players an hour
// refill half a token a minute, one every two minutes.
RecordsService::RecordsService(RecordsDatabase& db, const RunVerifier& verifier, ServiceLimits limits)
    : db_(db),
      verifier_(verifier),
      limits_(limits),
      perAddress_(limits.requestsPerMinutePerAddress, limits.requestBurstPerAddress),
      newPlayers_(limits.newPlayersPerHourPerAddress / 60, limits.newPlayerBurstPerAddress),
      runsPerPlayer_(limits.runsPerMinutePerPlayer, limits.runBurstPerPlayer) {}

Response RecordsService::handle(const Request& r) {
    // Comes before any parsing or database work, so a refused request costs little; requests for
    // unknown paths take a token too.
    if (!perAddress_.allow(r.address))
        return refuse(429, "too many requests from this address; try again later");
    if (r.body.size() > kMaxBodyBytes) return refuse(413, "the request is too large");
    const std::vector<std::string> p = split(r.path);
    if (p.size() < 2 || p[0] != "v1") return refuse(404, "no such resource");
    if (r.method == "POST" && p.size() == 2 && p[1] == "players") return newPlayer(r);
    if (r.method == "PUT" && p.size() == 4 && p[1] == "players" && p[2] == "me" && p[3] == "name")
        return setName(r);
    if (r.method == "POST" && p.size() == 2 && p[1] == "runs") return submitRun(r);
    if (r.method == "GET" && p.size() == 3 && p[1] == "runs") return runById(p[2]);
    // The hash is checked here, so board() and place() can rely on a well-formed course. One that
    // no course has is not refused by this test.
    if (r.method == "GET" && p.size() >= 4 && p[1] == "courses" && isCourse(p[2])) {
        if (p.size() == 4 && p[3] == "board") return board(p[2], r);
        if (p.size() == 5 && p[3] == "players") return place(p[2], p[4], r);
    }
    return refuse(404, "no such resource");
}

// An unknown player and a wrong secret both give nullopt, so the 401 made from it does not tell
// which it was.
std::optional<std::string> RecordsService::authenticate(const Request& r) {
    const auto credentials = parseAuthorization(r.authorization);
    if (!credentials) return std::nullopt;
    const auto hash = db_.secretHashOf(credentials->id);
    if (!hash || !PlayerKeys::matches(credentials->secret, *hash)) return std::nullopt;
    return credentials->id;
}

Response RecordsService::newPlayer(const Request& r) {
    // A second, tighter limit on top of the one in handle(): each new player takes a token from
    // both.
    if (!newPlayers_.allow(r.address))
        return refuse(429, "too many new players from this address; try again later");
    const PlayerKeys keys = PlayerKeys::make();
    // An empty id is treated as keys that could not be made, and nothing is stored.
    if (keys.id.empty() || !db_.addPlayer(keys.id, PlayerKeys::hashOf(keys.secret))) {
        return refuse(503, "the records cannot be written now");
    }
    // The only answer that carries the secret. The database is given just its hash, so it cannot
    // be shown again later.
    return reply(201, json{{"id", keys.id}, {"secret", keys.secret}});
}

Response RecordsService::setName(const Request& r) {
    const auto player = authenticate(r);
    if (!player) return refuse(401, "unknown player or wrong secret");
    std::string why;
    const auto asked = parseNameRequest(r.body, why);
    // 400 is for a body that is not the expected JSON, 422 below for a well-formed name that the
    // name rules refuse.
    if (!asked) return refuse(400, why);
    const auto name = DisplayName::check(*asked, why);
    if (!name) return refuse(422, why);
    if (!db_.setName(*player, *name)) return refuse(503, "the records cannot be written now");
    // Returns the name as DisplayName::check() gave it, which is what was stored.
    return reply(200, json{{"name", *name}});
}

Response RecordsService::submitRun(const Request& r) {
    const auto player = authenticate(r);
    if (!player) return refuse(401, "unknown player or wrong secret");
    // Keyed by the authenticated player, so nobody can use up another's tokens without the secret.
    // The token is taken before the body is parsed: malformed claims and repeats count as well.
    if (!runsPerPlayer_.allow(*player)) return refuse(429, "too many runs from this player; try again later");
    std::string why;
    const auto claim = parseRunClaim(r.body, why);
    if (!claim) return refuse(400, why);
    StoredRun run;
    run.digest = digestOf(*claim);
    // A run sent again (its answer lost on the way) is found kept without racing it again.
    std::optional<std::int64_t> id = db_.keptRun(*player, run.digest);
    if (!id) {
        // Counts only races really asked for, not runs found kept; atomic because requests are
        // served on several threads.
        verifications_.fetch_add(1);
        const Verdict verdict = verifier_.verify(*claim);
        if (!verdict.accepted) return reply(422, json{{"accepted", false}, {"reason", verdict.reason}});
    }
    run.playerId = *player;
    run.course = claim->course;
    run.tractor = claim->tractor;
    run.version = claim->version;
    run.timeMs = claim->timeMs;
    run.frames = claim->frames;
    run.controls = claim->controls;
    run.build = claim->build;
    // Two copies of one new run arriving together can both miss the lookup and both be raced;
    // addRun() then keeps one and returns its id to both.
    if (!id) id = db_.addRun(run);
    if (!id) return refuse(503, "the records cannot be written now");
    json out{{"accepted", true}, {"run", *id}, {"timeMs", run.timeMs}};
    // The rank belongs to the player's best run, which may be another than this one: sending 38000
    // ms after a kept 37000 gives timeMs 38000 and bestMs 37000. Without an entry the two fields
    // are left out and the run still counts as accepted.
    if (const auto entry = db_.entryOf(run.course, run.build, *player)) {
        out["rank"] = entry->rank;
        out["bestMs"] = entry->run.timeMs;
    }
    out["players"] = db_.playersOn(run.course, run.build);
    return reply(200, out);
}

Response RecordsService::board(const std::string& course, const Request& r) {
    const auto build = buildOf(r);
    if (!build) return refuse(400, "build is not native or web");
    int count = 10;
    if (const auto it = r.query.find("count"); it != r.query.end()) {
        const auto n = wholeNumber(it->second);
        // Checked in 64 bits before the cast to int below, so a huge count is refused and not cut
        // down to a small one.
        if (!n || *n < 1 || *n > limits_.maxBoardCount) return refuse(400, "count is not 1 to 100");
        count = static_cast<int>(*n);
    }
    // Made an array from the start, so a board without runs is sent as [] and not as null.
    json runs = json::array();
    for (const BoardEntry& e : db_.board(course, *build, count)) runs.push_back(entryJson(e));
    return reply(200, json{{"course", course},
                           {"build", *build},
                           {"players", db_.playersOn(course, *build)},
                           {"runs", runs}});
}

Response RecordsService::place(const std::string& course, const std::string& player, const Request& r) {
    const auto build = buildOf(r);
    if (!build) return refuse(400, "build is not native or web");
    // A malformed id is refused without asking the database.
    if (!PlayerKeys::isId(player)) return refuse(404, "no such player");
    const auto entry = db_.entryOf(course, *build, player);
    if (!entry) return refuse(404, "the player has no run on this course");
    json out = entryJson(*entry);
    out["players"] = db_.playersOn(course, *build);
    return reply(200, out);
}

Response RecordsService::runById(const std::string& id) {
    const auto n = wholeNumber(id);
    // An id that is not a number gets the same 404 as one no run has.
    const auto run = n ? db_.run(*n) : std::nullopt;
    if (!run) return refuse(404, "no such run");
    return reply(200, json{{"run", run->id},
                           {"course", run->course},
                           {"tractor", run->tractor},
                           {"version", run->version},
                           {"frames", run->frames},
                           {"timeMs", run->timeMs},
                           {"build", run->build},
                           {"controls", tractor::toBase64(run->controls)}});
}

}  // namespace records
