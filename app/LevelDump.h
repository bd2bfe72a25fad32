#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "code/courses/LevelStore.h"

namespace tractor {

/// One record as a single-line JSON object; absent optional fields are left out
/// and numbers are written so that reading them back gives the same double.
std::string levelRecordJson(const LevelRecord& record);

/// Writes level n as JSON lines, one record per line, in list order.
/// Nothing is written for a level outside 1..10.
void dumpLevelJson(std::uint32_t n, std::ostream& out);

}  // namespace tractor
