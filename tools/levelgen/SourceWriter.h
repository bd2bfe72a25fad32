#pragma once

#include <string>
#include <vector>

#include "code/courses/LevelStore.h"

namespace levelgen {

/// The C++ source that defines `LevelStore::level<n>`.
std::string levelSource(int n, const std::vector<tractor::LevelRecord>& records);

/// The C++ source that defines `LevelStore::startPoint`.
std::string startPointSource(const std::vector<tractor::StartPoint>& points);

/// Shortest decimal text that reads back as the same double.
std::string number(double value);

}  // namespace levelgen
