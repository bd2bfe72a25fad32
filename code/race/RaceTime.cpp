/*
 * Formats a race time in milliseconds as text, padding its parts to two digits.
 */
#include "code/race/RaceTime.h"

#include <cmath>

namespace tractor {

namespace {

std::string twoDigits(double n) {
    const std::string digits = std::to_string(static_cast<long long>(n));
    return n < 10 ? "0" + digits : digits;
}

}  // namespace

std::string raceTime(double ms) {
    // Whole hundredths first (halves upward): 5995 ms reads 00:06:00, never 00:05:100.
    const double h = std::floor(ms / 10 + 0.5);
    // For 65430 ms, h is 6543: 1 minute, 65 - 60 = 5 seconds and 43 hundredths, giving 01:05:43.
    const double minutes = std::floor(h / 6000);
    const double seconds = std::floor(h / 100) - 60 * minutes;
    const double hundredths = h - 100 * std::floor(h / 100);
    return twoDigits(minutes) + ":" + twoDigits(seconds) + ":" + twoDigits(hundredths);
}

}  // namespace tractor
