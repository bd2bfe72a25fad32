/*
 * Keeps players and runs in PostgreSQL through libpqxx. Every query goes through transact(), which
 * holds the mutex, so threads share one connection in turn, and which reconnects and tries a
 * second time when the connection is lost. The queries hand their results out through captured
 * variables. Those returning an optional, a list or a count give the same empty or zero answer for
 * a failed transaction as for nothing found, with the failure's text left in error_.
 */
#include "server/PostgresDatabase.h"

#include <pqxx/pqxx>
#include <utility>

#include "server/BoardQueries.h"
#include "server/Migrations.h"

namespace records {

namespace {

// Columns are read by position, so this order must follow the SELECT of kRanked. The course is not
// among them and comes from the caller; the controls, digest and build are not filled in. A player
// without a name gives an empty one, as the query turns null into ''.
BoardEntry entryFrom(const pqxx::row& r, const std::string& course) {
    BoardEntry e;
    e.run.id = r[0].as<std::int64_t>();
    e.playerId = e.run.playerId = r[1].as<std::string>();
    e.name = r[2].as<std::string>();
    e.run.course = course;
    e.run.tractor = r[3].as<int>();
    e.run.version = r[4].as<std::string>();
    e.run.timeMs = r[5].as<std::int64_t>();
    e.run.frames = r[6].as<std::int64_t>();
    e.rank = r[7].as<int>();
    return e;
}

}  // namespace

struct PostgresDatabase::Connection {
    explicit Connection(const std::string& uri) : link(uri) {}
    pqxx::connection link;
};

PostgresDatabase::PostgresDatabase(std::string uri) : uri_(std::move(uri)) { connect(); }

// Defined after Connection, so that the full type is known where the member holding it is
// destroyed.
PostgresDatabase::~PostgresDatabase() = default;

bool PostgresDatabase::connect() {
    try {
        // Opening the link throws when the server cannot be reached; the catch turns that into
        // false and error_.
        connection_ = std::make_unique<Connection>(uri_);
        return true;
    } catch (const std::exception& e) {
        connection_.reset();
        error_ = e.what();
        return false;
    }
}

// Runs `work` in a transaction and commits it, true only once the commit has succeeded. `work` may
// run twice, so it must set its captured results afresh rather than add to them. An exception from
// it skips the commit, and the transaction is rolled back as txn is destroyed.
bool PostgresDatabase::transact(const std::function<void(pqxx::transaction_base&)>& work) {
    std::lock_guard lock(mutex_);
    for (int attempt = 0; attempt < 2; ++attempt) {
        // A failed connection uses up one of the two attempts.
        if ((!connection_ || !connection_->link.is_open()) && !connect()) continue;
        try {
            pqxx::work txn(connection_->link);
            work(txn);
            txn.commit();
            return true;
        } catch (const pqxx::broken_connection& e) {
            // The database went away (a restart): a new connection for the second try.
            error_ = e.what();
            connection_.reset();
        } catch (const pqxx::in_doubt_error& e) {
            // The commit may or may not have reached the disk; the caller's retry finds out.
            error_ = e.what();
            // Dropping the connection makes the second attempt open a new one and run the work
            // again, even if the first commit did go through.
            connection_.reset();
        } catch (const std::exception& e) {
            // Other errors, such as a broken constraint or a failed conversion, would most likely
            // recur, so they are not tried again.
            error_ = e.what();
            return false;
        }
    }
    return false;
}

int PostgresDatabase::schemaVersion() {
    // Stays 0 when the transaction fails.
    int version = 0;
    transact([&](pqxx::transaction_base& t) {
        const pqxx::row r = t.exec1(
            "SELECT COALESCE((SELECT MAX(version) FROM schema_migrations), 0) "
            "WHERE to_regclass('schema_migrations') IS NOT NULL");
        version = r[0].as<int>();
    });
    return version;
}

bool PostgresDatabase::migrate() {
    if (!transact([](pqxx::transaction_base& t) {
            t.exec0("CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY)");
        })) {
        return false;
    }
    for (const Migration& m : migrations()) {
        // Each step with the version it reaches, in one transaction; a lock on the table
        // keeps two servers starting at once from running the same step.
        const bool ok = transact([&](pqxx::transaction_base& t) {
            // This lock conflicts with itself, so a second server waits here until the first
            // commits, then finds the version's row below and skips the step. The check must
            // therefore come after the lock.
            t.exec0("LOCK TABLE schema_migrations IN EXCLUSIVE MODE");
            const pqxx::result done =
                t.exec_params("SELECT 1 FROM schema_migrations WHERE version = $1", m.version);
            if (!done.empty()) return;
            t.exec0(m.postgres);
            t.exec_params0("INSERT INTO schema_migrations (version) VALUES ($1)", m.version);
        });
        // Stops at the first failed step, since later ones build on it: step 3 drops the index
        // that step 2 made. The steps already committed stay, and the next start goes on from
        // there.
        if (!ok) return false;
    }
    return true;
}

bool PostgresDatabase::addPlayer(const std::string& id, const std::string& secretHash) {
    return transact([&](pqxx::transaction_base& t) {
        t.exec_params0(sql::kAddPlayer, id, secretHash, sql::nowSeconds());
    });
}

std::optional<std::string> PostgresDatabase::secretHashOf(const std::string& id) {
    std::optional<std::string> out;
    transact([&](pqxx::transaction_base& t) {
        const pqxx::result r = t.exec_params(sql::kSecretHash, id);
        if (!r.empty()) out = r[0][0].as<std::string>();
    });
    return out;
}

bool PostgresDatabase::setName(const std::string& id, const std::string& name) {
    std::size_t changed = 0;
    const bool ok = transact(
        [&](pqxx::transaction_base& t) { changed = t.exec_params(sql::kSetName, id, name).affected_rows(); });
    // An id that no player has changes no row, which counts as a failure here although the
    // transaction succeeded.
    return ok && changed == 1;
}

std::optional<std::int64_t> PostgresDatabase::addRun(const StoredRun& r) {
    std::optional<std::int64_t> id;
    const pqxx::binarystring controls(r.controls.data(), r.controls.size());
    transact([&](pqxx::transaction_base& t) {
        t.exec_params0(sql::kAddRun, r.playerId, r.course, r.tractor, r.version, r.timeMs, r.frames, controls,
                       r.digest, sql::nowSeconds(), r.build);
        // Read back by digest because a run already kept inserts nothing: sending the same run
        // twice gives the first row's id both times. This also lets the work be repeated after a
        // commit in doubt.
        const pqxx::result kept = t.exec_params(sql::kRunByDigest, r.playerId, r.digest);
        if (!kept.empty()) id = kept[0][0].as<std::int64_t>();
    });
    return id;
}

std::optional<std::int64_t> PostgresDatabase::keptRun(const std::string& playerId,
                                                      const std::string& digest) {
    std::optional<std::int64_t> id;
    transact([&](pqxx::transaction_base& t) {
        const pqxx::result kept = t.exec_params(sql::kRunByDigest, playerId, digest);
        if (!kept.empty()) id = kept[0][0].as<std::int64_t>();
    });
    return id;
}

std::vector<BoardEntry> PostgresDatabase::board(const std::string& course, const std::string& build,
                                                int count) {
    std::vector<BoardEntry> out;
    transact([&](pqxx::transaction_base& t) {
        // Empties what a first attempt may have added before its connection broke, or the second
        // would list those players twice.
        out.clear();
        // Arguments follow the statement's numbering, not this method's: $2 is the count and $3
        // the build.
        for (const pqxx::row& row : t.exec_params(sql::kBoard, course, count, build)) {
            out.push_back(entryFrom(row, course));
        }
    });
    return out;
}

std::optional<BoardEntry> PostgresDatabase::entryOf(const std::string& course, const std::string& build,
                                                    const std::string& playerId) {
    std::optional<BoardEntry> out;
    transact([&](pqxx::transaction_base& t) {
        const pqxx::result r = t.exec_params(sql::kEntry, course, playerId, build);
        if (!r.empty()) out = entryFrom(r[0], course);
    });
    return out;
}

std::int64_t PostgresDatabase::playersOn(const std::string& course, const std::string& build) {
    std::int64_t n = 0;
    transact([&](pqxx::transaction_base& t) {
        // exec_params1 throws unless exactly one row comes back; a plain COUNT gives one row even
        // for a course with no runs.
        n = t.exec_params1(sql::kPlayersOn, course, build)[0].as<std::int64_t>();
    });
    return n;
}

std::optional<StoredRun> PostgresDatabase::run(std::int64_t id) {
    std::optional<StoredRun> out;
    transact([&](pqxx::transaction_base& t) {
        const pqxx::result res = t.exec_params(sql::kRun, id);
        if (res.empty()) return;
        const pqxx::row row = res[0];
        // Filled in a local and moved out last, so a column that fails to convert leaves the
        // result empty instead of half read. The positions follow the column order of kRun.
        StoredRun r;
        r.id = row[0].as<std::int64_t>();
        r.playerId = row[1].as<std::string>();
        r.course = row[2].as<std::string>();
        r.tractor = row[3].as<int>();
        r.version = row[4].as<std::string>();
        r.timeMs = row[5].as<std::int64_t>();
        r.frames = row[6].as<std::int64_t>();
        // binarystring turns the BYTEA column back into raw bytes, which are copied because it
        // lives only inside this function.
        const pqxx::binarystring bytes(row[7]);
        r.controls.assign(bytes.data(), bytes.data() + bytes.size());
        r.digest = row[8].as<std::string>();
        r.build = row[9].as<std::string>();
        out = std::move(r);
    });
    return out;
}

std::int64_t PostgresDatabase::runCount() {
    std::int64_t n = 0;
    transact([&](pqxx::transaction_base& t) { n = t.exec1(sql::kRunCount)[0].as<std::int64_t>(); });
    return n;
}

}  // namespace records
