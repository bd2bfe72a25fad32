#include "code/records/Records.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "code/state/StoredInt.h"

namespace tractor {

namespace {

std::string bestKey(int level) { return "bestTime" + std::to_string(level); }
std::string ghostKey(int level) { return "ghost" + std::to_string(level); }
const std::string kGhostOnKey = "ghostOn";

std::optional<std::int32_t> storedInt(const std::optional<std::vector<std::uint8_t>>& bytes) {
    return bytes ? decodeStoredInt(*bytes) : std::nullopt;
}

bool validLevel(int level) { return level >= 1 && level <= Records::kMaxLevel; }

}  // namespace

std::optional<double> Records::bestTime(int level) const {
    const auto it = levels_.find(level);
    if (it == levels_.end()) return std::nullopt;
    return it->second.ms;
}

const GhostRun* Records::ghost(int level) const {
    const auto it = levels_.find(level);
    if (it == levels_.end() || !it->second.run) return nullptr;
    return &*it->second.run;
}

bool Records::offer(int level, double ms, GhostRun run) {
    if (!validLevel(level) || !(ms > 0) || ms > kMaxTimeMs) return false;
    // Whole milliseconds, as saved, so a replay of the same run ties instead of beating it.
    ms = std::floor(ms);
    auto it = levels_.find(level);
    const bool beatsEarlier = it != levels_.end() && ms < it->second.ms;
    if (it != levels_.end() && !beatsEarlier) return false;
    Entry& e = levels_[level];
    e.ms = ms;
    // A run too long for the saved form is not kept, but the time still counts.
    e.run.reset();
    if (!encodeGhost(run).empty()) e.run = std::move(run);
    return beatsEarlier;
}

void Records::load(pf::Store& store) {
    levels_.clear();
    for (int level = 1; level <= kMaxLevel; ++level) {
        const auto ms = storedInt(store.get(bestKey(level)));
        if (!ms || *ms <= 0 || *ms > kMaxTimeMs) continue;
        Entry e;
        e.ms = *ms;
        if (auto bytes = store.get(ghostKey(level))) e.run = decodeGhost(*bytes);
        levels_[level] = std::move(e);
    }
    if (const auto on = storedInt(store.get(kGhostOnKey)); on && (*on == 0 || *on == 1)) ghostOn = *on == 1;
}

void Records::addTo(pf::StoreBatch& batch) const {
    for (const auto& [level, e] : levels_) {
        batch[bestKey(level)] = encodeStoredInt(static_cast<std::int32_t>(e.ms));
        // A level whose run was not kept saves an empty ghost, so an older run of the
        // level is not shown against the newer time.
        batch[ghostKey(level)] = e.run ? encodeGhost(*e.run) : std::vector<std::uint8_t>{};
    }
    addSwitchTo(batch);
}

void Records::addSwitchTo(pf::StoreBatch& batch) const { batch[kGhostOnKey] = encodeStoredInt(ghostOn ? 1 : 0); }

}  // namespace tractor
