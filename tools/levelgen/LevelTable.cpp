#include "tools/levelgen/LevelTable.h"

namespace levelgen {

namespace {

// clang-format off
// What each course has to keep. Walls and finish gates are taken as they are;
// the rest are the targets the generator lays the planks to.
//   records, finish 2nd,  wall x, y, half-height, rotation,  finish x, y, width, height,
//   plank span x, span y,  plank length shortest, median, longest,
//   planks by steepness: below 30, 30-60, 60-80, 80+ degrees
constexpr LevelFigures figures[10] = {
    {191, false, 0.333, 8.917, 5.551, 0.018, 178.298, 11.869,  6.114, 1.438,  0.1, 197.3, 11.4, 21.6, 0.13, 0.34, 10.85, {114, 56, 17, 2}},
    {162, false, 0.200, 9.750, 5.186, 0.020, 170.335, 13.292,  8.563, 2.458,  0.0, 189.8, 13.7, 18.9, 0.14, 0.40, 19.94, {106, 45,  8, 1}},
    {149, false, 0.350, 9.433, 5.471, 0.012, 176.043, 14.282,  8.407, 2.750,  0.2, 197.9, 13.1, 20.5, 0.22, 0.47, 21.58, { 90, 44, 12, 1}},
    {157, true,  0.267, 9.217, 4.786, 0.025, 178.572, 14.213,  9.833, 2.428,  0.1, 202.9, 13.6, 22.1, 0.19, 0.56, 23.15, {101, 48,  5, 1}},
    {189, true,  0.350, 9.267, 5.171, 0.015, 170.241, 14.636,  7.989, 2.364,  0.0, 198.1, 12.5, 20.6, 0.25, 0.46, 25.41, {117, 58, 10, 2}},
    {117, false, 0.350, 9.000, 5.066, 0.008, 172.377, 14.208,  7.958, 3.208,  0.2, 197.7, 12.6, 19.0, 0.34, 0.64, 22.80, { 72, 36,  6, 1}},
    {134, false, 0.283, 7.617, 4.521, 0.030, 169.000, 15.033, 11.100, 2.433,  0.0, 197.6, 11.8, 21.5, 0.31, 0.80, 20.27, { 76, 40, 14, 2}},
    {146, false, 0.233, 9.067, 5.801, 0.035, 168.852, 12.800,  8.700, 3.417, -0.2, 197.7, 13.8, 23.8, 0.31, 0.72, 19.87, { 79, 44, 18, 3}},
    {139, false, 0.350, 8.650, 4.551, 0.022, 177.548, 14.882,  9.167, 3.167,  0.1, 206.6, 12.3, 19.5, 0.23, 0.71, 40.51, { 91, 40,  5, 1}},
    {210, false, 0.300, 7.983, 5.386, 0.010, 175.762, 15.262, 11.833, 2.237,  0.2, 198.0, 11.3, 22.2, 0.30, 0.69, 19.69, {116, 64, 22, 6}},
};

// How each course is laid, easiest first. Climbs and descents get steeper,
// bumps and logs bigger, ledges and drops higher, and from level 7 on there
// are upright steps to climb. Bends tighten from level 3 on; level 2 has the
// tightest but one, as its shallow span leaves little room for its descents.
// The plans were found by trying obstacle mixes until every figure held.
//   seed, start plank, spawn x, finish line y, finish plank before gate,
//   up, down slope, crest, valley radius, bump angle, pieces, ripple angle, pieces,
//   log angle, face, ledge angle, length, step down, step up, least gap, plan
constexpr CourseKnobs knobs[10] = {
    {0x1001, 7.202, 5.0, 15.00, 6.0, 14, 36, 4.0, 4.2, 12, 6, 6, 2, 62, 0.30, 63, 0.34, 0.15, 0.00, 1.5,
     "v l b v s l H:14 D:6.5 l v U:5 l v s P:17 l r l v"},
    {0x2002, 8.0, 5.0, 14.95, 6.0, 16, 37, 2.6, 2.8, 13, 6, 7, 2, 63, 0.32, 64, 0.40, 0.16, 0.00, 1.5,
     "v b l H:15.2 s W b W v W W P:15.5 l v v r"},
    {0x3003, 8.0, 5.0, 15.05, 6.0, 18, 38, 3.6, 3.8, 14, 6, 8, 2, 64, 0.34, 65, 0.47, 0.17, 0.00, 1.5,
     "l s H:15.3 l W v W l P:15.6 l v l r"},
    {0x4004, 8.0, 5.0, 15.00, 6.0, 20, 39, 3.5, 3.7, 16, 6, 9, 2, 65, 0.36, 66, 0.56, 0.18, 0.00, 1.5,
     "v b b H:14.6 l W b W P:15.2 s b l r"},
    {0x5005, 8.0, 5.0, 14.95, 6.0, 22, 40, 3.4, 3.6, 17, 6, 10, 2, 66, 0.38, 67, 0.46, 0.19, 0.00, 1.5,
     "v b l s H:15 v W l W v W P:15.4 l s v r"},
    {0x6006, 8.0, 5.0, 15.00, 6.0, 24, 41, 3.0, 3.2, 19, 6, 11, 2, 67, 0.40, 68, 0.64, 0.20, 0.00, 1.5,
     "v H:14.6 l W s W W P:15.3 l v r"},
    {0x7007, 8.0, 5.0, 15.10, 6.0, 26, 42, 3.2, 3.4, 21, 6, 12, 2, 68, 0.42, 69, 0.80, 0.20, 0.14, 1.5,
     "v b s l H:12.6 S W l W l P:15.5 l v l l r"},
    {0x8008, 8.0, 5.0, 14.90, 6.0, 28, 43, 3.1, 3.3, 23, 6, 13, 2, 69, 0.44, 70, 0.72, 0.22, 0.16, 1.5,
     "l v S l H:15.2 l l W v v W S P:15.6 l s l v l r"},
    {0x9009, 8.0, 5.0, 15.00, 0.0, 30, 44, 3.0, 3.2, 25, 6, 14, 2, 70, 0.46, 71, 0.71, 0.22, 0.17, 1.5,
     "v b H:13.6 S W b W W P:15 l b l r"},
    {0xA00A, 8.0, 5.0, 15.10, 6.0, 32, 46, 2.9, 3.1, 27, 6, 15, 2, 72, 0.48, 72, 0.69, 0.24, 0.18, 1.5,
     "l b v b S l s l H:14 v S s v W b l l P:15.8 S b l s v l l l r"},
};
// clang-format on

std::array<LevelParams, 10> makeTable() {
    std::array<LevelParams, 10> table{};
    for (int i = 0; i < 10; ++i) table[i] = {figures[i], knobs[i]};
    return table;
}

}  // namespace

const std::array<LevelParams, 10>& levelTable() {
    static const std::array<LevelParams, 10> table = makeTable();
    return table;
}

}  // namespace levelgen
