#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "code/courses/CourseRecord.h"

namespace tractor {

/// The compiled-in courses: the first season, levels 1..10, and the Harvest season,
/// levels 11..20, which also carries pickups, spikes, mines and crates. Their data is
/// written by tools/levelgen and lives in code/levels/; edit the generator's tables,
/// not the data.
class LevelStore {
public:
    static const std::vector<LevelRecord> level1;
    static const std::vector<LevelRecord> level2;
    static const std::vector<LevelRecord> level3;
    static const std::vector<LevelRecord> level4;
    static const std::vector<LevelRecord> level5;
    static const std::vector<LevelRecord> level6;
    static const std::vector<LevelRecord> level7;
    static const std::vector<LevelRecord> level8;
    static const std::vector<LevelRecord> level9;
    static const std::vector<LevelRecord> level10;
    static const std::vector<LevelRecord> level11;
    static const std::vector<LevelRecord> level12;
    static const std::vector<LevelRecord> level13;
    static const std::vector<LevelRecord> level14;
    static const std::vector<LevelRecord> level15;
    static const std::vector<LevelRecord> level16;
    static const std::vector<LevelRecord> level17;
    static const std::vector<LevelRecord> level18;
    static const std::vector<LevelRecord> level19;
    static const std::vector<LevelRecord> level20;

    /// The records of level n for n in 1..lastLevel, an empty list otherwise.
    static const std::vector<LevelRecord>& getLevel(std::uint32_t n);

    /// The start point of level n for n in 1..lastLevel, (0, 0) otherwise.
    static StartPoint startPoint(std::uint32_t n);

    /// The levels of the first season, 1..levelCount; progression counts these.
    static constexpr std::uint32_t levelCount = 10;
    /// The Harvest season: levels harvestFirstLevel..lastLevel.
    static constexpr std::uint32_t harvestFirstLevel = levelCount + 1;
    static constexpr std::uint32_t harvestLevelCount = 10;
    static constexpr std::uint32_t lastLevel = levelCount + harvestLevelCount;

    static constexpr bool isHarvest(std::uint32_t n) { return n >= harvestFirstLevel && n <= lastLevel; }
};

}  // namespace tractor
