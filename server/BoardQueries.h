#pragma once

namespace records::sql {

// The statements both databases run, with their parameters as $1, $2, ... (SQLite reads
// the same numbered form). A board is each player's best run on a course, among the runs
// of one build family: the fastest, the earlier of two equal ones; players with the same
// time share a place.

inline constexpr const char* kBoard = R"(
WITH best AS (
  SELECT r.id, r.player_id, r.tractor, r.version, r.time_ms, r.frames,
         ROW_NUMBER() OVER (PARTITION BY r.player_id ORDER BY r.time_ms, r.id) AS k
  FROM runs r WHERE r.course = $1 AND r.build = $3
), ranked AS (
  SELECT b.*, RANK() OVER (ORDER BY b.time_ms) AS place FROM best b WHERE b.k = 1
)
SELECT ranked.id, ranked.player_id, COALESCE(p.name, ''), ranked.tractor, ranked.version, ranked.time_ms,
       ranked.frames, ranked.place
FROM ranked JOIN players p ON p.id = ranked.player_id
ORDER BY ranked.time_ms, ranked.id LIMIT $2)";

inline constexpr const char* kEntry = R"(
WITH best AS (
  SELECT r.id, r.player_id, r.tractor, r.version, r.time_ms, r.frames,
         ROW_NUMBER() OVER (PARTITION BY r.player_id ORDER BY r.time_ms, r.id) AS k
  FROM runs r WHERE r.course = $1 AND r.build = $3
), ranked AS (
  SELECT b.*, RANK() OVER (ORDER BY b.time_ms) AS place FROM best b WHERE b.k = 1
)
SELECT ranked.id, ranked.player_id, COALESCE(p.name, ''), ranked.tractor, ranked.version, ranked.time_ms,
       ranked.frames, ranked.place
FROM ranked JOIN players p ON p.id = ranked.player_id WHERE ranked.player_id = $2)";

inline constexpr const char* kPlayersOn =
    "SELECT COUNT(DISTINCT player_id) FROM runs WHERE course = $1 AND build = $2";
inline constexpr const char* kRun =
    "SELECT id, player_id, course, tractor, version, time_ms, frames, controls, digest, build FROM runs "
    "WHERE id = "
    "$1";
inline constexpr const char* kRunCount = "SELECT COUNT(*) FROM runs";
inline constexpr const char* kAddPlayer =
    "INSERT INTO players (id, secret_hash, created_at) VALUES ($1, $2, $3)";
inline constexpr const char* kSecretHash = "SELECT secret_hash FROM players WHERE id = $1";
inline constexpr const char* kSetName = "UPDATE players SET name = $2 WHERE id = $1";
// A run already kept (same player, same digest) is left as it is; either way the kept
// run's id is read back.
inline constexpr const char* kAddRun = R"(
INSERT INTO runs (player_id, course, tractor, version, time_ms, frames, controls, digest, created_at, build)
VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10) ON CONFLICT (player_id, digest) DO NOTHING)";
inline constexpr const char* kRunByDigest = "SELECT id FROM runs WHERE player_id = $1 AND digest = $2";

}  // namespace records::sql
