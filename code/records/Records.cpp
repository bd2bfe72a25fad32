#include "code/records/Records.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "code/courses/CourseHash.h"
#include "code/state/StoredInt.h"

namespace tractor {

namespace {

// Saves from before courses were files kept the built-in levels' records by number.
std::string legacyBestKey(int level) { return "bestTime" + std::to_string(level); }
std::string legacyGhostKey(int level) { return "ghost" + std::to_string(level); }
std::string bestKey(const std::string& course) { return "best-" + course; }
std::string ghostKey(const std::string& course) { return "ghostrun-" + course; }
/// The hashes of the courses that have records, one after the other.
const std::string kIndexKey = "recordCourses";
const std::string kGhostOnKey = "ghostOn";
constexpr std::size_t kHashSize = 32;

std::optional<std::int32_t> storedInt(const std::optional<std::vector<std::uint8_t>>& bytes) {
    return bytes ? decodeStoredInt(*bytes) : std::nullopt;
}

bool validHash(const std::string& h) {
    return h.size() == kHashSize && h.find_first_not_of("0123456789abcdef") == std::string::npos;
}

std::string hashOf(int level) {
    return level >= 1 ? courseHash(static_cast<std::uint32_t>(level)) : std::string();
}

}  // namespace

std::optional<double> Records::bestTime(const std::string& course) const {
    const auto it = courses_.find(course);
    if (it == courses_.end()) return std::nullopt;
    return it->second.ms;
}

const GhostRun* Records::ghost(const std::string& course) const {
    const auto it = courses_.find(course);
    if (it == courses_.end() || !it->second.run) return nullptr;
    return &*it->second.run;
}

// With no record at all there is nothing to look up: not even the course's hash is needed.
std::optional<double> Records::bestTime(int level) const {
    return courses_.empty() ? std::nullopt : bestTime(hashOf(level));
}
const GhostRun* Records::ghost(int level) const { return courses_.empty() ? nullptr : ghost(hashOf(level)); }
bool Records::offer(int level, double ms, GhostRun run) { return offer(hashOf(level), ms, std::move(run)); }

bool Records::offer(const std::string& course, double ms, GhostRun run) {
    if (!validHash(course) || !(ms > 0) || ms > kMaxTimeMs) return false;
    // Whole milliseconds, as saved, so a replay of the same run ties instead of beating it.
    ms = std::floor(ms);
    auto it = courses_.find(course);
    if (it == courses_.end() && courses_.size() >= kMaxCourses) return false;
    const bool beatsEarlier = it != courses_.end() && ms < it->second.ms;
    if (it != courses_.end() && !beatsEarlier) return false;
    Entry& e = courses_[course];
    e.ms = ms;
    // A run too long for the saved form is not kept, but the time still counts.
    e.run.reset();
    if (!encodeGhost(run).empty()) e.run = std::move(run);
    return beatsEarlier;
}

void Records::load(pf::Store& store) {
    courses_.clear();
    auto read = [&](const std::string& course, const std::string& best, const std::string& ghost) {
        const auto ms = storedInt(store.get(best));
        if (!ms || *ms <= 0 || *ms > kMaxTimeMs) return;
        Entry e;
        e.ms = *ms;
        if (auto bytes = store.get(ghost)) e.run = decodeGhost(*bytes);
        courses_[course] = std::move(e);
    };
    if (const auto index = store.get(kIndexKey)) {
        const std::string hashes(index->begin(), index->end());
        for (std::size_t at = 0; at + kHashSize <= hashes.size() && courses_.size() < kMaxCourses;
             at += kHashSize) {
            const std::string course = hashes.substr(at, kHashSize);
            if (validHash(course)) read(course, bestKey(course), ghostKey(course));
        }
    }
    // A level's hash only where a record kept by its number is there: the save is read in
    // the title's first frame, and a save without such records needs no course written out.
    for (int level = 1; level <= kMaxLevel; ++level) {
        if (!storedInt(store.get(legacyBestKey(level)))) continue;
        const std::string course = hashOf(level);
        if (validHash(course) && !courses_.count(course))
            read(course, legacyBestKey(level), legacyGhostKey(level));
    }
    if (const auto on = storedInt(store.get(kGhostOnKey)); on && (*on == 0 || *on == 1)) ghostOn = *on == 1;
}

void Records::addTo(pf::StoreBatch& batch) const {
    std::string index;
    for (const auto& [course, e] : courses_) {
        index += course;
        batch[bestKey(course)] = encodeStoredInt(static_cast<std::int32_t>(e.ms));
        // A course whose run was not kept saves an empty ghost, so an older run of the
        // course is not shown against the newer time.
        batch[ghostKey(course)] = e.run ? encodeGhost(*e.run) : std::vector<std::uint8_t>{};
    }
    batch[kIndexKey] = std::vector<std::uint8_t>(index.begin(), index.end());
    // What a save by level number held is now under the courses' hashes: emptied, so it
    // cannot come back in place of a newer record.
    for (int level = 1; level <= kMaxLevel; ++level) {
        if (!courses_.count(hashOf(level))) continue;
        batch[legacyBestKey(level)] = {};
        batch[legacyGhostKey(level)] = {};
    }
    addSwitchTo(batch);
}

void Records::addSwitchTo(pf::StoreBatch& batch) const {
    batch[kGhostOnKey] = encodeStoredInt(ghostOn ? 1 : 0);
}

}  // namespace tractor
