#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "code/courses/Course.h"

namespace tractor {

/// The built-in courses: the first season, levels 1..10, and the Harvest season, levels
/// 11..20, which also carries pickups, spikes, mines and crates. They are course files,
/// assets/courses/level<n>.xml, written by tools/levelgen (edit its tables, not the
/// files), read once when a course is first asked for. A file that is refused leaves its
/// level unavailable (no records, its problem told), and the game goes on.
class LevelStore {
public:
    /// The records of level n for n in 1..lastLevel, an empty list otherwise or when the
    /// level's file was refused.
    static const std::vector<LevelRecord>& getLevel(std::uint32_t n);

    /// The start point of level n, (0, 0) when there is no such course.
    static StartPoint startPoint(std::uint32_t n);

    /// Level n as a whole; nullptr when there is no such level or its file was refused.
    static const Course* course(std::uint32_t n);

    /// courseHash(*course(n)), worked out once for each reading of level n's file (and once
    /// for a player's course, when it gets its number); empty when there is no such course.
    static std::string hash(std::uint32_t n);

    /// Why level n's file was refused; nullptr when it reads.
    static const CourseError* problem(std::uint32_t n);

    /// The folder of level1.xml ... level20.xml (the assets folder's courses/ unless
    /// told). Courses read from another folder are read again from the new one.
    static void useCourseDir(const std::string& dir);
    static std::string courseDir();

    /// A player's course, raced as level number `n` >= firstCustom so that the race, the
    /// art and the reference driver build it as they build the built-in ones. The same
    /// course (by its hash) keeps its number for the whole run, so nothing drawn for it
    /// goes stale; 0 when every number is taken.
    static std::uint32_t customSlot(const Course& course);

    /// The levels of the first season, 1..levelCount; progression counts these.
    static constexpr std::uint32_t levelCount = 10;
    /// The Harvest season: levels harvestFirstLevel..lastLevel.
    static constexpr std::uint32_t harvestFirstLevel = levelCount + 1;
    static constexpr std::uint32_t harvestLevelCount = 10;
    static constexpr std::uint32_t lastLevel = levelCount + harvestLevelCount;

    /// The numbers the player's courses are raced under.
    static constexpr std::uint32_t firstCustom = lastLevel + 1;
    static constexpr std::uint32_t lastCustom = lastLevel + 400;
    static constexpr bool isCustom(std::uint32_t n) { return n >= firstCustom && n <= lastCustom; }

    static constexpr bool isHarvest(std::uint32_t n) { return n >= harvestFirstLevel && n <= lastLevel; }
};

}  // namespace tractor
