#include "code/season/HarvestProgress.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "code/state/StoredInt.h"

namespace tractor {

const char* const HarvestProgress::kUnlockedKey = "harvestUnlocked";
const char* const HarvestProgress::kCurrentKey = "harvestCurrent";
const char* const HarvestProgress::kPlayingKey = "harvestPlaying";

namespace {

/// The course of a level of the season, or 0 for any other level.
int courseOf(double level) {
    if (!HarvestProgress::isHarvestLevel(level)) return 0;
    return static_cast<int>(std::trunc(level)) - HarvestProgress::kFirstLevel + 1;
}

}  // namespace

void HarvestProgress::openSeason() {
    if (unlocked_ < 1) unlocked_ = 1;
    current_ = std::clamp(current_, 1, unlocked_);
}

bool HarvestProgress::race(double level) {
    const int course = courseOf(level);
    playing_ = course >= 1;
    if (course >= 1 && course <= unlocked_) current_ = course;
    return course >= 1;
}

bool HarvestProgress::win(double level) {
    const int course = courseOf(level);
    // Only an unlocked course can have been raced; anything else changes nothing.
    if (course < 1 || course > unlocked_) return false;
    if (course == kCourses) return true;
    if (unlocked_ == course) unlocked_ += 1;
    current_ = course + 1;
    return false;
}

void HarvestProgress::load(pf::Store& store) {
    if (const auto bytes = store.get(kUnlockedKey)) {
        if (const auto v = decodeStoredInt(*bytes)) unlocked_ = std::clamp<std::int32_t>(*v, 0, kCourses);
    }
    if (const auto bytes = store.get(kCurrentKey)) {
        if (const auto v = decodeStoredInt(*bytes)) current_ = std::clamp<std::int32_t>(*v, 1, kCourses);
    }
    // The course to race next must be one the player may race.
    current_ = std::clamp(current_, 1, std::max(1, unlocked_));
    if (const auto bytes = store.get(kPlayingKey)) {
        if (const auto v = decodeStoredInt(*bytes); v && (*v == 0 || *v == 1)) playing_ = *v == 1;
    }
}

void HarvestProgress::addTo(pf::StoreBatch& batch) const {
    batch[kUnlockedKey] = encodeStoredInt(unlocked_);
    batch[kCurrentKey] = encodeStoredInt(current_);
    batch[kPlayingKey] = encodeStoredInt(playing() ? 1 : 0);
}

}  // namespace tractor
