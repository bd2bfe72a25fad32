#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "code/courses/Course.h"
#include "code/courses/CourseChecker.h"

namespace tractor {

/// A course read from a file, or why it was refused.
struct CourseReading {
    Course course;
    std::optional<CourseError> error;
    explicit operator bool() const { return !error; }
};

/// Reads a course file's text and checks it with the course rules. Anything the format
/// does not name (an unknown element or attribute, a misspelt number) is refused rather
/// than guessed at, with the file, line and record that are at fault. `file` is only
/// used in the messages.
CourseReading readCourse(std::string_view text, const std::string& file, const CourseVocabulary& words = {});

/// Reads the file at `path` (refused when it cannot be read or is over the size limit).
CourseReading readCourseFile(const std::string& path, const CourseVocabulary& words = {});

}  // namespace tractor
