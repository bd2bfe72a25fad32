#pragma once

#include <cstdint>
#include <optional>

#include "code/courses/Course.h"
#include "code/courses/CourseChecker.h"

namespace tractor {

/// Built-in level n (1..20) as a course; nullopt for a level that does not exist or whose
/// file was refused.
std::optional<Course> builtInCourse(std::uint32_t n);

/// What the game's courses may name: the looks the art draws and the pickup pictures.
const CourseVocabulary& courseVocabulary();

}  // namespace tractor
