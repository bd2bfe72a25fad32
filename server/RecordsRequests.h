#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "server/RunVerifier.h"

namespace records {

/// The largest request body the server reads: a run of the longest race, every frame a
/// run of its own, as base64, with room for the rest of its JSON.
inline constexpr std::size_t kMaxBodyBytes = 16 * 1024;

/// A submitted run from its JSON body:
///   {"course":"<32 hex>","tractor":0,"version":"0.1.0","frames":1234,"timeMs":37000,
///    "controls":"<base64>","build":"native"}  (build: optional, "native" or "web")
/// nullopt with `why` for anything else (not JSON, a field missing or of the wrong type or
/// out of its range, unknown fields are ignored).
std::optional<RunClaim> parseRunClaim(const std::string& body, std::string& why);

/// The name of {"name":"..."}, not yet checked against the name rules.
std::optional<std::string> parseNameRequest(const std::string& body, std::string& why);

/// The player of an "Authorization: Player <id>:<secret>" header.
struct PlayerCredentials {
    std::string id;
    std::string secret;
};
std::optional<PlayerCredentials> parseAuthorization(const std::string& header);

}  // namespace records
