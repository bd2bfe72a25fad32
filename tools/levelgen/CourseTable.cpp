#include "tools/levelgen/CourseTable.h"

#include <array>

namespace levelgen {

namespace {

struct CourseRow {
    const char* look;  ///< also the course's name
    tractor::CourseMedals medals;
};

// Medal targets were set from measured runs of race-sim with the tractor a player has on
// each level in a first playthrough (0, 0, 1, 1, 1, 2, 2, 2, 3, 3; the Harvest with 3,
// which a player has by then): `race-sim --course FILE --medals` works them out again.
// Gold: the reference driver's Win time with about 2% to spare, rounded up to the half
// second. Bronze: the reference driver with its accelerator held only part of the time
// (--throttle), at the lowest share of 50, 60, 70 or 80% that still wins the level,
// rounded up to the half second. Silver lies between. Where easing off was no slower,
// bronze is gold plus two seconds.
constexpr std::array<CourseRow, 20> kCourses{{
    {"Morning Meadow", {50000, 52500, 54500}}, {"Noon Fields", {47500, 50000, 52500}},
    {"Hay Harvest", {48000, 51000, 53500}},    {"Apple Orchard", {49000, 52000, 55000}},
    {"Vineyard Hills", {47500, 51000, 54500}}, {"Sunset Ridge", {53000, 53500, 54000}},
    {"Dusk Orchard", {55000, 56000, 57000}},   {"Night Farm", {57000, 59500, 62000}},
    {"Light Rain", {47500, 48000, 48500}},     {"First Snow", {50500, 52000, 53500}},
    {"Stubble Fields", {37500, 41000, 44500}}, {"Apple Crates", {42000, 45500, 48500}},
    {"Pumpkin Patch", {45000, 47500, 50000}},  {"Golden Woods", {42500, 46000, 49500}},
    {"Autumn Rain", {50000, 53000, 55500}},    {"Frosty Morning", {56500, 57500, 58000}},
    {"Harvest Moon", {50500, 52000, 53500}},   {"Snowfall", {54000, 55000, 56000}},
    {"Winter Sun", {57000, 59500, 61500}},     {"Winter Night", {59000, 60000, 61000}},
}};

}  // namespace

tractor::Course levelCourse(int n, const GeneratedLevel& level) {
    const CourseRow& row = kCourses[static_cast<std::size_t>(n - 1)];
    tractor::Course c;
    c.name = row.look;
    c.look = row.look;
    c.season = n > 10 ? "harvest" : "spring";
    c.start = level.start;
    c.medals = row.medals;
    c.records = level.records;
    return c;
}

}  // namespace levelgen
