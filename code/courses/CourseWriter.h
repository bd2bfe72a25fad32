#pragma once

#include <string>

#include "code/courses/Course.h"

namespace tractor {

/// The course as a file of the current format. Each number is written in the shortest
/// form that reads back as the very same double, so reading what is written gives the
/// course back exactly; the same course always gives the same text.
std::string writeCourse(const Course& course);

}  // namespace tractor
