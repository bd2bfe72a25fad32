/*
 * Queues won runs, sends them to the records server one at a time, and caches the records and
 * ranks that come back. offer fills the outbox and calls pump, which first obtains player keys if
 * there are none and then posts the front run. Each successful reply calls pump again, so the
 * queue drains by itself; after a failure the run stays until something calls pump. Reply handlers
 * use this object, so it has to stay alive while they can still run.
 */
#include "code/records/WorldRecords.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace tractor {

namespace {

using nlohmann::json;

// These name the entries in the player's save; renaming one abandons what was stored under it.
constexpr const char* kSwitchKey = "worldRecordsOn";
constexpr const char* kPlayerKey = "worldRecordsPlayer";
constexpr const char* kOutboxKey = "worldRecordsOutbox";
constexpr const char* kGhostKey = "worldRecordsGhost";
// The build family whose race code this game runs: the records server keeps a board for
// each, since the browser's sines part from the desktop's in their last bits.
#ifdef __EMSCRIPTEN__
constexpr const char* kBuildFamily = "web";
#else
constexpr const char* kBuildFamily = "native";
#endif
// A course's record is asked for again only after this long.
constexpr double kAskAgainMs = 60 * 1000;

std::vector<std::uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

std::optional<json> objectOf(const pf::HttpResponse& r) {
    // With exceptions turned off, malformed text yields a discarded value instead of a throw.
    json j = json::parse(r.body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}

template <class T>
std::optional<T> number(const json& j, const char* key) {
    const auto it = j.find(key);
    // A fraction such as 3.5 or a number in quotes counts as absent, just like a missing key.
    if (it == j.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<T>();
}

std::optional<std::string> textOf(const json& j, const char* key) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// Accepts lower-case digits only. A string that passes holds no space, colon, slash or line break,
// so it can go into the outbox lines, the key pair and the request paths without escaping.
bool isHex(const std::string& s, std::size_t n) {
    if (s.size() != n) return false;
    for (char c : s) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace

WorldRecords::WorldRecords(pf::Http* http, std::string baseUrl, std::string version)
    : http_(http), base_(std::move(baseUrl)), version_(std::move(version)) {}

void WorldRecords::load(pf::Store& store) {
    if (const auto v = store.get(kSwitchKey)) on = v->size() == 1 && (*v)[0] == 1;
    // Uses the switch read just above, so the order matters: the world ghost stays off when the
    // records are off.
    if (const auto v = store.get(kGhostKey)) ghostWorld = on && v->size() == 1 && (*v)[0] == 1;
    if (const auto v = store.get(kPlayerKey)) {
        const std::string keys(v->begin(), v->end());
        const std::size_t colon = keys.find(':');
        // Both halves must have the right form or neither is taken. An empty id then makes pump
        // ask for new keys.
        if (colon != std::string::npos && isHex(keys.substr(0, colon), 32) &&
            isHex(keys.substr(colon + 1), 64)) {
            id_ = keys.substr(0, colon);
            secret_ = keys.substr(colon + 1);
        }
    }
    if (const auto v = store.get(kOutboxKey)) {
        // One waiting run a line: its course, a space, its request body.
        const std::string text(v->begin(), v->end());
        std::size_t i = 0;
        while (i < text.size() && outbox_.size() < kMaxWaiting) {
            std::size_t end = text.find('\n', i);
            if (end == std::string::npos) end = text.size();
            const std::string line = text.substr(i, end - i);
            const std::size_t space = line.find(' ');
            // The course takes positions 0 to 31 and the space 32, so the body starts at 33.
            if (space == 32 && isHex(line.substr(0, 32), 32))
                outbox_.push_back({line.substr(0, 32), line.substr(33)});
            // Skips the line break; for a last line without one this goes past the end and stops
            // the loop.
            i = end + 1;
        }
    }
}

void WorldRecords::addTo(pf::StoreBatch& batch) const {
    batch[kSwitchKey] = {static_cast<std::uint8_t>(on ? 1 : 0)};
    batch[kGhostKey] = {static_cast<std::uint8_t>(ghostWorld ? 1 : 0)};
    // Writing an empty value, rather than nothing, clears keys that were dropped since the last
    // save.
    batch[kPlayerKey] = id_.empty() ? std::vector<std::uint8_t>{} : bytesOf(id_ + ":" + secret_);
    std::string text;
    // The line break can serve as separator because the body is JSON dumped without indentation,
    // where breaks inside strings are escaped.
    for (const Waiting& w : outbox_) text += w.course + " " + w.body + "\n";
    batch[kOutboxKey] = bytesOf(text);
}

std::string WorldRecords::authorization() const { return "Authorization: Player " + id_ + ":" + secret_; }

void WorldRecords::offer(const std::string& course, int car, const RunControls& run) {
    if (!on || !isHex(course, 32) || run.frames.empty()) return;
    // The body is built once, here, so a retry after a restart sends the same bytes, with the
    // version the run was made under.
    const json body{{"course", course},       {"tractor", car},
                    {"version", version_},    {"frames", run.frames.size()},
                    {"timeMs", run.raceMs()}, {"controls", toBase64(encodeControls(run))},
                    {"build", kBuildFamily}};
    // The run dropped may be the one being sent at this moment; sendFirst's reply handler allows
    // for that.
    if (outbox_.size() >= kMaxWaiting) outbox_.pop_front();
    outbox_.push_back({course, body.dump()});
    // Saved before sending, so the run is already handed over for saving if the game ends before
    // the reply.
    if (save) save();
    pump();
}

// Common path of all requests: it caps the reply size and the wait, and keeps the count that busy
// reads. Without an Http service it returns without ever calling `done`, so pump checks for one
// before sending_ can be set.
void WorldRecords::send(pf::Http::Request request, std::function<void(pf::HttpResponse&)> done) {
    if (!http_) return;
    ++requests_;
    request.maxBytes = 64 * 1024;
    request.timeoutMs = 15000;
    http_->get(std::move(request), [this, done = std::move(done)](pf::HttpResponse& r) {
        // Counted down before `done`, which may itself start the next request.
        --requests_;
        done(r);
    });
}

void WorldRecords::pump() {
    // sending_ covers only key and run requests, so a record lookup under way does not hold up the
    // outbox.
    if (!on || sending_ || outbox_.empty() || !http_) return;
    if (id_.empty()) {
        makePlayer();
    } else {
        sendFirst();
    }
}

void WorldRecords::makePlayer() {
    sending_ = true;
    pf::Http::Request r;
    r.url = base_ + "/v1/players";
    r.method = "POST";
    send(std::move(r), [this](pf::HttpResponse& res) {
        // Cleared before any early return; otherwise one failed reply would block the outbox for
        // the rest of the session.
        sending_ = false;
        const auto j = res.status == 201 ? objectOf(res) : std::nullopt;
        const auto id = j ? textOf(*j, "id") : std::nullopt;
        const auto secret = j ? textOf(*j, "secret") : std::nullopt;
        if (!id || !secret || !isHex(*id, 32) || !isHex(*secret, 64)) return;  // tried again later
        id_ = *id;
        secret_ = *secret;
        // The new keys are offered for saving before the first run goes out under them.
        if (save) save();
        pump();
    });
}

void WorldRecords::sendFirst() {
    sending_ = true;
    // A copy, because the outbox can change before the reply comes.
    const Waiting w = outbox_.front();
    pf::Http::Request r;
    r.url = base_ + "/v1/runs";
    r.method = "POST";
    r.body = w.body;
    r.headers = {authorization(), "Content-Type: application/json"};
    send(std::move(r), [this, course = w.course, body = w.body](pf::HttpResponse& res) {
        sending_ = false;
        if (res.status == 401) {
            // The server does not know these keys (its records were started afresh): new ones.
            id_.clear();
            secret_.clear();
            if (save) save();
            pump();
            return;
        }
        // Kept (200), or refused for good (a run the server's race does not confirm, a
        // request it cannot read): either way it leaves the outbox. Anything else waits.
        if (res.status != 200 && res.status != 422 && res.status != 400) return;
        // With 50 runs waiting, a new win pushes out the oldest, perhaps this one. The front is
        // then a different run that has not been sent, and the body comparison keeps it.
        if (!outbox_.empty() && outbox_.front().body == body) outbox_.pop_front();
        if (res.status == 200) {
            if (const auto j = objectOf(res)) {
                const auto place = number<int>(*j, "rank");
                const auto players = number<std::int64_t>(*j, "players");
                const auto best = number<std::int64_t>(*j, "bestMs");
                // The rank is stored only when all three numbers came; otherwise the earlier one
                // stays.
                if (place && players && best) ranks_[course] = {*place, *players, *best};
            }
            // The record may be this run now.
            askedAt_.erase(course);
        }
        if (save) save();
        if (changed) changed();
        pump();
    });
}

void WorldRecords::askRecords(const std::vector<std::string>& courses, double nowMs) {
    if (!on || !http_) return;
    for (const std::string& course : courses) {
        if (!isHex(course, 32)) continue;
        const auto it = askedAt_.find(course);
        // Asked at 10000 ms, a course is skipped until 70000 ms.
        if (it != askedAt_.end() && nowMs - it->second < kAskAgainMs) continue;
        // Noted when asking, not when answered, so a failed request also waits out the minute.
        askedAt_[course] = nowMs;
        pf::Http::Request r;
        r.url = base_ + "/v1/courses/" + course + "/board?count=1&build=" + kBuildFamily;
        send(std::move(r), [this, course](pf::HttpResponse& res) {
            const auto j = res.ok ? objectOf(res) : std::nullopt;
            if (!j) return;
            const auto runs = j->find("runs");
            // An empty or malformed board leaves the record known so far in place.
            if (runs == j->end() || !runs->is_array() || runs->empty() || !(*runs)[0].is_object()) return;
            const json& first = (*runs)[0];
            const auto ms = number<std::int64_t>(first, "timeMs");
            const auto run = number<std::int64_t>(first, "run");
            const auto name = textOf(first, "name");
            // The name may be missing, but without a time and a run number there is nothing to
            // show or download.
            if (!ms || !run || *ms <= 0) return;
            records_[course] = {*ms, *run, name ? name->substr(0, 16) : std::string()};
            if (changed) changed();
        });
    }
}

// Works only after askRecords has brought the course's record, whose run number it needs. When a
// check fails `done` is simply not called, so the caller must not wait for it.
void WorldRecords::askRecordRun(const std::string& course,
                                std::function<void(int car, RunControls run)> done) {
    const auto rec = record(course);
    if (!on || !http_ || !rec) return;
    pf::Http::Request r;
    r.url = base_ + "/v1/runs/" + std::to_string(rec->run);
    send(std::move(r), [course, done = std::move(done)](pf::HttpResponse& res) {
        const auto j = res.ok ? objectOf(res) : std::nullopt;
        // A missing field compares unequal to the text, so it is refused like a wrong one.
        // Controls from another build family could play out differently here.
        if (!j || textOf(*j, "course") != course || textOf(*j, "build") != kBuildFamily) return;
        const auto car = number<int>(*j, "tractor");
        const auto text = textOf(*j, "controls");
        if (!car || *car < 0 || *car > 3 || !text) return;
        const auto bytes = fromBase64(*text, 32 * 1024);
        auto run = bytes ? decodeControls(*bytes) : std::nullopt;
        if (!run) return;
        done(*car, std::move(*run));
    });
}

// Returns a copy, so the caller's value does not change when a later reply replaces the stored
// one.
std::optional<WorldRecord> WorldRecords::record(const std::string& course) const {
    const auto it = records_.find(course);
    return it == records_.end() ? std::nullopt : std::optional<WorldRecord>(it->second);
}

std::optional<WorldRank> WorldRecords::rank(const std::string& course) const {
    const auto it = ranks_.find(course);
    return it == ranks_.end() ? std::nullopt : std::optional<WorldRank>(it->second);
}

}  // namespace tractor
