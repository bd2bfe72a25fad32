// The browser's side of the network check (tests/web): WebHttp against the server that
// served this page. Each case's outcome is handed to the page as one line of text.

#include <emscripten/emscripten.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/web/WebHttp.h"

namespace {

EM_JS(void, pageOrigin, (char* into, int size), { stringToUTF8(location.origin, into, size); });

EM_JS(void, report, (const char* text), { window.httpCheck = UTF8ToString(text); });

struct Case {
    std::string name;
    pf::Http::Request request;
    bool ok;
    int status;
    /// Text the body must hold; empty: the body must be empty.
    std::string holds;
    bool cancelled;
};

struct Outcome {
    bool answered = false;
    /// What went wrong; empty when the answer was as expected.
    std::string wrong;
};

struct Check {
    pf::WebHttp http;
    std::vector<Case> cases;
    std::vector<Outcome> outcomes;
    int frames = 0;
};

std::unique_ptr<Check> check;

void finish() {
    std::string text;
    bool all = true;
    for (std::size_t i = 0; i < check->cases.size(); ++i) {
        const Case& c = check->cases[i];
        const Outcome& o = check->outcomes[i];
        const bool passed = c.cancelled ? !o.answered : o.answered && o.wrong.empty();
        all = all && passed;
        text += c.name + ": " + (passed ? "passed" : (o.answered ? o.wrong : "no answer")) + "\n";
    }
    text = std::string(all ? "all passed\n" : "failed\n") + text;
    report(text.c_str());
    emscripten_cancel_main_loop();
}

void frame() {
    check->http.deliver();
    bool waiting = false;
    for (std::size_t i = 0; i < check->cases.size(); ++i)
        waiting = waiting || (!check->outcomes[i].answered && !check->cases[i].cancelled);
    // Long after every answer is due: what has not come by now never will.
    if (!waiting || ++check->frames > 600) finish();
}

}  // namespace

int main() {
    char origin[256] = {};
    pageOrigin(origin, sizeof origin);
    const std::string base(origin);
    check = std::make_unique<Check>();
    check->cases = {
        {"found", {base + "/http-check.html?1234", 1 << 20, 5000}, true, 200, "network check", false},
        {"missing", {base + "/no-such-page", 1 << 20, 5000}, false, 404, "", false},
        {"over its size", {base + "/http-check.html", 100, 5000}, false, 0, "", false},
        {"not fetchable", {"file:///etc/passwd", 1 << 20, 5000}, false, 0, "", false},
        {"never resolves", {"https://promo.example.INVALID./feed.xml", 1 << 20, 5000}, false, 0, "", false},
        {"cancelled", {base + "/http-check.html", 1 << 20, 5000}, false, 0, "", true},
    };
    // The records server's kind of request: a POST with a body and an Authorization header.
    pf::Http::Request posted{base + "/echo", 1 << 20, 5000};
    posted.method = "POST";
    posted.body = "a run";
    posted.headers = {"Authorization: Player 1:2", "Content-Type: application/json"};
    check->cases.push_back({"posted with headers", posted, true, 200, "POST a run Player 1:2", false});
    check->outcomes.resize(check->cases.size());
    for (std::size_t i = 0; i < check->cases.size(); ++i) {
        const Case& c = check->cases[i];
        Outcome* o = &check->outcomes[i];
        const auto id = check->http.get(c.request, [&c, o](pf::HttpResponse& r) {
            o->answered = true;
            if (r.ok != c.ok || r.status != c.status) {
                o->wrong = "ok " + std::to_string(r.ok) + ", status " + std::to_string(r.status);
            } else if (c.holds.empty() ? !r.body.empty() : r.body.find(c.holds) == std::string::npos) {
                o->wrong = "unexpected body of " + std::to_string(r.body.size()) + " bytes";
            }
        });
        if (c.cancelled) check->http.cancel(id);
    }
    emscripten_set_main_loop(&frame, 0, 0);
    return 0;
}
