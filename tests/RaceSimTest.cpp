#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "app/CourseView.h"
#include "app/RaceScriptCommands.h"
#include "app/ReferenceDriver.h"
#include "app/ScriptRunner.h"
#include "code/BuildSettings.h"
#include "code/courses/LevelStore.h"
#include "code/records/Ghost.h"
#include "code/shell/Main.h"
#include "tests/RaceHarness.h"
#include "tools/levelgen/RecordForms.h"
#include "tools/race-sim/RaceSim.h"

namespace tractor {
namespace {

using levelforms::plank;
using racesim::Policy;
using racesim::RaceOutcome;
using racesim::RaceSetup;

// ---------------------------------------------------------------------------------------
// What the driver reads of the course.

struct SurfaceCase {
    const char* what;
    LevelRecord plank;
    double x;
    double surface;  // CourseView::none for nothing seen
};

class RaceSimCourseView : public ::testing::TestWithParam<SurfaceCase> {};

TEST_P(RaceSimCourseView, FindsTheTopOfThePlank) {
    const SurfaceCase& c = GetParam();
    const CourseView view = CourseView::of({c.plank}, 0, 0, 100, 30);
    const double y = view.surfaceY(c.x);
    if (c.surface == CourseView::none) {
        EXPECT_EQ(y, CourseView::none) << c.what;
    } else {
        EXPECT_NEAR(y, c.surface, 1e-6) << c.what;
    }
}

const double kLevel = -pf::kPi / 2;
// Rotation -pi/2 + 0.1 lays the main axis 0.1 rad below level towards the right (y down).
const double kDownhill = -pf::kPi / 2 + 0.1;

INSTANTIATE_TEST_SUITE_P(
    Planks, RaceSimCourseView,
    ::testing::Values(SurfaceCase{"a level plank's top is 0.1 m above its centre", plank(10, 15, 3, kLevel),
                                  11, 14.9},
                      SurfaceCase{"beyond its end nothing", plank(10, 15, 3, kLevel), 13.5, CourseView::none},
                      SurfaceCase{"a sloped plank falls to the right", plank(10, 15, 3, kDownhill), 12,
                                  15 + 2 * std::tan(0.1) - 0.1 / std::cos(0.1)},
                      SurfaceCase{"an upright plank is its whole height", plank(10, 15, 1, 0), 10, 14}),
    [](const ::testing::TestParamInfo<SurfaceCase>& info) {
        std::string name;
        for (const char* c = info.param.what; *c; ++c) {
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        }
        return name;
    });

TEST(RaceSimCourseViewScreen, KeepsOnlyTerrainWithinTheArea) {
    LevelRecord finish = plank(20, 10, 6, 0);
    finish.name = "finish";
    const CourseView view =
        CourseView::of({plank(5, 15, 2, kLevel), plank(50, 15, 2, kLevel), finish}, 0, 0, 30, 30);
    ASSERT_EQ(view.planks().size(), 1u);
    EXPECT_EQ(view.surfaceY(20), CourseView::none);
    EXPECT_NEAR(view.highestBetween(3, 7), 14.9, 1e-6);
}

TEST(RaceSimCourseViewScreen, SeesSpikesApartFromTheGround) {
    const CourseView view =
        CourseView::of({plank(5, 15, 2, kLevel), levelforms::spikes(5, 14.7, 0.5, kLevel)}, 0, 0, 30, 30);
    ASSERT_EQ(view.spikes().size(), 1u);
    EXPECT_NEAR(view.spikes().front().minX, 4.5, 1e-6);
    EXPECT_NEAR(view.surfaceY(5), 14.9, 1e-6);
}

TEST(RaceSimCourseViewScreen, TellsPointsInsideAPlank) {
    const CourseView view = CourseView::of({plank(10, 15, 3, kDownhill)}, 0, 0, 30, 30);
    EXPECT_TRUE(view.inside(10, 15));
    EXPECT_TRUE(view.inside(12, 15 + 2 * std::tan(0.1)));
    EXPECT_FALSE(view.inside(12, 15));
    EXPECT_FALSE(view.inside(14, 15.4));
}

// ---------------------------------------------------------------------------------------
// The driver's controls in plain situations, on a long level plank under x 0..40.

DriverSight sightOnFlat(const CourseView& course) {
    DriverSight s;
    s.x = 10;
    s.y = 14.0;
    s.backX = 9.4, s.backY = 14.45, s.backR = 0.45;
    s.frontX = 10.9, s.frontY = 14.6, s.frontR = 0.3;
    s.outlineX = {9.0, 9.8, 11.3, 11.3, 9.0};
    s.outlineY = {13.2, 13.2, 14.0, 14.6, 14.6};
    s.vx = 3;
    s.course = &course;
    return s;
}

TEST(RaceSimDriver, RollsOnWithoutTiltingWhenLevelOnTheFlat) {
    const CourseView course = CourseView::of({plank(20, 15, 20, kLevel)}, 0, 0, 40, 30);
    ReferenceDriver driver;
    const DriverControls c = driver.decide(sightOnFlat(course));
    EXPECT_TRUE(c.up);
    EXPECT_FALSE(c.down);
    EXPECT_FALSE(c.left);
    EXPECT_FALSE(c.right);
}

TEST(RaceSimDriver, LevelsANoseUpTractorInTheAir) {
    const CourseView course = CourseView::of({plank(20, 15, 20, kLevel)}, 0, 0, 40, 30);
    DriverSight s = sightOnFlat(course);
    s.angle = -0.6;  // front lifted
    for (double* y : {&s.y, &s.backY, &s.frontY}) *y -= 3;
    for (double& y : s.outlineY) y -= 3;
    ReferenceDriver driver;
    const DriverControls c = driver.decide(s);
    EXPECT_TRUE(c.right);
    EXPECT_FALSE(c.left);
}

// What the driver does about the mines and spikes it sees, on the same flat; nothing to
// mind means nothing changes.
struct HazardCase {
    const char* what;
    double mineAhead;    // metres ahead of the front tyre; NaN for none
    double spikesAhead;  // likewise, the near end of a row of spikes 0.8 m long
    double vx;
    bool up, down, left;
};

class RaceSimDriverHazards : public ::testing::TestWithParam<HazardCase> {};

TEST_P(RaceSimDriverHazards, EasesOffForMinesAndLiftsTheFrontOverSpikes) {
    const HazardCase& c = GetParam();
    std::vector<LevelRecord> records{plank(20, 15, 20, kLevel)};
    DriverSight s = sightOnFlat(CourseView{});
    if (!std::isnan(c.spikesAhead))
        records.push_back(levelforms::spikes(s.frontX + c.spikesAhead + 0.4, 15.5, 0.4, kLevel));
    const CourseView course = CourseView::of(records, 0, 0, 40, 30);
    s.course = &course;
    s.vx = c.vx;
    if (!std::isnan(c.mineAhead)) s.things.push_back({SeenThing::Kind::mine, s.frontX + c.mineAhead, 14.5});
    // A pickup in the way is driven through.
    s.things.push_back({SeenThing::Kind::boost, s.frontX + 1, 14});
    ReferenceDriver driver;
    const DriverControls got = driver.decide(s);
    EXPECT_EQ(got.up, c.up) << c.what;
    EXPECT_EQ(got.down, c.down) << c.what;
    EXPECT_EQ(got.left, c.left) << c.what;
}

constexpr double kNothing = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Hazards, RaceSimDriverHazards,
    ::testing::Values(HazardCase{"nothing to mind", kNothing, kNothing, 3, true, false, false},
                      HazardCase{"brakes for a near mine when fast", 2, kNothing, 8, false, true, false},
                      HazardCase{"rolls on to a near mine when slow", 2, kNothing, 3, true, false, false},
                      HazardCase{"only eases off just over the pace", 2, kNothing, 5.6, false, false, false},
                      HazardCase{"a far mine is not braked for yet", 12, kNothing, 8, true, false, false},
                      HazardCase{"a mine passed is forgotten", -1, kNothing, 8, true, false, false},
                      HazardCase{"lifts the front before spikes", kNothing, 0.8, 4, true, false, true},
                      HazardCase{"keeps it lifted over them", kNothing, -0.5, 4, true, false, true},
                      HazardCase{"far spikes are left for later", kNothing, 4, 4, true, false, false}),
    [](const ::testing::TestParamInfo<HazardCase>& info) {
        std::string name;
        for (const char* c = info.param.what; *c; ++c) {
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        }
        return name;
    });

// ---------------------------------------------------------------------------------------
// The script commands.

class RaceSimScript : public testing::RaceHarness {
protected:
    std::string run(const std::string& script) {
        ScriptRunner runner(*game);
        addRaceScriptCommands(runner);
        std::istringstream in(script);
        return runner.run(in) == 0 ? "" : runner.error();
    }
};

TEST_F(RaceSimScript, ExpectTextReadsAFieldOfAScreen) {
    root->initiateGame(1);
    EXPECT_EQ(run("expect-text interfata.time Time: 00:00:00\n"), "");
    const std::string wrong = run("expect-text interfata.time Time: 00:00:01\n");
    EXPECT_NE(wrong.find("reads \"Time: 00:00:00\""), std::string::npos) << wrong;
    EXPECT_NE(run("expect-text nowhere.time x\n").find("no screen named nowhere"), std::string::npos);
    EXPECT_NE(run("expect-text interfata.pauseBtn x\n").find("no text field"), std::string::npos);
}

TEST_F(RaceSimScript, DriveNeedsARace) {
    EXPECT_NE(run("drive reference\n").find("no race is running"), std::string::npos);
    EXPECT_NE(run("drive someone\n").find("expected: drive reference"), std::string::npos);
}

// ---------------------------------------------------------------------------------------
// Whole races with the real library and courses.

/// The tractor a player has on each level when playing the levels in order; the Harvest
/// comes after the first season, with the best tractor.
int playthroughCar(int level) { return level <= 2 ? 0 : level <= 5 ? 1 : level <= 8 ? 2 : 3; }

RaceSetup playthrough(int level, Policy policy) {
    RaceSetup setup;
    setup.level = level;
    setup.car = playthroughCar(level);
    setup.policy = policy;
    return setup;
}

/// Every race is run once per test program and shared by the tests below.
const RaceOutcome& race(int level, Policy policy) {
    static std::map<std::pair<int, Policy>, RaceOutcome> done;
    auto key = std::make_pair(level, policy);
    auto it = done.find(key);
    if (it == done.end()) {
        RaceSetup setup = playthrough(level, policy);
        // Opponents have to be home within 150 s; nothing later counts.
        setup.maxSeconds = 150;
        setup.assetDir = tractor::BuildSettings::ASSET_DIR;
        it = done.emplace(key, racesim::runRace(setup)).first;
        EXPECT_NE(it->second.result, "error") << it->second.reason;
    }
    return it->second;
}

std::string describe(int level, Policy policy) {
    return racesim::describe(playthrough(level, policy), race(level, policy));
}

class RaceSimLevel : public ::testing::TestWithParam<int> {};

TEST_P(RaceSimLevel, TheReferenceDriverWins) {
    const RaceOutcome& r = race(GetParam(), Policy::reference);
    EXPECT_EQ(r.result, "win") << describe(GetParam(), Policy::reference);
}

// The gold target is the reference driver's own pace with a little to spare, so a player
// who drives as well earns it; the run comes back as a ghost that replays it.
TEST_P(RaceSimLevel, TheReferenceDriverEarnsGoldAndKeepsItsRun) {
    const RaceOutcome& r = race(GetParam(), Policy::reference);
    EXPECT_EQ(r.medal, "gold") << describe(GetParam(), Policy::reference);
    const auto ghost = decodeGhost(r.ghost);
    ASSERT_TRUE(ghost) << describe(GetParam(), Policy::reference);
    EXPECT_EQ(ghost->car, playthroughCar(GetParam()));
    // The set-up's pose, then one a step: the last frame shows the result instead of stepping.
    EXPECT_EQ(static_cast<long>(ghost->frames.size()), r.frames);
}

TEST_P(RaceSimLevel, StandingStillLosesAndBothOpponentsFinish) {
    const RaceOutcome& r = race(GetParam(), Policy::idle);
    EXPECT_NE(r.result, "win") << describe(GetParam(), Policy::idle);
    for (const auto& opponent : r.opponentMs) {
        EXPECT_TRUE(opponent.has_value()) << describe(GetParam(), Policy::idle);
    }
}

// Planks are thin and wheels fast; they are laid end to end.
TEST_P(RaceSimLevel, NoWheelGoesThroughThePlanksOrCatchesOnASeam) {
    for (Policy policy : {Policy::reference, Policy::idle}) {
        const RaceOutcome& r = race(GetParam(), policy);
        EXPECT_EQ(r.sunk, 0) << describe(GetParam(), policy);
        EXPECT_EQ(r.snags, 0) << describe(GetParam(), policy);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, RaceSimLevel,
                         ::testing::Range(1, static_cast<int>(LevelStore::lastLevel) + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

/// How far ahead of the faster opponent the reference driver finishes, ms.
double lead(int level) {
    const RaceOutcome& ref = race(level, Policy::reference);
    const RaceOutcome& idle = race(level, Policy::idle);
    double fastest = 150000;
    for (const auto& opponent : idle.opponentMs) {
        if (opponent) fastest = std::min(fastest, *opponent);
    }
    return fastest - ref.playerMs.value_or(150000);
}

/// A season's courses: the first three and last three are compared, and holding the
/// accelerator may win at most `acceleratorWins` of the courses from `hardFrom` on.
struct Season {
    const char* name;
    int first;
    int last;
    int hardFrom;
    int acceleratorWins;
};

class RaceSimSeason : public ::testing::TestWithParam<Season> {};

// The leads are summed over the three levels at each end.
TEST_P(RaceSimSeason, TheLeadOnTheLastLevelsIsLessThanHalfTheLeadOnTheFirst) {
    const Season& season = GetParam();
    double first = 0, last = 0;
    std::string lines;
    for (int level :
         {season.first, season.first + 1, season.first + 2, season.last - 2, season.last - 1, season.last}) {
        (level <= season.first + 2 ? first : last) += lead(level);
        lines += describe(level, Policy::reference) + "\n" + describe(level, Policy::idle) + "\n";
    }
    EXPECT_GT(first, 0) << lines;
    EXPECT_GT(last, 0) << lines;
    EXPECT_LT(last, first / 2) << "summed lead on the first three: " << first
                               << " ms, on the last three: " << last << " ms\n"
                               << lines;
}

TEST_P(RaceSimSeason, HoldingTheAcceleratorLosesMostOfTheHarderLevels) {
    const Season& season = GetParam();
    int wins = 0;
    std::string lines;
    for (int level = season.hardFrom; level <= season.last; ++level) {
        if (race(level, Policy::accelerate).result == "win") ++wins;
        lines += describe(level, Policy::accelerate) + "\n";
    }
    EXPECT_LE(wins, season.acceleratorWins) << lines;
}

INSTANTIATE_TEST_SUITE_P(Seasons, RaceSimSeason,
                         ::testing::Values(Season{"Spring", 1, 10, 6, 2}, Season{"Harvest", 11, 20, 11, 3}),
                         [](const ::testing::TestParamInfo<Season>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tractor
