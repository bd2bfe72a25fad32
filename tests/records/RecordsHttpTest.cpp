#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/RateLimiter.h"
#include "server/RecordsHttpServer.h"
#include "tests/records/RecordsHarness.h"

namespace records::testing {
namespace {

// The real server on 127.0.0.1 and a real client: a player made, a run sent and ranked,
// the board read, and a body past the limit refused before it is read.
TEST(WorldRecordsHttp, ServesTheRecordsOnLoopbackAndRefusesOversizedBodies) {
    TestDatabase base("sqlite");
    auto db = base.open();
    ASSERT_TRUE(db);
    RunVerifier verifier(tractor::BuildSettings::ASSET_DIR);
    RecordsService service(*db, verifier);
    RecordsHttpServer server(service, 2);
    const int port = server.bind("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    server.start();

    httplib::Client client("127.0.0.1", port);
    const auto made = client.Post("/v1/players", "", "application/json");
    ASSERT_TRUE(made);
    ASSERT_EQ(made->status, 201);
    const json keys = json::parse(made->body);
    const httplib::Headers auth = {{"Authorization", "Player " + keys["id"].get<std::string>() + ":" +
                                                         keys["secret"].get<std::string>()}};
    const auto sent =
        client.Post("/v1/runs", auth, claimOf(1, 0, referenceRun(1, 0)).dump(), "application/json");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->status, 200) << sent->body;
    EXPECT_EQ(json::parse(sent->body)["rank"], 1);

    const auto board = client.Get(("/v1/courses/" + tractor::courseHash(1) + "/board?count=3").c_str());
    ASSERT_TRUE(board);
    EXPECT_EQ(board->status, 200);
    EXPECT_EQ(json::parse(board->body)["runs"][0]["player"], keys["id"]);

    // A browser page on another address asks before it sends, and may read the answers.
    const auto asked = client.Options("/v1/runs");
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->status, 204);
    EXPECT_EQ(asked->get_header_value("Access-Control-Allow-Origin"), "*");
    EXPECT_NE(asked->get_header_value("Access-Control-Allow-Headers").find("Authorization"),
              std::string::npos);
    EXPECT_EQ(board->get_header_value("Access-Control-Allow-Origin"), "*");

    const auto huge = client.Post("/v1/runs", auth, std::string(kMaxBodyBytes * 4, 'x'), "application/json");
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->status, 413);
    server.stop();
}

