#pragma once

#include <cstdint>
#include <optional>

#include "code/courses/Course.h"

namespace tractor {

/// Built-in level n (1..20) as a course: its records, start, look, season and medal
/// targets; nullopt for a level that does not exist.
std::optional<Course> builtInCourse(std::uint32_t n);

}  // namespace tractor
