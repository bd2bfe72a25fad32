#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "code/courses/Course.h"

namespace tractor {

/// The bounds a course must keep, so that no file can make the game build more than it
/// can race or draw, nor hand the physics a shape it cannot take.
struct CourseLimits {
    static constexpr std::size_t kMaxFileBytes = 2 * 1024 * 1024;
    static constexpr std::size_t kMaxRecords = 4000;
    static constexpr std::size_t kMaxCrates = 100;
    static constexpr std::size_t kMaxPickups = 400;  ///< keys, boosts, slow-downs and mines
    static constexpr std::size_t kMaxNameBytes = 60;
    static constexpr double kMaxCoordinate = 5000;  ///< metres from the origin, either way
    static constexpr double kMaxHalfSize = 500;     ///< metres
    static constexpr double kMaxTurn = 64;          ///< radians, either way
    static constexpr double kMaxMedalMs = 60 * 60 * 1000;
    static constexpr std::size_t kMaxPolygonPoints = 8;
    /// Corners closer than this are one corner to the physics.
    static constexpr double kMinPolygonEdge = 0.005;
    static constexpr double kMinPolygonArea = 0.0001;
};

/// Names a course may use beyond its own numbers: the looks the art knows and the
/// pictures that may draw a pickup. An empty list accepts any name (a checker without
/// the game's art, such as the records server, leaves them empty).
struct CourseVocabulary {
    std::vector<std::string> looks;
    std::vector<std::string> pictures;
};

/// What is wrong with one record, or nullopt when the game can build it.
std::optional<std::string> checkRecord(const LevelRecord& record, const CourseVocabulary& words);

/// What is wrong with the course as a whole (its name, season, look, start, medals, the
/// counts of its records, a finish): the record at fault (from 1) or 0, and why. Checks
/// every record too, so a course made in code passes the reader's rules.
std::optional<std::pair<int, std::string>> checkCourse(const Course& course, const CourseVocabulary& words);

}  // namespace tractor
