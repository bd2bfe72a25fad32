#pragma once

#include <string>

namespace tractor {

/// A race time in milliseconds as minutes:seconds:hundredths ("01:05:43").
std::string raceTime(double ms);

}  // namespace tractor
