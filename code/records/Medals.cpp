#include "code/records/Medals.h"

#include <array>

namespace tractor {

namespace {

// Set from measured runs of race-sim with the tractor a player has on each level in a
// first playthrough (0, 0, 1, 1, 1, 2, 2, 2, 3, 3). Gold: the reference driver's Win
// time with about 2% to spare, rounded up to the half second. Bronze: the reference
// driver with its accelerator held only part of the time (race-sim --throttle), at the
// lowest share of 50, 60, 70 or 80% that still wins the level, rounded up to the half
// second: what a careful player who eases off a lot manages. Silver lies between.
constexpr std::array<MedalTimes, 10> kSpring{{
    {50000, 52500, 54500},
    {47500, 50000, 52500},
    {48000, 51000, 53500},
    {49000, 52000, 55000},
    {47500, 51000, 54500},
    {53000, 53500, 54000},
    {55000, 56000, 57000},
    {57000, 59500, 62000},
    {47500, 48000, 48500},
    {50500, 52000, 53500},
}};

}  // namespace

std::optional<MedalTimes> medalTimes(int level) {
    if (level < 1 || level > static_cast<int>(kSpring.size())) return std::nullopt;
    return kSpring[static_cast<std::size_t>(level - 1)];
}

Medal medalFor(int level, double ms) {
    const auto t = medalTimes(level);
    if (!t) return Medal::none;
    if (ms <= t->goldMs) return Medal::gold;
    if (ms <= t->silverMs) return Medal::silver;
    if (ms <= t->bronzeMs) return Medal::bronze;
    return Medal::none;
}

int starsFor(Medal medal) {
    switch (medal) {
    case Medal::gold: return 3;
    case Medal::silver: return 2;
    default: return 1;
    }
}

const char* medalName(Medal medal) {
    switch (medal) {
    case Medal::gold: return "gold";
    case Medal::silver: return "silver";
    case Medal::bronze: return "bronze";
    case Medal::none: break;
    }
    return "none";
}

}  // namespace tractor
