/*
 * Runs a table of race outcomes through Progression::apply, one test for each row. The test copies
 * a row's state into a fresh Progress and Records, applies the outcome once, then reads the same
 * two objects back together with the returned step. The Harvest's state is reached through its own
 * calls rather than by assignment, so it is checked before the rules run. Saves are counted
 * through the callback handed to Progression.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "code/records/Records.h"
#include "code/state/Progress.h"
#include "code/state/Progression.h"
#include "tests/CaseNames.h"

namespace tractor {
namespace {

// The first season's values before an outcome and what they must be after it.
struct Standing {
    // Levels count from 1 and tractors from 0. selectableCar is the number of unlocked tractors,
    // not an index: unlocking tractor 1 takes it from 1 to 2. The doubles are compared exactly,
    // which works because the rows use whole numbers.
    double currentLevel, selectableLevel, currentCar, selectableCar, totalPoints;
    // One entry for each tractor, by index. Enough points raise a 1 to a 2, but a 3, as in the row
    // with the fitted engine, must not be lowered to 2.
    std::vector<double> upgrades;
};

// The Harvest's two values: highest unlocked course and course to race next (0, 1: closed).
struct Season {
    // Counted in courses, not levels: course n is raced as level 10 + n, so with 3 courses open
    // the highest is level 13.
    int unlocked = 0;
    int current = 1;
};

// Rows are filled by position, so a field added or moved here shifts the values in every row
// below, and two bools or two Standings in the wrong order would still compile.
struct OutcomeCase {
    const char* what;
    RaceOutcome outcome;
    Standing before;
    Season harvestBefore;
    // Left empty, there is no time to beat: a win then stores its own time, yet newRecord stays
    // false.
    std::optional<double> bestBefore;  // of the level raced
    const char* screen;
    Standing after;
    Season harvestAfter;
    // True in the rows where the win unlocks a tractor, and false in the rest.
    bool goToGarage;
    bool newRecord;
    // 1 for a win, even a replay that unlocks nothing, and 0 for a loss, even one that adds
    // points.
    int saves;
};

// GoogleTest finds this by argument type when it prints a parameter, so it has to stay in the
// namespace of OutcomeCase; without it a failing row would show as raw bytes.
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.what; }

RaceOutcome won(double level, double points = 0, double ms = 65430) {
    return {level, true, true, points, ms, {}};
}
// Differs from wrecked only in the third value, which decides whether a lost race still counts its
// points: 10 on a total of 100 gives 110 here and leaves 100 there. Both carry a time, so the test
// also shows that a loss records none.
RaceOutcome lostByPosition(double level, double points) { return {level, false, true, points, 65430, {}}; }
RaceOutcome wrecked(double level, double points) { return {level, false, false, points, 65430, {}}; }

class ProgressionTable : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(ProgressionTable, AppliesTheRulesAndSavesOnce) {
    const OutcomeCase& c = GetParam();
    Progress progress;
    progress.currentLevel = c.before.currentLevel;
    progress.selectableLevel = c.before.selectableLevel;
    progress.currentCar = c.before.currentCar;
    progress.selectableCar = c.before.selectableCar;
    progress.totalPoints = c.before.totalPoints;
    progress.upgrades = c.before.upgrades;
    // The highest level at which each tractor unlocks, by index: a win on level 5 raises the
    // highest to 6, which unlocks tractor 2. Only the step onto the exact value counts, as the row
    // that goes from 9 to 10 with three tractors unlocks no fourth.
    progress.pretMasini = {0, 3, 6, 9};
    // The total points that bring each unlocked tractor's engine from 1 to 2, by index. With 20000
    // points and three tractors, the first three pass their 100, 1000 and 10000; the fourth is
    // locked and would need 100000.
    progress.pretMotor = {100, 1000, 10000, 100000};
    // Opening the season unlocks course 1, and each win on the newest course unlocks the next. For
    // 3 open courses the calls are openSeason, a win on level 11 and a win on level 12.
    for (int k = 0; k < c.harvestBefore.unlocked; ++k) {
        if (k == 0)
            progress.harvest.openSeason();
        else
            progress.harvest.win(HarvestProgress::kFirstLevel + k - 1);
    }
    // Comes after the wins, since a win moves the next course along: 5 open with course 2 next
    // needs level 12 raced last. A closed season has no course to race and keeps its starting
    // value of 1.
    if (c.harvestBefore.unlocked > 0)
        progress.harvest.race(HarvestProgress::kFirstLevel + c.harvestBefore.current - 1);
    // Fatal, because with the wrong Harvest the checks after apply would blame the rules for a
    // faulty setup.
    ASSERT_EQ(progress.harvest.unlocked(), c.harvestBefore.unlocked) << "the case's Harvest cannot be set up";
    Records records;
    const int raced = static_cast<int>(c.outcome.level);
    if (c.bestBefore) records.offer(raced, *c.bestBefore, {});
    int saves = 0;
    // The callback counts saves in place of making them, so a rule that saves twice, or saves
    // after a loss, shows as a wrong number.
    Progression rules(progress, records, [&saves] { ++saves; });

    const ProgressionStep step = rules.apply(c.outcome);

    EXPECT_EQ(step.screen, c.screen);
    EXPECT_EQ(progress.currentLevel, c.after.currentLevel);
    EXPECT_EQ(progress.selectableLevel, c.after.selectableLevel);
    EXPECT_EQ(progress.currentCar, c.after.currentCar);
    EXPECT_EQ(progress.selectableCar, c.after.selectableCar);
    // A win below the last level adds the points eleven times: 5 held and 10 raced give 5 + 110 =
    // 115. Winning level 10 or losing by position adds them once.
    EXPECT_EQ(progress.totalPoints, c.after.totalPoints);
    EXPECT_EQ(progress.upgrades, c.after.upgrades);
    EXPECT_EQ(progress.harvest.unlocked(), c.harvestAfter.unlocked);
    EXPECT_EQ(progress.harvest.current(), c.harvestAfter.current);
    EXPECT_EQ(step.goToGarage, c.goToGarage);
    EXPECT_EQ(step.newRecord, c.newRecord);
    EXPECT_EQ(saves, c.saves);
    // A win keeps the faster of its time and the best before it; a loss keeps nothing.
    std::optional<double> best = c.bestBefore;
    // The comparison is strict, so an equal time is not faster. Against a best of 60000, a win in
    // 50000 replaces it and one in 70000 does not; with no best before, the win's time is taken.
    if (c.outcome.won && (!best || c.outcome.gameTime < *best)) best = c.outcome.gameTime;
    EXPECT_EQ(records.bestTime(raced), best);
}

const std::vector<double> kNone{1, 1, 1, 1};
// What a Harvest that was never opened reports: no course unlocked, yet course 1 as the next.
const Season kClosed{0, 1};

// A win moves the current level on, and the highest only when that was the level raced: won(4) at
// 4 and 10 gives 5 and 10, won(9) at 9 and 9 gives 10 and 10. Level 10 has no next level, so its
// win keeps both and opens the Harvest as 1 and 1; level 20 likewise leaves the Harvest at 10 and
// 10. Test names come from what, so two rows may not share a text.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressionTable,
    ::testing::Values(OutcomeCase{"last level won opens the Harvest",
                                  won(10),
                                  {10, 10, 2, 4, 0, kNone},
                                  kClosed,
                                  {},
                                  "Congratulations",
                                  {10, 10, 2, 4, 0, kNone},
                                  {1, 1},
                                  false,
                                  false,
                                  1},
                      OutcomeCase{"level 9 as the highest",
                                  won(9),
                                  {9, 9, 2, 3, 0, kNone},
                                  kClosed,
                                  {},
                                  "Win",
                                  {10, 10, 2, 3, 0, kNone},
                                  kClosed,
                                  false,
                                  false,
                                  1},
                      OutcomeCase{"every level open",
                                  won(4),
                                  {4, 10, 1, 2, 0, kNone},
                                  kClosed,
                                  {},
                                  "Win",
                                  {5, 10, 1, 2, 0, kNone},
                                  kClosed,
                                  false,
                                  false,
                                  1},
                      OutcomeCase{"level 2 first time unlocks tractor 1",
                                  won(2),
                                  {2, 2, 0, 1, 0, kNone},
                                  kClosed,
                                  {},
                                  "Win",
                                  {3, 3, 1, 2, 0, kNone},
                                  kClosed,
                                  true,
                                  false,
                                  1},
                      OutcomeCase{"level 8 unlocks the last tractor",
                                  won(8),
                                  {8, 8, 2, 3, 0, kNone},
                                  kClosed,
                                  {},
                                  "Win",
                                  {9, 9, 3, 4, 0, kNone},
                                  kClosed,
                                  true,
                                  false,
                                  1},
                      OutcomeCase{"four tractors: nothing more unlocks",
                                  won(8),
                                  {8, 8, 3, 4, 0, kNone},
                                  kClosed,
                                  {},
                                  "Win",
                                  {9, 9, 3, 4, 0, kNone},
                                  kClosed,
                                  false,
                                  false,
                                  1},
                      OutcomeCase{"replay below the highest level",
                                  won(3),
                                  {3, 7, 1, 3, 0, kNone},
                                  kClosed,
                                  {},
                                  "Win",
                                  {4, 7, 1, 3, 0, kNone},
                                  kClosed,
                                  false,
                                  false,
                                  1},
                      OutcomeCase{"a win adds eleven times the race's points",
                                  won(1, 10),
                                  {1, 1, 0, 1, 5, kNone},
                                  kClosed,
                                  {},
                                  "Win",
                                  {2, 2, 0, 1, 115, {2, 1, 1, 1}},
                                  kClosed,
                                  false,
                                  false,
                                  1},
                      OutcomeCase{"a fitted engine stays fitted",
                                  won(1),
                                  {1, 3, 0, 2, 5000, {3, 1, 1, 1}},
                                  kClosed,
                                  {},
                                  "Win",
                                  {2, 3, 0, 2, 5000, {3, 2, 1, 1}},
                                  kClosed,
                                  false,
                                  false,
                                  1},
                      OutcomeCase{"a new tractor's engine is counted after its unlock",
                                  won(5),
                                  {5, 5, 1, 2, 20000, kNone},
                                  kClosed,
                                  {},
                                  "Win",
                                  {6, 6, 2, 3, 20000, {2, 2, 2, 1}},
                                  kClosed,
                                  true,
                                  false,
                                  1},
                      OutcomeCase{"locked tractors get no engine",
                                  won(4),
                                  {4, 5, 0, 1, 1000000, kNone},
                                  kClosed,
                                  {},
                                  "Win",
                                  {5, 5, 0, 1, 1000000, {2, 1, 1, 1}},
                                  kClosed,
                                  false,
                                  false,
                                  1},
                      OutcomeCase{"last level adds its points once",
                                  won(10, 10),
                                  {10, 10, 3, 4, 0, kNone},
                                  kClosed,
                                  {},
                                  "Congratulations",
                                  {10, 10, 3, 4, 10, kNone},
                                  {1, 1},
                                  false,
                                  false,
                                  1},
                      OutcomeCase{"lost by position adds the points once and saves nothing",
                                  lostByPosition(3, 10),
                                  {3, 3, 1, 2, 100, kNone},
                                  kClosed,
                                  {},
                                  "Lost",
                                  {3, 3, 1, 2, 110, kNone},
                                  kClosed,
                                  false,
                                  false,
                                  0},
                      OutcomeCase{"a wreck changes nothing",
                                  wrecked(3, 10),
                                  {3, 3, 1, 2, 100, kNone},
                                  kClosed,
                                  {},
                                  "Lost",
                                  {3, 3, 1, 2, 100, kNone},
                                  kClosed,
                                  false,
                                  false,
                                  0},
                      OutcomeCase{"a faster win beats the best",
                                  won(4, 0, 50000),
                                  {4, 10, 1, 2, 0, kNone},
                                  kClosed,
                                  60000,
                                  "Win",
                                  {5, 10, 1, 2, 0, kNone},
                                  kClosed,
                                  false,
                                  true,
                                  1},
                      OutcomeCase{"a slower win keeps the best",
                                  won(4, 0, 70000),
                                  {4, 10, 1, 2, 0, kNone},
                                  kClosed,
                                  60000,
                                  "Win",
                                  {5, 10, 1, 2, 0, kNone},
                                  kClosed,
                                  false,
                                  false,
                                  1},
                      OutcomeCase{"a Harvest win unlocks its next course, the first season as it was",
                                  won(13),
                                  {10, 10, 3, 4, 0, kNone},
                                  {3, 3},
                                  {},
                                  "Win",
                                  {10, 10, 3, 4, 0, kNone},
                                  {4, 4},
                                  false,
                                  false,
                                  1},
                      OutcomeCase{"a Harvest replay moves on without unlocking",
                                  won(12),
                                  {10, 10, 3, 4, 0, kNone},
                                  {5, 2},
                                  {},
                                  "Win",
                                  {10, 10, 3, 4, 0, kNone},
                                  {5, 3},
                                  false,
                                  false,
                                  1},
                      OutcomeCase{"the Harvest's last course",
                                  won(20),
                                  {10, 10, 3, 4, 0, kNone},
                                  {10, 10},
                                  {},
                                  "HarvestCongratulations",
                                  {10, 10, 3, 4, 0, kNone},
                                  {10, 10},
                                  false,
                                  false,
                                  1}),
    testnames::ByField<&OutcomeCase::what>());

}  // namespace
}  // namespace tractor
