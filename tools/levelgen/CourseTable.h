#pragma once

#include "code/courses/Course.h"
#include "tools/levelgen/CourseGenerator.h"

namespace levelgen {

/// Level n (1..20) as the course file the game reads: the generated records and start
/// with the level's name, season, look and medal targets from the course table.
tractor::Course levelCourse(int n, const GeneratedLevel& level);

}  // namespace levelgen
