/*
 * Drives the world records client against canned HTTP answers and an in-memory save, with no
 * network. A test turns the client on, offers a run or asks for records, and then calls deliver()
 * to let the pending answer arrive. Sending a first run takes two deliveries, one for the player's
 * keys and one for the run itself, so the number and order of deliver() calls matter. What is
 * checked is the requests made, the runs still waiting, and the ranks and records read from the
 * answers.
 */
#include <gtest/gtest.h>

#include <string>

#include "code/records/WorldRecords.h"
#include "platform/backend/headless/CannedHttp.h"
#include "platform/backend/headless/MemoryStore.h"

namespace tractor {
namespace {

const std::string kBase = "http://records.test";
const std::string kCourse(32, 'c');
// The answer to a request for a new player. The same id and secret must come back in the
// Authorization header of the run sent afterwards.
const std::string kPlayer =
    R"({"id":")" + std::string(32, 'a') + R"(","secret":")" + std::string(64, 'b') + R"("})";

// 120 idle frames and then 300 driven ones, 420 in all. The frame count sent covers both parts,
// but the time covers the 300 alone: 300 / 30 = 10 s, or 10000 ms.
RunControls aRun() {
    RunControls run;
    for (int i = 0; i < 120; ++i) run.add(false, false, false, false, false);
    for (int i = 0; i < 300; ++i) run.add(true, false, i % 7 == 0, false, true);
    return run;
}

// world points at http and its save callback captures this, so a Client must stay where it was
// built. http and store are declared first and so outlive world.
struct Client {
    pf::CannedHttp http;
    pf::MemoryStore store;
    WorldRecords world{&http, kBase, "0.1.0"};
    int saves = 0;
    Client() {
        // The client does not write to the store itself: it adds its state to a batch, and this
        // callback commits it. That is how a waiting run gets into the store that a second client
        // loads from.
        world.save = [this] {
            pf::StoreBatch b;
            world.addTo(b);
            store.write(b);
            ++saves;
        };
    }
};

TEST(WorldRecordsClient, SaysNothingToAnyServerWhileOff) {
    Client c;
    c.world.offer(kCourse, 0, aRun());
    c.world.askRecords({kCourse}, 0);
    c.world.pump();
    c.http.deliver();
    EXPECT_TRUE(c.http.requested.empty());
    EXPECT_EQ(c.world.waiting(), 0u);
}

TEST(WorldRecordsClient, AWonRunWaitsInTheSaveWhileOfflineAndIsSentLater) {
    Client c;
    c.world.on = true;
    c.world.offer(kCourse, 2, aRun());
    c.http.deliver();  // no answer at all: the network is away
    EXPECT_EQ(c.world.waiting(), 1u);
    EXPECT_FALSE(c.world.busy());

    // The next start of the game finds the run in its save.
    WorldRecords again(&c.http, kBase, "0.1.0");
    again.load(c.store);
    EXPECT_TRUE(again.on);
    ASSERT_EQ(again.waiting(), 1u);

    c.http.responses[kBase + "/v1/players"] = {true, 201, kPlayer};
    c.http.responses[kBase + "/v1/runs"] = {
        true, 200, R"({"accepted":true,"run":7,"rank":3,"players":12,"bestMs":40000})"};
    // With no keys yet, the client asks for a player first and can send the run only once they
    // have come, hence two deliveries.
    again.pump();
    c.http.deliver();  // the player's keys
    c.http.deliver();  // the run
    EXPECT_EQ(again.waiting(), 0u);
    ASSERT_TRUE(again.rank(kCourse));
    EXPECT_EQ(again.rank(kCourse)->rank, 3);
    EXPECT_EQ(again.rank(kCourse)->players, 12);
    const pf::Http::Request& sent = c.http.requests.back();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_NE(sent.body.find(R"("tractor":2)"), std::string::npos);
    EXPECT_NE(sent.body.find(R"("frames":420)"), std::string::npos);
    EXPECT_NE(sent.body.find(R"("timeMs":10000)"), std::string::npos) << "300 started frames at 30 a second";
    ASSERT_FALSE(sent.headers.empty());
    EXPECT_EQ(sent.headers[0], "Authorization: Player " + std::string(32, 'a') + ":" + std::string(64, 'b'));
}

// 422 and 400 are verdicts on the run, which sending again would not change, so it is dropped.
// 429, 503 and 0 (no answer) say nothing about the run, so it stays for another try. No case
// leaves a rank behind.
TEST(WorldRecordsClient, ARefusedRunLeavesTheOutboxAndABusyServerKeepsIt) {
    struct Case {
        int status;
        bool kept;
    };
    for (const Case k :
         {Case{422, false}, Case{400, false}, Case{429, true}, Case{503, true}, Case{0, true}}) {
        Client c;
        c.world.on = true;
        c.http.responses[kBase + "/v1/players"] = {true, 201, kPlayer};
        // The first field is true for a 2xx status, so it is false for all five cases.
        c.http.responses[kBase + "/v1/runs"] = {k.status >= 200 && k.status < 300, k.status, ""};
        c.world.offer(kCourse, 0, aRun());
        c.http.deliver();
        c.http.deliver();
        EXPECT_EQ(c.world.waiting(), k.kept ? 1u : 0u) << k.status;
        EXPECT_FALSE(c.world.rank(kCourse)) << k.status;
    }
}

TEST(WorldRecordsClient, KeysTheServerDoesNotKnowAreReplaced) {
    Client c;
    c.world.on = true;
    c.http.responses[kBase + "/v1/players"] = {true, 201, kPlayer};
    c.http.responses[kBase + "/v1/runs"] = {false, 401, ""};
    c.world.offer(kCourse, 0, aRun());
    c.http.deliver();  // keys
    c.http.deliver();  // 401: the keys go, new ones are asked for
    // The answer is swapped while the request for new keys is still pending, so the run's second
    // try meets the 200 and not the 401 again.
    c.http.responses[kBase + "/v1/runs"] = {true, 200,
                                            R"({"accepted":true,"run":1,"rank":1,"players":1,"bestMs":1})"};
    c.http.deliver();  // new keys
    c.http.deliver();  // the run
    EXPECT_EQ(c.world.waiting(), 0u);
    int made = 0;
    // Each comparison adds 0 or 1, so made counts the requests for keys: the first pair and its
    // replacement.
    for (const auto& url : c.http.requested) made += url == kBase + "/v1/players";
    EXPECT_EQ(made, 2);
}

TEST(WorldRecordsClient, ReadsACoursesRecordAndIgnoresAnswersThatAreNot) {
    const std::string board = kBase + "/v1/courses/" + kCourse + "/board?count=1&build=native";
    struct Case {
        const char* what;
        std::string body;
        bool read;
    };
    const Case cases[] = {
        {"a record", R"({"runs":[{"timeMs":41230,"run":9,"name":"Green Acres"}]})", true},
        {"no runs yet", R"({"runs":[]})", false},
        {"not JSON", "<html>", false},
        {"a time of the wrong type", R"({"runs":[{"timeMs":"fast","run":9}]})", false},
        {"runs not a list", R"({"runs":{"timeMs":1}})", false},
    };
    for (const Case& k : cases) {
        Client c;
        c.world.on = true;
        c.http.serve(board, k.body);
        // The second entry does not have the form of a course hash and must cause no request, so
        // one request is expected for two entries.
        c.world.askRecords({kCourse, "not a course"}, 0);
        c.http.deliver();
        EXPECT_EQ(c.world.record(kCourse).has_value(), k.read) << k.what;
        EXPECT_EQ(c.http.requested.size(), 1u) << k.what;
    }
    Client c;
    c.world.on = true;
    c.http.serve(board, cases[0].body);
    c.world.askRecords({kCourse}, 0);
    c.world.askRecords({kCourse}, 1000);
    EXPECT_EQ(c.http.requested.size(), 1u) << "asked again only after a minute";
    c.http.deliver();
    EXPECT_EQ(c.world.record(kCourse)->timeMs, 41230);
    EXPECT_EQ(c.world.record(kCourse)->name, "Green Acres");
}

}  // namespace
}  // namespace tractor