// Devices keep their connections alive between requests, and each such connection holds
// one of the server's threads while it waits: a server with as many threads as processors
// left the next device waiting until one timed out (5 s), longer than a phone's request
// may take. With many devices' connections held idle, a new one is still answered.
TEST(WorldRecordsHttp, ConnectionsHeldIdleByManyDevicesLeaveRoomForTheNext) {
    TestDatabase base("sqlite");
    auto db = base.open();
    ASSERT_TRUE(db);
    RunVerifier verifier(tractor::BuildSettings::ASSET_DIR);
    RecordsService service(*db, verifier);
    RecordsHttpServer server(service);
    const int port = server.bind("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    server.start();
    const std::string board = "/v1/courses/" + tractor::courseHash(1) + "/board";
    const int idle = std::max(16, 2 * static_cast<int>(std::thread::hardware_concurrency()));
    std::vector<std::unique_ptr<httplib::Client>> devices;
    for (int i = 0; i < idle; ++i) {
        devices.push_back(std::make_unique<httplib::Client>("127.0.0.1", port));
        devices.back()->set_keep_alive(true);
        const auto read = devices.back()->Get(board.c_str());
        ASSERT_TRUE(read) << "device " << i;
        EXPECT_EQ(read->status, 200);
    }
    httplib::Client next("127.0.0.1", port);
    // Under the server's 5 s keep-alive: an answer only a dropped idle connection made room
    // for comes too late.
    next.set_read_timeout(3, 0);
    const auto read = next.Get(board.c_str());
    ASSERT_TRUE(read) << httplib::to_string(read.error());
    EXPECT_EQ(read->status, 200);
    server.stop();
}

// At most racesAtOnce runs are raced together, each on a library of its own, and every
// caller gets its own run's verdict.
TEST(WorldRecordsVerifier, RunsSentTogetherAreRacedTwoAtATimeWithTheirOwnVerdicts) {
    RunVerifier verifier(tractor::BuildSettings::ASSET_DIR, nullptr, 2);
    ASSERT_TRUE(verifier.ready());
    struct Sent {
        int level;
        int car;
        bool honest;
    };
    const std::vector<Sent> sent = {{1, 0, true}, {2, 1, true}, {1, 2, false}, {3, 0, true}, {2, 0, false}};
    std::vector<RunClaim> claims;
    for (const Sent& s : sent) {
        json claim = claimOf(s.level, s.car, referenceRun(s.level, s.car));
        if (!s.honest) claim["timeMs"] = claim["timeMs"].get<std::int64_t>() - 1000;
        std::string why;
        const auto parsed = parseRunClaim(claim.dump(), why);
        ASSERT_TRUE(parsed) << why;
        claims.push_back(*parsed);
    }
    std::vector<Verdict> verdicts(sent.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < sent.size(); ++i)
        threads.emplace_back([&, i] { verdicts[i] = verifier.verify(claims[i]); });
    for (auto& t : threads) t.join();
    for (std::size_t i = 0; i < sent.size(); ++i)
        EXPECT_EQ(verdicts[i].accepted, sent[i].honest) << "run " << i << ": " << verdicts[i].reason;
}

// The database restarted under a running server: the next request finds it again and the
// run it had accepted before is there.
TEST(WorldRecordsPostgres, ARestartOfTheDatabaseLosesNoAcceptedRun) {
    const char* script = TRACTOR_POSTGRES_CLUSTER_SCRIPT;
    // A cluster of its own, so the restart stops no other test's database.
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("tractor-records-restart-" + std::to_string(::getpid())))
            .string();
    const std::string cluster = std::string(script) + " ";
    ASSERT_EQ(std::system((cluster + "start " + dir).c_str()), 0);
    std::string uri;
    std::ifstream(dir + "/uri") >> uri;
    {
        std::string error;
        auto db = openDatabase(uri, error);
        ASSERT_TRUE(db) << error;
        Harness h(*db);
        std::string id;
        const std::string player = h.newPlayer(&id);
        ASSERT_EQ(h.ask("POST", "/v1/runs", claimOf(1, 0, referenceRun(1, 0)).dump(), player).status, 200);

        ASSERT_EQ(std::system((cluster + "restart " + dir).c_str()), 0);
        const Response place = h.ask("GET", "/v1/courses/" + tractor::courseHash(1) + "/players/" + id);
        EXPECT_EQ(place.status, 200) << place.body;
        // And the same run sent again after the restart is still kept once.
        EXPECT_EQ(h.ask("POST", "/v1/runs", claimOf(1, 0, referenceRun(1, 0)).dump(), player).status, 200);
        EXPECT_EQ(db->runCount(), 1);
    }
    EXPECT_EQ(std::system((cluster + "stop " + dir).c_str()), 0);
}

TEST(WorldRecordsRateLimiter, AKeysBurstRefillsAtItsRateAndKeysAreApart) {
    using namespace std::chrono_literals;
    RateLimiter limiter(60, 2);  // one a second, two at once
    const auto t0 = RateLimiter::Clock::time_point{} + 1000s;
    EXPECT_TRUE(limiter.allow("a", t0));
    EXPECT_TRUE(limiter.allow("a", t0));
    EXPECT_FALSE(limiter.allow("a", t0));
    EXPECT_TRUE(limiter.allow("b", t0));
    EXPECT_FALSE(limiter.allow("a", t0 + 500ms));
    EXPECT_TRUE(limiter.allow("a", t0 + 1s));
    EXPECT_FALSE(limiter.allow("a", t0 + 1s));

    RateLimiter few(60, 1, 2);
    EXPECT_TRUE(few.allow("x", t0));
    EXPECT_TRUE(few.allow("y", t0));
    EXPECT_FALSE(few.allow("z", t0)) << "no room for a third key while two are held";
    EXPECT_TRUE(few.allow("z", t0 + 2s)) << "the full buckets are forgotten";
}

}  // namespace
}  // namespace records::testing
