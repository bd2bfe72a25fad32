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

    // RecordsDatabase's calls, declared once for every database.
#include "server/RecordsDatabaseCalls.h"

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
