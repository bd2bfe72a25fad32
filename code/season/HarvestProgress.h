#pragma once

#include "code/courses/LevelStore.h"
#include "platform/backend/Store.h"

namespace tractor {

/// Where the player stands in the Harvest, the second season of ten courses that opens
/// once the first season is won: the highest course unlocked and the course to race next.
/// It follows the first season's rules (a win of the highest unlocked course unlocks the
/// next, a win advances the course to race next, the last win advances nothing) and is
/// saved with the rest of the progress, in the same write, under keys of its own that
/// older saves simply lack.
class HarvestProgress {
public:
    /// Courses in the season.
    static constexpr int kCourses = static_cast<int>(LevelStore::harvestLevelCount);
    /// The level numbers of the season's first and last courses.
    static constexpr int kFirstLevel = static_cast<int>(LevelStore::harvestFirstLevel);
    static constexpr int kLastLevel = static_cast<int>(LevelStore::lastLevel);

    /// True for a level of this season.
    static bool isHarvestLevel(double level) { return level >= kFirstLevel && level <= kLastLevel; }

    /// The season can be raced: the first season has been won.
    bool open() const { return unlocked_ >= 1; }
    /// Highest unlocked course, 1..kCourses; 0 while the season is closed.
    int unlocked() const { return unlocked_; }
    /// Course to race next, 1..kCourses.
    int current() const { return current_; }
    /// The level numbers of the two.
    int unlockedLevel() const { return unlocked_ >= 1 ? kFirstLevel + unlocked_ - 1 : 0; }
    int currentLevel() const { return kFirstLevel + current_ - 1; }

    /// The first season's last race was won: course 1 opens (an open season stays as it is).
    void openSeason();
    /// A race of `level` begins: an unlocked course of this season becomes the one raced,
    /// and the season is the one being played; a level of the first season ends that.
    /// True for a level of this season.
    bool race(double level);
    /// The player's last race was of this season: the level select opens on its board. Saved
    /// with the rest (so a won race of either season decides where the next run opens); a
    /// save without it opens on the first season's board, whose Play races the first
    /// season's current level as it always did.
    bool playing() const { return playing_ && open(); }
    /// A win of `level`: unlocks the next course when it was the highest unlocked one and
    /// moves the course to race next on. True when it was the season's last course, whose
    /// win changes nothing.
    bool win(double level);

    /// Reads what the store holds. A value that is not one of ours is left out; one out of
    /// range is brought into range, and the course to race next is always an unlocked one.
    /// The season raced last is 0 or 1; anything else is left out.
    void load(pf::Store& store);
    /// Adds the season's values to a save's batch.
    void addTo(pf::StoreBatch& batch) const;

    static const char* const kUnlockedKey;
    static const char* const kCurrentKey;
    static const char* const kPlayingKey;

private:
    int unlocked_ = 0;
    int current_ = 1;
    bool playing_ = false;
};

}  // namespace tractor
