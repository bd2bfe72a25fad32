#pragma once

#include <cstdint>
#include <string>

namespace tractor {

/// The identity of a course for the world records: 32 hex digits of a hash of everything
/// the builder makes the course from (its records and its start point). Two builds agree on
/// it exactly when they race the same course, so a changed course starts a board of its own.
/// The one place a course's identity is worked out; empty for a level that does not exist.
std::string courseHash(std::uint32_t level);

/// The level whose course has this hash, or 0 for none.
std::uint32_t levelOfCourse(const std::string& hash);

}  // namespace tractor
