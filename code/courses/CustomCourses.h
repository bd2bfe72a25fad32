#pragma once

#include <optional>
#include <string>
#include <vector>

#include "code/courses/Course.h"
#include "code/courses/CourseChecker.h"

namespace tractor {

/// One course of the player's courses folder, read or refused.
struct CustomCourse {
    std::string file;  ///< the course file's path
    std::string pack;  ///< the pack's name; empty for a course lying loose in the folder
    std::optional<Course> course;
    std::optional<CourseError> error;

    /// What its tile says: the course's name, or the file's when it was refused.
    std::string label() const;
};

/// The player's courses: every *.xml lying in `dir` in name order, then every folder in
/// `dir` holding a pack.xml, in name order, with the courses its pack.xml names in the
/// pack's order. A pack file names courses by file name only (no folders, no "..", so a
/// pack cannot reach outside its folder). At most kMaxCourses are listed. A folder that
/// does not exist lists nothing.
///
/// pack.xml:  <pack format="1" name="Hill Country"><course file="one.xml"/>...</pack>
std::vector<CustomCourse> scanCustomCourses(const std::string& dir, const CourseVocabulary& words);

constexpr std::size_t kMaxCustomCourses = 200;

}  // namespace tractor
