#pragma once

#include <string>

namespace tractor {

/// A course's number as its file says it: the shortest text that reads back as the same
/// double, in fixed or exponent form, whichever is shorter (fixed on a tie). This is what
/// the standard library's std::to_chars writes, done here because a browser build's library
/// has no floating-point to_chars: the course's hash is of this text, so every build must
/// write the same.
std::string courseNumber(double value);

/// Reads a number as std::from_chars does: an optional '-', decimal digits with an optional
/// point and exponent, "inf" or "nan"; no leading space, '+' or hex. Sets `out` and `stop`
/// (the first character after it) and returns true, or false when there is none or it is
/// out of a double's range.
bool readCourseNumber(const char* begin, const char* end, double& out, const char*& stop);

}  // namespace tractor
