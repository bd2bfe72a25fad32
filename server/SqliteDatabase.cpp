/*
 * Keeps players and their runs in one SQLite file, through a single connection guarded by mutex_.
 * The constructor opens and configures the connection, and migrate() must then bring the schema up
 * to date before the queries can rely on it. Each query takes the lock, prepares a short-lived
 * Statement, binds its values, steps it and copies the columns out before the statement is
 * finalized. A database fault comes out as false, nullopt, zero or a shorter list.
 */
#include "server/SqliteDatabase.h"

#include <sqlite3.h>

#include <cstdio>

#include "server/BoardQueries.h"
#include "server/Migrations.h"

namespace records {

namespace {

/// A prepared statement whose values are bound, never spliced into its text. Its
/// parameters are written $1, $2, ... as PostgreSQL's are; SQLite takes them for names,
/// so each is looked up by its name.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        // A failed prepare leaves stmt_ null and ok_ false, and every later bind and step then
        // does nothing.
        ok_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) == SQLITE_OK;
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // SQLite gives index 0 for a name the text does not hold. Binding to 0 fails, so a wrong
    // number turns ok_ false instead of landing in another parameter.
    int at(int i) const {
        char name[16];
        std::snprintf(name, sizeof name, "$%d", i);
        return sqlite3_bind_parameter_index(stmt_, name);
    }
    Statement& bind(int i, const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the caller's string may
        // go before the statement is stepped.
        ok_ = ok_ && sqlite3_bind_text(stmt_, at(i), v.data(), static_cast<int>(v.size()),
                                       SQLITE_TRANSIENT) == SQLITE_OK;
        return *this;
    }
    Statement& bind(int i, std::int64_t v) {
        ok_ = ok_ && sqlite3_bind_int64(stmt_, at(i), v) == SQLITE_OK;
        return *this;
    }
    Statement& bind(int i, const std::vector<std::uint8_t>& v) {
        ok_ = ok_ && sqlite3_bind_blob(stmt_, at(i), v.data(), static_cast<int>(v.size()),
                                       SQLITE_TRANSIENT) == SQLITE_OK;
        return *this;
    }
    /// True while a row is there to read.
    bool row() {
        if (!ok_) return false;
        const int rc = sqlite3_step(stmt_);
        // ok_ tells a fault from the end of the rows, since row() returns false for both.
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) ok_ = false;
        return rc == SQLITE_ROW;
    }
    /// Runs a statement that returns no rows; false on a fault.
    bool done() {
        row();
        return ok_;
    }
    bool ok() const { return ok_; }
    std::int64_t integer(int col) const { return sqlite3_column_int64(stmt_, col); }
    std::string text(int col) const {
        // The text is fetched before its byte count, because the fetch may convert the value and
        // change its length. A NULL column becomes an empty string.
        const auto* p = sqlite3_column_text(stmt_, col);
        return p ? std::string(reinterpret_cast<const char*>(p),
                               static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col)))
                 : std::string();
    }
    std::vector<std::uint8_t> blob(int col) const {
        const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, col));
        return p ? std::vector<std::uint8_t>(p, p + sqlite3_column_bytes(stmt_, col))
                 : std::vector<std::uint8_t>();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    bool ok_ = false;
};

// Reads the columns by position, so the board and entry queries must both select id, player, name,
// tractor, version, time, frames and rank in that order. The course is not read from the row but
// comes from the caller; controls, digest and build are not filled in.
BoardEntry entryFrom(const Statement& s, const std::string& course) {
    BoardEntry e;
    e.run.id = s.integer(0);
    e.playerId = e.run.playerId = s.text(1);
    e.name = s.text(2);
    e.run.course = course;
    e.run.tractor = static_cast<int>(s.integer(3));
    e.run.version = s.text(4);
    e.run.timeMs = s.integer(5);
    e.run.frames = s.integer(6);
    e.rank = static_cast<int>(s.integer(7));
    return e;
}

}  // namespace

