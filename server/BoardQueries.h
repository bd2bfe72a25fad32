#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace records::sql {

// The statements both databases run, with their parameters as $1, $2, ... (SQLite reads
// the same numbered form). A board is each player's best run on a course, among the runs
// of one build family: the fastest, the earlier of two equal ones; players with the same
// time share a place.

/// Each player's best run on course $1 among build family $3's runs, with its place: what
/// a board and one player's line of it are read from.
inline constexpr char kRanked[] = R"(
WITH best AS (
  SELECT r.id, r.player_id, r.tractor, r.version, r.time_ms, r.frames,
         ROW_NUMBER() OVER (PARTITION BY r.player_id ORDER BY r.time_ms, r.id) AS k
  FROM runs r WHERE r.course = $1 AND r.build = $3
), ranked AS (
  SELECT b.*, RANK() OVER (ORDER BY b.time_ms) AS place FROM best b WHERE b.k = 1
)
SELECT ranked.id, ranked.player_id, COALESCE(p.name, ''), ranked.tractor, ranked.version, ranked.time_ms,
       ranked.frames, ranked.place
FROM ranked JOIN players p ON p.id = ranked.player_id)";

/// Two statements' texts as one, at compile time.
template <std::size_t A, std::size_t B>
constexpr std::array<char, A + B - 1> joined(const char (&head)[A], const char (&tail)[B]) {
    std::array<char, A + B - 1> out{};
    for (std::size_t i = 0; i + 1 < A; ++i) out[i] = head[i];
    for (std::size_t i = 0; i < B; ++i) out[A - 1 + i] = tail[i];
    return out;
}

inline constexpr auto kBoardText = joined(kRanked, "\nORDER BY ranked.time_ms, ranked.id LIMIT $2");
inline constexpr auto kEntryText = joined(kRanked, " WHERE ranked.player_id = $2");
/// The best $2 players of the board, fastest first.
inline constexpr const char* kBoard = kBoardText.data();
/// Player $2's line of the board.
inline constexpr const char* kEntry = kEntryText.data();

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

/// The created_at both databases keep: seconds since the epoch.
inline std::int64_t nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace records::sql
