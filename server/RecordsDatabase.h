#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace records {

/// A run the verifier accepted, as it is kept.
struct StoredRun {
    std::int64_t id = 0;
    std::string playerId;
    std::string course;
    int tractor = 0;
    std::string version;
    std::int64_t timeMs = 0;
    std::int64_t frames = 0;
    /// The compact form of its controls.
    std::vector<std::uint8_t> controls;
    /// Identifies the run among a player's runs: the same run sent twice has the same digest.
    std::string digest;
    /// The build family whose race code made it: "native" or "web".
    std::string build = "native";
};

/// One line of a course's board: a player's best run there.
struct BoardEntry {
    int rank = 0;
    std::string playerId;
    std::string name;
    StoredRun run;
};

/// Where the records server keeps players and accepted runs. Every value reaches the
/// database as a bound parameter, never inside the text of a statement. Each call is one
/// transaction; a call that returns has made its change durable.
class RecordsDatabase {
public:
    virtual ~RecordsDatabase() = default;

    /// Brings the schema up to the newest version, one migration at a time; false (with
    /// error()) when it cannot.
    virtual bool migrate() = 0;
    /// The schema version the database is at.
    virtual int schemaVersion() = 0;

    virtual bool addPlayer(const std::string& id, const std::string& secretHash) = 0;
    /// The stored hash of a player's secret; nullopt for an unknown player.
    virtual std::optional<std::string> secretHashOf(const std::string& id) = 0;
    virtual bool setName(const std::string& id, const std::string& name) = 0;

    /// Keeps an accepted run once: a run whose player and digest are already kept is not
    /// stored again, and the kept one's id is returned. nullopt on a database fault.
    virtual std::optional<std::int64_t> addRun(const StoredRun& run) = 0;
    /// The id of a player's kept run with this digest, if there is one.
    virtual std::optional<std::int64_t> keptRun(const std::string& playerId, const std::string& digest) = 0;
    /// The best `count` players of a course's board of one build family, fastest first
    /// (ties: the earlier run first).
    virtual std::vector<BoardEntry> board(const std::string& course, const std::string& build, int count) = 0;
    /// A player's place on that board (their best run), nullopt when they have none.
    virtual std::optional<BoardEntry> entryOf(const std::string& course, const std::string& build,
                                              const std::string& playerId) = 0;
    /// How many players have a run on that board.
    virtual std::int64_t playersOn(const std::string& course, const std::string& build) = 0;
    virtual std::optional<StoredRun> run(std::int64_t id) = 0;
    /// Every kept run (for the load test's count).
    virtual std::int64_t runCount() = 0;

    const std::string& error() const { return error_; }

protected:
    std::string error_;
};

/// The database a `--db` value names: a path (or nothing: records.sqlite in the working
/// folder) opens SQLite; postgresql://... connects to PostgreSQL. nullptr (with `error`)
/// when it cannot be opened.
std::unique_ptr<RecordsDatabase> openDatabase(const std::string& where, std::string& error);

}  // namespace records
