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

// The Harvest courses, 11 to 20, measured the same way with the best tractor (3), which
// a player has by then. Where easing off was no slower, bronze is gold plus two seconds.
constexpr std::array<MedalTimes, 10> kHarvest{{
    {37500, 41000, 44500},
    {42000, 45500, 48500},
    {45000, 47500, 50000},
    {42500, 46000, 49500},
    {50000, 53000, 55500},
    {56500, 57500, 58000},
    {50500, 52000, 53500},
    {54000, 55000, 56000},
    {57000, 59500, 61500},
    {59000, 60000, 61000},
}};

}  // namespace

std::optional<MedalTimes> medalTimes(int level) {
    const int spring = static_cast<int>(kSpring.size());
    if (level >= 1 && level <= spring) return kSpring[static_cast<std::size_t>(level - 1)];
    if (level > spring && level <= spring + static_cast<int>(kHarvest.size()))
        return kHarvest[static_cast<std::size_t>(level - spring - 1)];
    return std::nullopt;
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
