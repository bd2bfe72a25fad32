/*
 * Checks the curl service against a small server run by the test, the canned service against its
 * table, and the rule on which addresses may be fetched at all. In both services get() only starts
 * a request and returns its id; the completion runs later, inside deliver(), unless cancel() was
 * given that id first. The curl tests therefore call deliver() repeatedly up to a deadline, while
 * for the canned service one call is enough.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/Http.h"
#include "platform/backend/curl/CurlHttp.h"
#include "platform/backend/headless/CannedHttp.h"
#include "tests/LocalHttpServer.h"

namespace {

using tractor::testing::LocalHttpServer;

/// Delivers until the completion has run, for ten seconds at most.
std::optional<pf::HttpResponse> fetch(pf::Http& http, const pf::Http::Request& request) {
    std::optional<pf::HttpResponse> got;
    http.get(request, [&](pf::HttpResponse& r) { got = r; });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!got && std::chrono::steady_clock::now() < until) {
        http.deliver();
        // Sleeps only while nothing has come, so an answered fetch returns at once.
        if (!got) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Empty means that no completion ran in time, which is different from a response whose ok is
    // false.
    return got;
}

struct FetchCase {
    const char* name;
    LocalHttpServer::Route route;
    // The cap on the body: one of exactly this size is accepted, and a longer one fails the fetch
    // instead of being cut short.
    std::size_t maxBytes;
    bool ok;
    // 0 when the time limit or the cap ended the fetch, even though the route would answer 200.
    int status;
};

class HttpServiceCurl : public ::testing::TestWithParam<FetchCase> {};

TEST_P(HttpServiceCurl, AnswersAsTheServerAndTheLimitsDecide) {
    const FetchCase& c = GetParam();
    LocalHttpServer server;
    ASSERT_TRUE(server.running());
    server.serve("/thing", c.route);
    pf::CurlHttp::Options options;
    // Overrides the 5000 asked for by the request below, so the unanswered case ends long before
    // fetch() gives up waiting.
    options.maxTimeoutMs = 400;
    pf::CurlHttp http(options);
    const auto r = fetch(http, {server.base() + "/thing?1234", c.maxBytes, 5000});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->ok, c.ok);
    EXPECT_EQ(r->status, c.status);
    // A failed fetch hands over no body, so the text sent with a 404 or a 500 must not come
    // through.
    EXPECT_EQ(r->body, c.ok ? c.route.body : "");
}

// Longer than the cap of 256 * 1024 = 262144 used below.
const std::string kLong(300000, 'x');

// The cap is tried with a length declared up front and with a chunked body, whose size is known
// only as it arrives. Both have to fail in the same way.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpServiceCurl,
    ::testing::Values(FetchCase{"Found", {200, "<feed/>"}, 1000, true, 200},
                      FetchCase{"NotFound", {404, "gone"}, 1000, false, 404},
                      FetchCase{"ServerError", {500, "broken"}, 1000, false, 500},
                      FetchCase{"NoAnswerTimesOut", {200, "late", false, true}, 1000, false, 0},
                      FetchCase{"LengthOverCap", {200, kLong}, 256 * 1024, false, 0},
                      FetchCase{"ChunkedOverCap", {200, kLong, true}, 256 * 1024, false, 0},
                      FetchCase{"ChunkedWithinCap", {200, kLong, true}, kLong.size(), true, 200},
                      FetchCase{"ExactlyAtCap", {200, "12345"}, 5, true, 200}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HttpServiceCurlAddresses, OnlyWebAddressesAreFetched) {
    LocalHttpServer server;
    ASSERT_TRUE(server.running());
    server.serve("/x", {200, "secret"});
    pf::CurlHttp http;
    const std::string hostPort = server.base().substr(7);
    for (const std::string& url : std::vector<std::string>{
             "file:///etc/passwd", "ftp://" + hostPort + "/x", "gopher://" + hostPort + "/x",
             "dict://" + hostPort + "/x", hostPort + "/x", "http:///x", "http://" + hostPort + "/x y"}) {
        // A refused address still gets its completion, so a caller that waits for one is not left
        // waiting.
        const auto r = fetch(http, {url, 1000, 2000});
        ASSERT_TRUE(r) << url;
        EXPECT_FALSE(r->ok) << url;
        EXPECT_TRUE(r->body.empty()) << url;
    }
    // Several of these addresses point at the running server, where /x is ready to answer, so an
    // empty list shows that no request reached it.
    EXPECT_TRUE(server.requests().empty());
}

TEST(HttpServiceCurlAddresses, RedirectsAreFollowedOnlyToWebAddresses) {
    LocalHttpServer server;
    ASSERT_TRUE(server.running());
    server.serve("/target", {200, "moved here"});
    // The last field is a raw header line and therefore carries its own line ending.
    server.serve("/web", {302, "", false, false, "Location: " + server.base() + "/target\r\n"});
    // The first address is an ordinary web one, so only a check of the redirect's target can stop
    // this fetch.
    server.serve("/local", {302, "", false, false, "Location: file:///etc/passwd\r\n"});
    pf::CurlHttp http;
    const auto web = fetch(http, {server.base() + "/web", 1000, 2000});
    ASSERT_TRUE(web);
    EXPECT_TRUE(web->ok);
    EXPECT_EQ(web->body, "moved here");
    const auto local = fetch(http, {server.base() + "/local", 1000, 2000});
    ASSERT_TRUE(local);
    EXPECT_FALSE(local->ok);
    EXPECT_TRUE(local->body.empty());
}

TEST(HttpServiceCurlDelivery, CompletionsRunOnlyInDeliverAndNeverWhenCancelled) {
    LocalHttpServer server;
    ASSERT_TRUE(server.running());
    server.serve("/a", {200, "a"});
    server.serve("/b", {200, "b"});
    pf::CurlHttp http;
    int aCalls = 0, bCalls = 0;
    http.get({server.base() + "/a", 100, 5000}, [&](pf::HttpResponse&) { ++aCalls; });
    const auto b = http.get({server.base() + "/b", 100, 5000}, [&](pf::HttpResponse&) { ++bCalls; });
    http.cancel(b);
    // Cancelling an id a second time has to do no harm.
    http.cancel(b);
    // The transfers finish on the worker meanwhile; nothing runs until deliver().
    while (server.requests().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Leaves time for the answer to arrive after the request was seen, so that a count of 0 does
    // not merely mean it was still on its way.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(aCalls, 0);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (aCalls == 0 && std::chrono::steady_clock::now() < until) {
        http.deliver();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // One more round, in which a second call for a or a late one for b would be counted.
    http.deliver();
    EXPECT_EQ(aCalls, 1);
    EXPECT_EQ(bCalls, 0);
}

TEST(HttpServiceCurlDelivery, DestroyingTheServiceAbortsWhatRuns) {
    LocalHttpServer server;
    ASSERT_TRUE(server.running());
    server.serve("/slow", {200, "", false, true});
    bool called = false;
    {
        // The inner scope destroys the service while the server is still holding its answer back.
        // The flag lives outside it, so a completion run during destruction would be noticed.
        pf::CurlHttp http;
        http.get({server.base() + "/slow", 100, 20000}, [&](pf::HttpResponse&) { called = true; });
        while (server.requests().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(called);
}

TEST(HttpServiceCanned, AnswersFromItsTableByWholeAddressThenWithoutQuery) {
    pf::CannedHttp http;
    http.serve("https://h.test/feed.xml", "plain");
    http.serve("https://h.test/feed.xml?7", "exact");
    // A failure with a body of its own, which has to reach the completion with the body emptied.
    http.responses["https://h.test/missing"] = pf::HttpResponse{false, 404, "body of an error"};
    struct Case {
        std::string url;
        std::size_t cap;
        bool ok;
        std::string body;
    };
    // "?7" has an entry of its own, while "?1234" has none and falls back to the address without
    // its query. "plain" is five bytes long, so a cap of 3 turns it into a failure.
    for (const Case& c :
         {Case{"https://h.test/feed.xml?7", 100, true, "exact"},
          Case{"https://h.test/feed.xml?1234", 100, true, "plain"},
          Case{"https://h.test/feed.xml", 3, false, ""}, Case{"https://h.test/missing", 100, false, ""},
          Case{"https://h.test/unknown", 100, false, ""}, Case{"file:///h.test/feed.xml", 100, false, ""}}) {
        std::optional<pf::HttpResponse> got;
        http.get({c.url, c.cap, 1000}, [&](pf::HttpResponse& r) { got = r; });
        EXPECT_FALSE(got) << "answered inside get: " << c.url;
        http.deliver();
        ASSERT_TRUE(got) << c.url;
        EXPECT_EQ(got->ok, c.ok) << c.url;
        EXPECT_EQ(got->body, c.body) << c.url;
    }
}

TEST(HttpServiceCanned, ACompletionMayCancelOneDeliveredAfterIt) {
    pf::CannedHttp http;
    http.serve("https://h.test/a", "a");
    int second = 0;
    pf::Http::Id b = 0;
    // Captures b by reference because its id is known only after the second get(). Both answers
    // are due in the same deliver(), so the cancel has to take effect in the middle of that round.
    http.get({"https://h.test/a"}, [&](pf::HttpResponse&) { http.cancel(b); });
    b = http.get({"https://h.test/a"}, [&](pf::HttpResponse&) { ++second; });
    http.deliver();
    EXPECT_EQ(second, 0);
}

TEST(HttpServiceAddress, FetchableAddresses) {
    struct Case {
        const char* url;
        bool fetchable;
    };
    // What passes has http or https as its scheme, in capitals or not, then two slashes and a host
    // that is not empty; a path is not needed. A space or a line break rules an address out.
    for (const Case& c :
         {Case{"https://promo.example.invalid/reclm/mobilegames.xml?1234", true},
          Case{"HTTP://127.0.0.1:8080/a.png", true}, Case{"http://h", true}, Case{"https://", false},
          Case{"https:///path", false}, Case{"http:/h/a", false}, Case{"file:///etc/passwd", false},
          Case{"javascript:alert(1)", false}, Case{"market://details?id=x", false}, Case{"ftp://h/a", false},
          Case{"//h/a.png", false}, Case{"a.png", false}, Case{"", false}, Case{"http://h/a b.png", false},
          Case{"http://h/a\n.png", false}}) {
        EXPECT_EQ(pf::Http::fetchable(c.url), c.fetchable) << c.url;
    }
}

}  // namespace
