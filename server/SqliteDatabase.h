#pragma once

#include <mutex>
#include <string>

#include "server/RecordsDatabase.h"

struct sqlite3;

namespace records {

/// The embedded default: one SQLite file, written ahead (WAL) and synced at every commit,
/// so a run the server has accepted survives a crash of the server or the machine.
class SqliteDatabase : public RecordsDatabase {
public:
    /// Opens (creating it if need be) the file at `path`; ok() says whether it could.
    explicit SqliteDatabase(const std::string& path);
    ~SqliteDatabase() override;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    bool ok() const { return db_ != nullptr; }

    bool migrate() override;
    int schemaVersion() override;
    bool addPlayer(const std::string& id, const std::string& secretHash) override;
    std::optional<std::string> secretHashOf(const std::string& id) override;
    bool setName(const std::string& id, const std::string& name) override;
    std::optional<std::int64_t> addRun(const StoredRun& run) override;
    std::optional<std::int64_t> keptRun(const std::string& playerId, const std::string& digest) override;
    std::vector<BoardEntry> board(const std::string& course, const std::string& build, int count) override;
    std::optional<BoardEntry> entryOf(const std::string& course, const std::string& build,
                                      const std::string& playerId) override;
    std::int64_t playersOn(const std::string& course, const std::string& build) override;
    std::optional<StoredRun> run(std::int64_t id) override;
    std::int64_t runCount() override;

private:
    bool exec(const char* sql);

    sqlite3* db_ = nullptr;
    // One connection, used by one request at a time.
    std::mutex mutex_;
};

}  // namespace records
