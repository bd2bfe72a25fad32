#pragma once

#include <optional>
#include <string>
#include <vector>

#include "code/courses/CourseRecord.h"

namespace tractor {

/// A course's three target times as the Win screen's clock reads them (milliseconds).
struct CourseMedals {
    double goldMs = 0;
    double silverMs = 0;
    double bronzeMs = 0;
};

/// One course as a file holds it: what it is called, which season and look it belongs
/// to, where the tractors start, the medal targets, and its records in build order.
/// Headless: the race, the art, race-sim and the records server all read this.
struct Course {
    /// The format this game reads and writes; a file of a later one is refused.
    static constexpr int kFormat = 1;

    std::string name;
    std::string season = "custom";  ///< "spring", "harvest" or "custom"
    std::string look;               ///< the name of one of the level looks
    StartPoint start;
    std::optional<CourseMedals> medals;
    /// The two rival tractors' top speeds (wheel turns a second); empty: the game's own.
    std::vector<double> rivals;
    std::vector<LevelRecord> records;
};

/// The place in a course file a refusal points at: the file, its line (0: the file as a
/// whole), the record (1 for the first; 0 when no record is at fault) and why.
struct CourseError {
    std::string file;
    int line = 0;
    int record = 0;
    std::string message;
    std::string element = {};  ///< the record's element name, when a record is at fault

    /// "courses/hill.xml:12: record 3 <plank>: width \"x\" is not a number"
    std::string text() const;
};

}  // namespace tractor
