#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "server/RecordsDatabase.h"

namespace pqxx {
class transaction_base;
}  // namespace pqxx

namespace records {

/// PostgreSQL through libpqxx. A connection lost (the database restarted) is opened again
/// for the next call; a call that meets the loss is tried once more on the new
/// connection, and a run's insert is idempotent, so the retry never keeps it twice.
class PostgresDatabase : public RecordsDatabase {
public:
    /// Connects to `uri` (postgresql://...); ok() says whether it could.
    explicit PostgresDatabase(std::string uri);
    ~PostgresDatabase() override;
    PostgresDatabase(const PostgresDatabase&) = delete;
    PostgresDatabase& operator=(const PostgresDatabase&) = delete;

    bool ok() const { return connection_ != nullptr; }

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
    bool connect();
    /// Runs `work` in one committed transaction; false (with error()) on a fault.
    bool transact(const std::function<void(pqxx::transaction_base&)>& work);

    std::string uri_;
    struct Connection;
    std::unique_ptr<Connection> connection_;
    std::mutex mutex_;
};

}  // namespace records
