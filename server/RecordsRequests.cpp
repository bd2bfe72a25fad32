/*
 * Turns the text of a request into checked values: object() and field() get typed JSON members,
 * and the parsers then test ranges and formats. Nothing here throws on malformed input or reads
 * the database; a refusal is nullopt, with a reason in `why` for the body parsers. Whether a
 * claimed run is true is left to the verifier.
 */
#include "server/RecordsRequests.h"

#include <nlohmann/json.hpp>

#include "code/race/RunControls.h"
#include "server/PlayerKeys.h"

namespace records {

namespace {

using nlohmann::json;

std::optional<json> object(const std::string& body, std::string& why) {
    if (body.size() > kMaxBodyBytes) {
        why = "the request is too large";
        return std::nullopt;
    }
    // With exceptions switched off, a syntax error comes back as a discarded value, tested below.
    json j = json::parse(body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        why = "the request is not a JSON object";
        return std::nullopt;
    }
    return j;
}

// Gives a pointer into `j`, valid only while `j` lives, or nullptr when the member is missing or
// of another type.
const json* field(const json& j, const char* name, json::value_t type) {
    const auto it = j.find(name);
    if (it == j.end()) return nullptr;
    // The parser stores 5 as an unsigned number and -5 as a signed one; is_number_integer() takes
    // both, where comparing type() would refuse the 5. 5.0 is a float and is refused.
    if (type == json::value_t::number_integer) return it->is_number_integer() ? &*it : nullptr;
    return it->type() == type ? &*it : nullptr;
}

// Lower-case digits only, so a hash has a single spelling.
bool isHexText(const std::string& s, std::size_t n) {
    if (s.size() != n) return false;
    for (char c : s) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

bool isVersion(const std::string& s) {
    if (s.empty() || s.size() > 32) return false;
    for (char c : s) {
        const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        c == '.' || c == '-' || c == '+';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

std::optional<RunClaim> parseRunClaim(const std::string& body, std::string& why) {
    const auto j = object(body, why);
    if (!j) return std::nullopt;
    const json* course = field(*j, "course", json::value_t::string);
    const json* tractor = field(*j, "tractor", json::value_t::number_integer);
    const json* version = field(*j, "version", json::value_t::string);
    const json* frames = field(*j, "frames", json::value_t::number_integer);
    const json* timeMs = field(*j, "timeMs", json::value_t::number_integer);
    const json* controls = field(*j, "controls", json::value_t::string);
    if (!course || !tractor || !version || !frames || !timeMs || !controls) {
        why = "a run needs course, tractor, version, frames, timeMs and controls";
        return std::nullopt;
    }
    RunClaim c;
    c.course = course->get<std::string>();
    c.version = version->get<std::string>();
    // Kept in 64 bits until its range is checked: narrowed first, 4294967296 would become 0 and
    // pass for a tractor.
    const std::int64_t t = tractor->get<std::int64_t>();
    c.frames = frames->get<std::int64_t>();
    c.timeMs = timeMs->get<std::int64_t>();
    if (!isHexText(c.course, 32)) {
        why = "course is not a course's hash";
        return std::nullopt;
    }
    if (!isVersion(c.version)) {
        why = "version is not a game version";
        return std::nullopt;
    }
    if (t < 0 || t > 3) {
        why = "tractor is not 0 to 3";
        return std::nullopt;
    }
    c.tractor = static_cast<int>(t);
    if (c.frames < 1 || c.frames > static_cast<std::int64_t>(tractor::RunControls::kMaxFrames)) {
        why = "frames is more than a race may last";
        return std::nullopt;
    }
    // Allows at most 34 ms a frame: 1234 frames may claim up to 41956 ms. The frames are bounded
    // just above, so the product cannot overflow.
    if (c.timeMs < 0 || c.timeMs > c.frames * 34) {
        why = "timeMs does not fit the frames";
        return std::nullopt;
    }
    const auto bytes = tractor::fromBase64(controls->get<std::string>(), kMaxBodyBytes);
    if (!bytes) {
        why = "controls is not base64";
        return std::nullopt;
    }
    c.controls = *bytes;
    // Without a build the claim keeps its default; one that is present must be one of the two
    // strings, so null is refused.
    if (const auto it = j->find("build"); it != j->end()) {
        if (!it->is_string() || (*it != "native" && *it != "web")) {
            why = "build is not native or web";
            return std::nullopt;
        }
        c.build = it->get<std::string>();
    }
    return c;
}

std::optional<std::string> parseNameRequest(const std::string& body, std::string& why) {
    const auto j = object(body, why);
    if (!j) return std::nullopt;
    const json* name = field(*j, "name", json::value_t::string);
    if (!name) {
        why = "the request needs a name";
        return std::nullopt;
    }
    return name->get<std::string>();
}

std::optional<PlayerCredentials> parseAuthorization(const std::string& header) {
    static const std::string scheme = "Player ";
    // Searching backwards from position 0 tests only the start of the header. The match is exact:
    // "player " in lower case is refused.
    if (header.rfind(scheme, 0) != 0) return std::nullopt;
    const std::string rest = header.substr(scheme.size());
    // Splits at the first colon; a later one would stay in the secret and be judged by isSecret().
    const std::size_t colon = rest.find(':');
    if (colon == std::string::npos) return std::nullopt;
    PlayerCredentials c{rest.substr(0, colon), rest.substr(colon + 1)};
    if (!PlayerKeys::isId(c.id) || !PlayerKeys::isSecret(c.secret)) return std::nullopt;
    return c;
}

}  // namespace records
