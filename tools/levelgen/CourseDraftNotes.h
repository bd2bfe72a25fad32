#pragma once

#include <cmath>
#include <cstdio>
#include <string>

/// The angles and the notes every part of a course draft works with.
namespace levelgen::draft {

inline constexpr double pi = 3.14159265358979323846;

inline double rad(double degrees) { return degrees * pi / 180; }
inline double deg(double radians) { return radians * 180 / pi; }

/// Which of the four steepness classes (under 30, 60, 80 degrees, steeper) a heading is in.
inline int steepnessClass(double heading) {
    double d = std::fabs(deg(heading));
    return d < 30 ? 0 : d < 60 ? 1 : d < 80 ? 2 : 3;
}

inline std::string text(const char* fmt, double a, double b = 0, double c = 0, double d = 0) {
    char buffer[200];
    std::snprintf(buffer, sizeof buffer, fmt, a, b, c, d);
    return buffer;
}

}  // namespace levelgen::draft
