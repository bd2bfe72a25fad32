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

    // RecordsDatabase's calls, declared once for every database.
#include "server/RecordsDatabaseCalls.h"

private:
    bool exec(const char* sql);

    sqlite3* db_ = nullptr;
    // One connection, used by one request at a time.
    std::mutex mutex_;
};

}  // namespace records
