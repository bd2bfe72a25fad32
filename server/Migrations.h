#pragma once

#include <vector>

namespace records {

/// One step of the schema, in each database's own words. Steps are only ever added at
/// the end: a database at version n runs steps n+1 onwards, each in its own transaction
/// with the version it reaches.
struct Migration {
    int version;
    const char* sqlite;
    const char* postgres;
};

inline const std::vector<Migration>& migrations() {
    static const std::vector<Migration> steps = {
        {1,
         "CREATE TABLE players (id TEXT PRIMARY KEY, secret_hash TEXT NOT NULL, name TEXT,"
         " created_at INTEGER NOT NULL);"
         "CREATE TABLE runs (id INTEGER PRIMARY KEY AUTOINCREMENT, player_id TEXT NOT NULL REFERENCES "
         "players(id),"
         " course TEXT NOT NULL, tractor INTEGER NOT NULL, version TEXT NOT NULL, time_ms INTEGER NOT NULL,"
         " frames INTEGER NOT NULL, controls BLOB NOT NULL, digest TEXT NOT NULL, created_at INTEGER NOT "
         "NULL,"
         " UNIQUE (player_id, digest));",
         "CREATE TABLE players (id TEXT PRIMARY KEY, secret_hash TEXT NOT NULL, name TEXT,"
         " created_at BIGINT NOT NULL);"
         "CREATE TABLE runs (id BIGSERIAL PRIMARY KEY, player_id TEXT NOT NULL REFERENCES players(id),"
         " course TEXT NOT NULL, tractor INTEGER NOT NULL, version TEXT NOT NULL, time_ms BIGINT NOT NULL,"
         " frames BIGINT NOT NULL, controls BYTEA NOT NULL, digest TEXT NOT NULL, created_at BIGINT NOT NULL,"
         " UNIQUE (player_id, digest));"},
        // The boards read a course's runs by time.
        {2, "CREATE INDEX runs_by_course ON runs (course, time_ms, id);",
         "CREATE INDEX runs_by_course ON runs (course, time_ms, id);"},
        // Boards per build family: the browser build's race parts from the desktop's in the
        // last bits of its sines, so a run is raced again by its own family's race code.
        {3,
         "ALTER TABLE runs ADD COLUMN build TEXT NOT NULL DEFAULT 'native';"
         "DROP INDEX runs_by_course; CREATE INDEX runs_by_board ON runs (course, build, time_ms, id);",
         "ALTER TABLE runs ADD COLUMN build TEXT NOT NULL DEFAULT 'native';"
         "DROP INDEX runs_by_course; CREATE INDEX runs_by_board ON runs (course, build, time_ms, id);"},
    };
    return steps;
}

}  // namespace records