SqliteDatabase::SqliteDatabase(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands back a connection even when the open fails. Its message must be
        // read before the close, and it must still be closed.
        error_ = db_ ? sqlite3_errmsg(db_) : "cannot open " + path;
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    sqlite3_busy_timeout(db_, 5000);
    // Written ahead and synced at every commit: an accepted run is on the disk before the
    // answer goes out.
    if (!exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;")) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

SqliteDatabase::~SqliteDatabase() { sqlite3_close(db_); }

// Takes no lock itself, since migrate() calls it while holding mutex_. On failure the message
// SQLite allocated is copied to error_ and then freed with SQLite's own function.
bool SqliteDatabase::exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error_ = message ? message : "database fault";
    sqlite3_free(message);
    return false;
}

int SqliteDatabase::schemaVersion() {
    std::lock_guard lock(mutex_);
    // MAX over an empty table is NULL, which COALESCE turns into 0: no migration applied yet.
    Statement s(db_, "SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
    return s.row() ? static_cast<int>(s.integer(0)) : 0;
}

bool SqliteDatabase::migrate() {
    if (!exec("CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY)")) return false;
    // schemaVersion() takes mutex_, which is not recursive, so it must be called before the lock
    // below.
    const int at = schemaVersion();
    std::lock_guard lock(mutex_);
    for (const Migration& m : migrations()) {
        if (m.version <= at) continue;
        // Each migration shares a transaction with its version mark, so neither is kept without
        // the other. With version 2 recorded, 1 and 2 are skipped; if 4 then fails, 3 stays
        // committed and the next call starts again at 4.
        if (!exec("BEGIN IMMEDIATE")) return false;
        Statement mark(db_, "INSERT INTO schema_migrations (version) VALUES ($1)");
        if (!exec(m.sqlite) || !mark.bind(1, static_cast<std::int64_t>(m.version)).done() ||
            !exec("COMMIT")) {
            exec("ROLLBACK");
            if (error_.empty()) error_ = "migration " + std::to_string(m.version) + " failed";
            return false;
        }
    }
    return true;
}

bool SqliteDatabase::addPlayer(const std::string& id, const std::string& secretHash) {
    std::lock_guard lock(mutex_);
    return Statement(db_, sql::kAddPlayer).bind(1, id).bind(2, secretHash).bind(3, sql::nowSeconds()).done();
}

std::optional<std::string> SqliteDatabase::secretHashOf(const std::string& id) {
    std::lock_guard lock(mutex_);
    Statement s(db_, sql::kSecretHash);
    if (s.bind(1, id).row()) return s.text(0);
    return std::nullopt;
}

bool SqliteDatabase::setName(const std::string& id, const std::string& name) {
    std::lock_guard lock(mutex_);
    // A statement that matches no player still succeeds, so the changed-row count decides. It
    // belongs to the connection and must be read under the same lock.
    return Statement(db_, sql::kSetName).bind(1, id).bind(2, name).done() && sqlite3_changes(db_) == 1;
}

std::optional<std::int64_t> SqliteDatabase::addRun(const StoredRun& r) {
    std::lock_guard lock(mutex_);
    Statement insert(db_, sql::kAddRun);
    insert.bind(1, r.playerId)
        .bind(2, r.course)
        .bind(3, static_cast<std::int64_t>(r.tractor))
        .bind(4, r.version);
    insert.bind(5, r.timeMs)
        .bind(6, r.frames)
        .bind(7, r.controls)
        .bind(8, r.digest)
        .bind(9, sql::nowSeconds());
    insert.bind(10, r.build);
    if (!insert.done()) {
        error_ = sqlite3_errmsg(db_);
        return std::nullopt;
    }
    // The id is read back by player and digest, the same lookup keptRun() makes, before the lock
    // is let go.
    Statement s(db_, sql::kRunByDigest);
    if (s.bind(1, r.playerId).bind(2, r.digest).row()) return s.integer(0);
    return std::nullopt;
}

std::optional<std::int64_t> SqliteDatabase::keptRun(const std::string& playerId, const std::string& digest) {
    std::lock_guard lock(mutex_);
    Statement s(db_, sql::kRunByDigest);
    if (s.bind(1, playerId).bind(2, digest).row()) return s.integer(0);
    return std::nullopt;
}

std::vector<BoardEntry> SqliteDatabase::board(const std::string& course, const std::string& build,
                                              int count) {
    std::lock_guard lock(mutex_);
    std::vector<BoardEntry> out;
    Statement s(db_, sql::kBoard);
    // A fault ends the loop just as the last row does, so the entries read until then are
    // returned.
    s.bind(1, course).bind(2, static_cast<std::int64_t>(count)).bind(3, build);
    while (s.row()) out.push_back(entryFrom(s, course));
    return out;
}

std::optional<BoardEntry> SqliteDatabase::entryOf(const std::string& course, const std::string& build,
                                                  const std::string& playerId) {
    std::lock_guard lock(mutex_);
    Statement s(db_, sql::kEntry);
    if (s.bind(1, course).bind(2, playerId).bind(3, build).row()) return entryFrom(s, course);
    return std::nullopt;
}

std::int64_t SqliteDatabase::playersOn(const std::string& course, const std::string& build) {
    std::lock_guard lock(mutex_);
    Statement s(db_, sql::kPlayersOn);
    return s.bind(1, course).bind(2, build).row() ? s.integer(0) : 0;
}

std::optional<StoredRun> SqliteDatabase::run(std::int64_t id) {
    std::lock_guard lock(mutex_);
    Statement s(db_, sql::kRun);
    if (!s.bind(1, id).row()) return std::nullopt;
    StoredRun r;
    // The positions follow kRun's select list, which also carries the course, controls, digest and
    // build.
    r.id = s.integer(0);
    r.playerId = s.text(1);
    r.course = s.text(2);
    r.tractor = static_cast<int>(s.integer(3));
    r.version = s.text(4);
    r.timeMs = s.integer(5);
    r.frames = s.integer(6);
    r.controls = s.blob(7);
    r.digest = s.text(8);
    r.build = s.text(9);
    return r;
}

std::int64_t SqliteDatabase::runCount() {
    std::lock_guard lock(mutex_);
    Statement s(db_, sql::kRunCount);
    return s.row() ? s.integer(0) : 0;
}

}  // namespace records
