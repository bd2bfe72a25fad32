/*
 * Puts requests straight to the records service, with no HTTP between, and checks its answers, the
 * runs stored and the number of runs raced again. The whole suite runs once on SQLite and once on
 * PostgreSQL. SetUp makes a fresh database for each test and opens it, and the test builds a
 * Harness on that, usually makes a player, posts claims built from reference runs and reads the
 * outcome back. The reference runs are cached for the whole process, so only the first use of a
 * level and tractor pays for the race.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/records/RecordsHarness.h"

namespace records::testing {
namespace {

// The parameter is the kind of database. base is declared before db, so db is destroyed first and
// its connection is closed before base deletes the file or drops the database.
class WorldRecordsOn : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        base = std::make_unique<TestDatabase>(GetParam());
        // A missing cluster is a failure and not a skip, so the PostgreSQL half cannot drop out
        // unnoticed. A fatal failure in SetUp also keeps the test's body from running.
        if (base->where().empty()) GTEST_FAIL() << "no PostgreSQL cluster (the suite's fixture starts one)";
        db = base->open();
        ASSERT_TRUE(db);
    }
    std::unique_ptr<TestDatabase> base;
    std::unique_ptr<RecordsDatabase> db;
};

std::string level1() { return tractor::courseHash(1); }

TEST_P(WorldRecordsOn, AWonRunIsRacedAgainKeptOnceAndRanked) {
    Harness h(*db);
    const std::string player = h.newPlayer();
    const json claim = claimOf(1, 0, referenceRun(1, 0));
    const Response first = h.ask("POST", "/v1/runs", claim.dump(), player);
    ASSERT_EQ(first.status, 200) << first.body;
    const json a = json::parse(first.body);
    EXPECT_TRUE(a["accepted"].get<bool>());
    EXPECT_EQ(a["rank"], 1);
    EXPECT_EQ(a["players"], 1);
    // The time in the answer must equal the claimed one, which claimOf took from the run's own
    // controls.
    EXPECT_EQ(a["timeMs"], claim["timeMs"]);

    // Sent again (a device that did not hear the answer): the same run, kept once.
    const Response again = h.ask("POST", "/v1/runs", claim.dump(), player);
    ASSERT_EQ(again.status, 200) << again.body;
    EXPECT_EQ(json::parse(again.body)["run"], a["run"]);
    EXPECT_EQ(db->runCount(), 1);
    EXPECT_EQ(h.service.verifications(), 1) << "a run sent again is found kept, not raced again";

    // Its controls come back as they were sent, to be raced as a ghost.
    const Response fetched = h.ask("GET", "/v1/runs/" + std::to_string(a["run"].get<long>()));
    ASSERT_EQ(fetched.status, 200);
    const json run = json::parse(fetched.body);
    EXPECT_EQ(run["controls"], claim["controls"]);
    EXPECT_EQ(run["course"], level1());
    EXPECT_EQ(run["frames"], claim["frames"]);
}

TEST_P(WorldRecordsOn, RefusesRunsThatDoNotHoldWhenRacedAgain) {
    Harness h(*db);
    const std::string player = h.newPlayer();
    const tractor::RunControls& won = referenceRun(1, 0);
    // Frames 300 to 419 are overwritten with braking, so the run must have at least 420 frames.
    // kStarted stays set, so these frames still count as race time, and the altered run has to be
    // raced to be found out.
    tractor::RunControls braked = won;
    for (std::size_t i = 300; i < 420; ++i)
        braked.frames[i] = tractor::RunControls::kStarted | tractor::RunControls::kDown;
    tractor::RunControls cut = won;
    // claimOf counts frames and time from the shortened run, so the claim agrees with itself.
    // Racing it again shows that the win is missing.
    cut.frames.resize(won.frames.size() - 30);

    struct Case {
        const char* what;
        json claim;
        const char* reason;  // a part of the reason given
    };
    // Each claim from here on starts as an honest one and has a single field changed, so a refusal
    // can be traced to that field. This one claims to be 1000 ms faster than its controls are.
    json fasterClaim = claimOf(1, 0, won);
    fasterClaim["timeMs"] = fasterClaim["timeMs"].get<long>() - 1000;
    json otherCourse = claimOf(1, 0, won);
    otherCourse["course"] = tractor::courseHash(2);
    json otherTractor = claimOf(1, 0, won);
    otherTractor["tractor"] = 3;
    json moreFrames = claimOf(1, 0, won);
    moreFrames["frames"] = won.frames.size() + 1;
    json unknownCourse = claimOf(1, 0, won);
    // 32 hex digits have the form of a course hash, so this is refused as an unknown course with
    // 422, and not as a malformed request with 400.
    unknownCourse["course"] = std::string(32, 'a');
    const Case cases[] = {
        {"altered controls", claimOf(1, 0, braked), "raced again"},
        {"a faked time", fasterClaim, "ms, not the"},
        {"controls cut before the win", claimOf(1, 0, cut), "raced again"},
        {"another course's run", otherCourse, "raced again"},
        {"another tractor's run", otherTractor, "raced again"},
        {"a frame count that is not the run's", moreFrames, "frames, not the"},
        {"a course no build has", unknownCourse, "no such course"},
    };
    for (const Case& c : cases) {
        const Response r = h.ask("POST", "/v1/runs", c.claim.dump(), player);
        EXPECT_EQ(r.status, 422) << c.what << ": " << r.body;
        const json j = json::parse(r.body);
        EXPECT_FALSE(j["accepted"].get<bool>()) << c.what;
        // Every case gives 422, so the part of the reason looked for here is what shows that the
        // run was refused on the intended ground.
        EXPECT_NE(j["reason"].get<std::string>().find(c.reason), std::string::npos)
            << c.what << ": " << r.body;
    }
    EXPECT_EQ(db->runCount(), 0);
}

TEST_P(WorldRecordsOn, RefusesRequestsThatAreNotRightBeforeRacingAnything) {
    Harness h(*db);
    const std::string player = h.newPlayer();
    const std::string good = claimOf(1, 0, referenceRun(1, 0)).dump();
    struct Case {
        const char* what;
        const char* method;
        std::string path;
        std::string body;
        std::string authorization;
        int status;
    };
    // Parses the good claim afresh on each call, so one case's change does not carry over into the
    // next.
    auto with = [&good](const char* key, const json& value) {
        json j = json::parse(good);
        j[key] = value;
        return j.dump();
    };
    // The header ends with the secret, so this changes its last digit: a 0 becomes 1 and anything
    // else becomes 0. The length and the hex form stay right, and only the comparison with the
    // stored secret can refuse it.
    const std::string wrongSecret = player.substr(0, player.size() - 1) + (player.back() == '0' ? "1" : "0");
    // The credential cases carry a good body and the body cases carry good credentials, so each
    // request has one thing wrong. The large body is one byte past the limit, the smallest that
    // must be refused.
    const Case cases[] = {
        {"no credentials", "POST", "/v1/runs", good, "", 401},
        {"a wrong secret", "POST", "/v1/runs", good, wrongSecret, 401},
        {"an unknown player", "POST", "/v1/runs", good,
         "Player " + std::string(32, '1') + ":" + std::string(64, '2'), 401},
        {"not JSON", "POST", "/v1/runs", "{\"course\":", player, 400},
        {"a field missing", "POST", "/v1/runs", R"({"course":"x"})", player, 400},
        {"a tractor out of range", "POST", "/v1/runs", with("tractor", 9), player, 400},
        {"more frames than a race lasts", "POST", "/v1/runs", with("frames", 100000), player, 400},
        {"controls not base64", "POST", "/v1/runs", with("controls", "!!"), player, 400},
        {"a body too large", "POST", "/v1/runs", std::string(kMaxBodyBytes + 1, ' '), player, 413},
        {"an unknown path", "GET", "/v1/nothing", "", "", 404},
        {"a course that is not a hash", "GET", "/v1/courses/x'%20OR%201=1/board", "", "", 404},
        {"a run that is not a number", "GET", "/v1/runs/1;DROP", "", "", 404},
    };
    for (const Case& c : cases) {
        const Response r = h.ask(c.method, c.path, c.body, c.authorization);
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.body;
    }
    // Racing a run is the costly step, so none of these requests may get as far as that.
    EXPECT_EQ(h.service.verifications(), 0);
}

TEST_P(WorldRecordsOn, TheBoardRanksEachPlayersBestRunAndNamesThem) {
    Harness h(*db);
    std::string idA, idB;
    const std::string a = h.newPlayer(&idA);
    const std::string b = h.newPlayer(&idB);
    const tractor::RunControls& slow = referenceRun(1, 0);
    const tractor::RunControls& fast = referenceRun(1, 3);
    // The order expected on the board rests on tractor 3 beating tractor 0 on this level. If a
    // change to the race reverses that, the test stops here and not at a puzzling rank further
    // down.
    ASSERT_LT(fast.raceMs(), slow.raceMs());
    // The spaces around the name are trimmed before it is kept: the board below shows "Green
    // Acres".
    ASSERT_EQ(h.ask("PUT", "/v1/players/me/name", R"({"name":"  Green Acres "})", b).status, 200);
    ASSERT_EQ(h.ask("POST", "/v1/runs", claimOf(1, 0, slow).dump(), a).status, 200);
    // The second player sends the very controls the first one sent. Sending a run twice is folded
    // into one for the same player, but here both players must get their own place on the board.
    ASSERT_EQ(h.ask("POST", "/v1/runs", claimOf(1, 0, slow).dump(), b).status, 200);
    ASSERT_EQ(h.ask("POST", "/v1/runs", claimOf(1, 3, fast).dump(), b).status, 200);

    const Response r = h.ask("GET", "/v1/courses/" + level1() + "/board", "", "", {{"count", "5"}});
    ASSERT_EQ(r.status, 200) << r.body;
    const json board = json::parse(r.body);
    // Three runs were accepted from two players. The second player's slower run is left out, which
    // puts the first player at rank 2 and not 3.
    EXPECT_EQ(board["players"], 2);
    ASSERT_EQ(board["runs"].size(), 2u) << "one line a player, their best run";
    EXPECT_EQ(board["runs"][0]["player"], idB);
    EXPECT_EQ(board["runs"][0]["name"], "Green Acres");
    EXPECT_EQ(board["runs"][0]["timeMs"], fast.raceMs());
    EXPECT_EQ(board["runs"][0]["tractor"], 3);
    EXPECT_EQ(board["runs"][1]["player"], idA);
    EXPECT_EQ(board["runs"][1]["rank"], 2);

    const Response place = h.ask("GET", "/v1/courses/" + level1() + "/players/" + idA);
    ASSERT_EQ(place.status, 200);
    EXPECT_EQ(json::parse(place.body)["rank"], 2);
    // A player without a run on the course has no place there, which is a 404 and not an empty
    // answer.
    EXPECT_EQ(h.ask("GET", "/v1/courses/" + tractor::courseHash(2) + "/players/" + idA).status, 404);
    EXPECT_EQ(h.ask("GET", "/v1/courses/" + level1() + "/board", "", "", {{"count", "0"}}).status, 400);
}

// The browser build's runs are raced by its own race code and ranked on boards of their
// own; a server without that race code refuses them, saying so.
TEST_P(WorldRecordsOn, BoardsArePerBuildFamily) {
    Harness h(*db);
    std::string id;
    const std::string p = h.newPlayer(&id);
    // The claim is honest apart from its build, so the 422 comes from the build alone. The Harness
    // gives its verifier nothing but the asset directory, so there is no browser race code to run
    // it with.
    json web = claimOf(1, 0, referenceRun(1, 0));
    web["build"] = "web";
    const Response refused = h.ask("POST", "/v1/runs", web.dump(), p);
    EXPECT_EQ(refused.status, 422);
    EXPECT_NE(refused.body.find("browser build"), std::string::npos) << refused.body;
    json odd = web;
    // A build name the service does not know makes the request malformed (400), while a known one
    // that this server cannot race is a refused run (422).
    odd["build"] = "toaster";
    EXPECT_EQ(h.ask("POST", "/v1/runs", odd.dump(), p).status, 400);

    ASSERT_EQ(h.ask("POST", "/v1/runs", claimOf(1, 0, referenceRun(1, 0)).dump(), p).status, 200);
    const std::string board = "/v1/courses/" + level1() + "/board";
    // Without a build in the query the board is the native one, which holds the run just accepted.
    // The web board stays empty, as the refused claim left nothing there.
    EXPECT_EQ(json::parse(h.ask("GET", board).body)["runs"].size(), 1u);
    EXPECT_EQ(json::parse(h.ask("GET", board, "", "", {{"build", "web"}}).body)["runs"].size(), 0u);
    EXPECT_EQ(h.ask("GET", "/v1/courses/" + level1() + "/players/" + id, "", "", {{"build", "web"}}).status,
              404);
    EXPECT_EQ(h.ask("GET", board, "", "", {{"build", "x"}}).status, 400);
}

TEST_P(WorldRecordsOn, NamesKeepToTheirRules) {
    Harness h(*db);
    const std::string p = h.newPlayer();
    // The refusals cover names too short or too long, a double space, characters outside the
    // permitted set, and barred words. Dots between the letters or digits in their place must not
    // hide such a word. The last name shows that an underscore, a hyphen, a dot and digits are
    // fine in themselves.
    const std::pair<const char*, int> cases[] = {
        {"Ma", 422},
        {"A name far too long for a board", 422},
        {"Two  spaces", 422},
        {"Semi;colon", 422},
        {"Ümlaut", 422},
        {"f.u.c.k", 422},
        {"5h1tface", 422},
        {"The Admin", 422},
        {"Tractor_Fan-3.0", 200},
    };
    for (const auto& [name, status] : cases) {
        const Response r = h.ask("PUT", "/v1/players/me/name", json{{"name", name}}.dump(), p);
        EXPECT_EQ(r.status, status) << name << ": " << r.body;
    }
}

TEST_P(WorldRecordsOn, RunsOfOnePlayerAreLimitedPerMinute) {
    ServiceLimits limits;
    limits.runsPerMinutePerPlayer = 1;
    limits.runBurstPerPlayer = 3;
    Harness h(*db, limits);
    const std::string p = h.newPlayer();
    const std::string q = h.newPlayer();
    // An empty claim is refused with 400 but still uses up one of the burst of three, so the limit
    // can be tested without racing anything. At one run a minute nothing is refilled in the time
    // the loop takes, and the fourth request gets 429.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(h.ask("POST", "/v1/runs", "{}", p).status, 400);
    EXPECT_EQ(h.ask("POST", "/v1/runs", "{}", p).status, 429);
    EXPECT_EQ(h.ask("POST", "/v1/runs", "{}", q).status, 400) << "another player is not held back";
}

TEST_P(WorldRecordsOn, AcceptedRunsOutliveTheServerAndTheSchemaStaysAtItsVersion) {
    std::string id;
    {
        // The Harness holds a reference to the database, so this block ends its life before db is
        // reset below.
        Harness h(*db);
        const std::string p = h.newPlayer(&id);
        ASSERT_EQ(h.ask("POST", "/v1/runs", claimOf(1, 0, referenceRun(1, 0)).dump(), p).status, 200);
    }
    const int version = db->schemaVersion();
    EXPECT_GE(version, 3);
    // The old connection is closed before the new one is opened, so what is read afterwards comes
    // from the database itself and not from the memory of the first object.
    db.reset();
    db = base->open();
    ASSERT_TRUE(db);
    // Opening a database that is already up to date must leave its schema version as it was.
    EXPECT_EQ(db->schemaVersion(), version);
    Harness h(*db);
    const Response r = h.ask("GET", "/v1/courses/" + level1() + "/players/" + id);
    ASSERT_EQ(r.status, 200) << r.body;
    EXPECT_EQ(json::parse(r.body)["timeMs"], referenceRun(1, 0).raceMs());
}

// The lambda names each instance after its database, so a failure reads as .../sqlite or
// .../postgres and not as an index. gtest allows only letters, digits and underscores in such
// names, which a new kind must respect.
INSTANTIATE_TEST_SUITE_P(Databases, WorldRecordsOn, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace records::testing
