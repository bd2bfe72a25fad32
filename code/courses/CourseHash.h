#pragma once

#include <cstdint>
#include <string>

#include "code/courses/Course.h"

namespace tractor {

/// The identity of a course, for the player's records, ghosts and the world records: 32
/// lower-case hex digits of BLAKE2b-128 over what the writer writes from the course. Every
/// value the course is built from counts (records and their order, start, name, season,
/// look, medal targets); how a file spells them (layout, comments, number forms) does
/// not. An edited course is thus a new course with records of its own. Headless: needs
/// only tractor_courses.
std::string courseHash(const Course& course);

/// How many courses were written out and hashed so far in this run. Each takes a few
/// milliseconds (a browser's many more): a frame a player waits on should make none.
std::uint64_t coursesHashed();

/// The hash of built-in level n (1..20), or of the player's course raced as n; empty for a
/// level that does not exist. Kept with the course as it was read (LevelStore::hash), so
/// asking again costs nothing. Needs the game's courses (tractor_core).
std::string courseHash(std::uint32_t level);

/// The built-in level whose course has this hash, or 0 for none.
std::uint32_t levelOfCourse(const std::string& hash);

}  // namespace tractor
