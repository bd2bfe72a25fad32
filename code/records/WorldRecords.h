#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "code/race/RunControls.h"
#include "platform/backend/Http.h"
#include "platform/backend/Store.h"

namespace tractor {

/// A course's world record as the records server last told it.
struct WorldRecord {
    std::int64_t timeMs = 0;
    std::int64_t run = 0;
    std::string name;
};

/// Where the player's own run stands on its course's board.
struct WorldRank {
    int rank = 0;
    std::int64_t players = 0;
    std::int64_t timeMs = 0;
};

/// The game's side of the world records: off until the player turns it on, and then the
/// only part of the game that talks to the records server. A won run goes into an outbox
/// kept in the save and is sent in the background, one request at a time; what cannot be
/// sent (no network, a server away) waits for the next try. Answers arrive between frames
/// through the Http service, so no frame waits for the network. Everything that comes
/// back is outside input and read defensively.
class WorldRecords {
public:
    /// `baseUrl` is the server's scheme and host (no slash at the end).
    WorldRecords(pf::Http* http, std::string baseUrl, std::string version);

    /// The player's switch. Off, nothing is sent or asked for.
    bool on = false;
    /// The ghost switch's third state: the world record's run raced as the ghost.
    bool ghostWorld = false;

    void load(pf::Store& store);
    /// The switch, the player's keys and the outbox, for a save's batch.
    void addTo(pf::StoreBatch& batch) const;

    /// A won run of `course` with tractor `car`: into the outbox, then sent when it can be.
    /// Nothing happens while the switch is off.
    void offer(const std::string& course, int car, const RunControls& run);
    /// Sends what waits, unless a request is under way.
    void pump();
    /// Asks for the records of these courses (each at most once a minute).
    void askRecords(const std::vector<std::string>& courses, double nowMs);
    /// Downloads the controls of a course's record (asked for before): `done` gets the
    /// record's tractor and controls, on the game's thread, unless it cannot be had.
    void askRecordRun(const std::string& course, std::function<void(int car, RunControls run)> done);

    std::optional<WorldRecord> record(const std::string& course) const;
    std::optional<WorldRank> rank(const std::string& course) const;
    /// Runs waiting to be sent.
    std::size_t waiting() const { return outbox_.size(); }
    /// Whether a request is under way.
    bool busy() const { return requests_ > 0; }
    const std::string& playerId() const { return id_; }

    /// Something new to show (a rank, a record) has arrived.
    std::function<void()> changed;
    /// The keys or the outbox changed: the game writes them with addTo.
    std::function<void()> save;

    /// Runs kept at most while they wait (the oldest go first): a week of wins offline.
    static constexpr std::size_t kMaxWaiting = 50;

private:
    struct Waiting {
        std::string course;
        std::string body;
    };
    void send(pf::Http::Request request, std::function<void(pf::HttpResponse&)> done);
    void makePlayer();
    void sendFirst();
    std::string authorization() const;

    pf::Http* http_;
    std::string base_;
    std::string version_;
    std::string id_;
    std::string secret_;
    std::deque<Waiting> outbox_;
    std::map<std::string, WorldRecord> records_;
    std::map<std::string, WorldRank> ranks_;
    std::map<std::string, double> askedAt_;
    int requests_ = 0;
    bool sending_ = false;
};

}  // namespace tractor
