// Courses drawn in an SVG editor: the example drawing converts into a course whose planks
// lie where the ground was drawn, whose polygons the physics builds, and which the
// reference driver wins; drawings that make no course say why. The medal targets
// race-sim --medals works out are those the built-in courses carry.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>

#include "app/HeadlessPlatform.h"
#include "code/BuildSettings.h"
#include "code/courses/BuiltInCourses.h"
#include "code/courses/LevelBuilder.h"
#include "code/courses/LevelStore.h"
#include "code/courses/SvgCourse.h"
#include "code/race/BodyUserData.h"
#include "code/race/RaceBodies.h"
#include "platform/display/Clip.h"
#include "tools/race-sim/MedalTargets.h"
#include "tools/race-sim/RaceSim.h"

namespace tractor {
namespace {

// Read from the source tree, so the test does not depend on the working directory. A file that
// cannot be opened gives an empty string.
std::string exampleSvg() {
    std::ifstream in(std::string(TRACTOR_SOURCE_DIR) + "/tests/courses/example-course.svg", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// EXPECT rather than ASSERT, because a fatal assertion can only be used in a function returning
// void. After a failure the caller still goes on with whatever course was made.
SvgCourse example() {
    SvgCourse made = courseFromSvg(exampleSvg(), courseVocabulary());
    EXPECT_EQ(made.error, "");
    return made;
}

TEST(SvgCourse, TheExampleDrawingBecomesItsCourse) {
    const SvgCourse made = example();
    const Course& c = made.course;
    EXPECT_EQ(c.name, "Rolling Test Hills");
    EXPECT_EQ(c.look, "Sunset Ridge");
    EXPECT_EQ(c.rivals, (std::vector<double>{6, 6.5}));
    // The start stays in the drawing's pixels, while the records below are in metres at 30 px
    // each.
    EXPECT_EQ(c.start.x, 150);
    EXPECT_EQ(c.start.y, 395);
    int planks = 0, polygons = 0, boosts = 0, keys = 0, crates = 0, finishes = 0;
    for (const LevelRecord& r : c.records) {
        if (r.type == "polygon") ++polygons;
        if (r.type == "rectangle" && r.name == "terrain") ++planks;
        // The comparison adds 1 for a match and 0 otherwise.
        boosts += r.name == "Boost";
        keys += r.name == "Key";
        crates += r.name == "Box";
        if (r.name == "finish") {
            ++finishes;
            // 3600 px / 30 = 120 m. The width is a half extent: 180 px, or 6 m, stands for a
            // finish drawn 360 px tall.
            EXPECT_NEAR(r.x, 3600 / 30.0, 1e-9);
            EXPECT_NEAR(r.width, 180 / 30.0, 1e-9) << "half its drawn height";
        }
        // The crate was drawn moved up by its transform: its centre is 30 px higher.
        if (r.name == "Box") {
            EXPECT_NEAR(r.y, 425 / 30.0, 1e-9);
        }
    }
    EXPECT_EQ(c.records.front().showLast, true) << "a left wall first, though none was drawn";
    // Also keeps the next check from passing on a course with hardly any ground.
    EXPECT_GT(planks, 50);
    // A row of n planks has n - 1 joints, and the count of polygons matches that.
    EXPECT_EQ(polygons, planks - 1);
    EXPECT_EQ(boosts, 1);
    EXPECT_EQ(keys, 1) << "a shape labelled key though its id says otherwise";
    EXPECT_EQ(crates, 1);
    EXPECT_EQ(finishes, 1);
    // Every plank's top face lies on the drawn line: the flat start is drawn at y 450 px.
    const LevelRecord& first = c.records[1];
    // Record 0 is the wall, so record 1 is the first plank. With y growing downwards, its top is
    // the centre minus the half height: 450 / 30 = 15 m.
    EXPECT_NEAR(first.y - first.height, 450 / 30.0, 1e-9);
    EXPECT_NEAR(first.rotation, -std::numbers::pi / 2, 1e-9);
}

TEST(SvgCourse, ItsPolygonsAreBuiltAsSolidGround) {
    const SvgCourse made = example();
    const std::uint32_t level = LevelStore::customSlot(made.course);
    // Slot 0 counts as no slot; building from it would not test this course.
    ASSERT_NE(level, 0u);
    HeadlessPlatform platform(640, 480, BuildSettings::ASSET_DIR);
    ASSERT_TRUE(platform.readLibrary()) << platform.error();
    RaceBodies bodies;
    auto container = std::make_shared<pf::Clip>();
    b2World world(b2Vec2(0, 10));
    int crates = -1;
    LevelBuilder(bodies, *container, platform.app.library(), crates).constructLevel(world, level);
    int terrain = 0;
    for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        const BodyUserData* data = BodyUserData::of(b);
        const b2Fixture* f = b->GetFixtureList();
        // The null check on the user data has to come before its display is read, since a body may
        // carry none. A piece built as a moving body, or with no fixture, is skipped too and so
        // shows up as a shortfall in the count.
        if (!data || data->display->name != "terrain" || b->GetType() != b2_staticBody || !f) continue;
        EXPECT_EQ(f->GetType(), b2Shape::e_polygon);
        EXPECT_FALSE(f->IsSensor());
        ++terrain;
    }
    int records = 0;
    // Goes by name alone, so planks and polygons both count. Equal totals mean that no record was
    // lost on the way into the physics world.
    for (const LevelRecord& r : made.course.records) records += r.name == "terrain";
    EXPECT_EQ(terrain, records) << "every plank and polygon is a solid body the contact rules see as ground";
}

TEST(SvgCourse, TheReferenceDriverWinsTheExampleWithEveryTractor) {
    // The course is stored once and its slot serves as the level number for all four races.
    const std::uint32_t level = LevelStore::customSlot(example().course);
    for (int car = 0; car <= 3; ++car) {
        racesim::RaceSetup setup;
        setup.level = static_cast<int>(level);
        setup.car = car;
        setup.assetDir = BuildSettings::ASSET_DIR;
        const racesim::RaceOutcome out = racesim::runRace(setup);
        EXPECT_EQ(out.result, "win") << "tractor " << car << ": " << out.reason;
        EXPECT_EQ(out.sunk, 0) << car;
    }
}

// `error` is the whole message, compared exactly, so rewording one in the converter means changing
// its row as well.
struct BadDrawing {
    const char* what;
    std::string svg;
    std::string error;
};

// Supplies the root element and a title, so that a row fails for the part it leaves out or spoils
// and not for these.
std::string drawing(const std::string& body) {
    return R"(<svg xmlns="http://www.w3.org/2000/svg"><title>T</title>)" + body + "</svg>";
}
// These three together are the parts a course needs. The ground runs level at y 450, the start's
// centre is (150, 395), just above it, and the finish spans y 200 to 500 and so crosses it.
const std::string kGround = R"(<path id="ground" d="M 0,450 H 3000"/>)";
const std::string kStart = R"(<rect id="start" x="135" y="380" width="30" height="30"/>)";
const std::string kFinish = R"(<rect id="finish" x="2000" y="200" width="60" height="300"/>)";

class SvgCourseBad : public ::testing::TestWithParam<BadDrawing> {};

TEST_P(SvgCourseBad, SaysWhyNoCourseIsMade) {
    EXPECT_EQ(courseFromSvg(GetParam().svg, courseVocabulary()).error, GetParam().error) << GetParam().what;
}

// The rows leave out or spoil one thing each, so the expected message does not depend on the order
// of the converter's checks. "unknown look" writes its own root element because the look is given
// in a description, which drawing() does not add. "far away" ends its ground at 300000000 / 30 =
// 10000000 m, far beyond the 5000 m limit.
INSTANTIATE_TEST_SUITE_P(
    Table, SvgCourseBad,
    ::testing::Values(
        BadDrawing{"not xml", "<svg",
                   "the drawing is not a well-formed SVG document: Error parsing start element tag"},
        BadDrawing{"not svg", "<html/>", "the drawing is not an SVG document"},
        BadDrawing{"no ground", drawing(kStart + kFinish),
                   "no ground: draw the track as one path labelled \"ground\""},
        BadDrawing{"no start", drawing(kGround + kFinish),
                   "no start: put a shape labelled \"start\" where the player's tractor stands"},
        BadDrawing{"no finish", drawing(kGround + kStart),
                   "no finish: put a tall rectangle labelled \"finish\" across the track"},
        BadDrawing{"odd transform",
                   drawing("<g transform=\"skewX(30)\">" + kGround + "</g>" + kStart + kFinish),
                   "a transform the converter cannot read: \"skewX(30)\""},
        BadDrawing{"unknown look",
                   "<svg><title>T</title><desc>look: Mars</desc>" + kGround + kStart + kFinish + "</svg>",
                   "there is no look \"Mars\""},
        BadDrawing{"far away", drawing(R"(<path id="ground" d="M 0,450 H 300000000"/>)" + kStart + kFinish),
                   "record 2: x lies more than 5000 m from the origin"}),
    [](const ::testing::TestParamInfo<BadDrawing>& info) {
        std::string name;
        // Test names may hold only letters, digits and underscores, so "not xml" becomes
        // "not_xml"; two rows must not end up with the same name. The cast matters because isalnum
        // is undefined for negative char values.
        for (const char* c = info.param.what; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// The targets the first playthrough's tractor earns on each built-in course, worked out
// again: what the files hold, to the half second (level 9's gold and silver came out half
// a second lower when they were first measured).
class MedalTargets : public ::testing::TestWithParam<int> {};

TEST_P(MedalTargets, AreTheOnesTheCourseFileHolds) {
    const int level = GetParam();
    racesim::RaceSetup setup;
    setup.level = level;
    // Levels 1 and 2 use tractor 0, 3 to 5 tractor 1, 6 to 8 tractor 2, and 9 onwards tractor 3.
    // The targets depend on this choice, so a change here calls for measuring them again.
    setup.car = level <= 2 ? 0 : level <= 5 ? 1 : level <= 8 ? 2 : 3;
    setup.assetDir = BuildSettings::ASSET_DIR;
    const auto measured = racesim::measureMedals(setup);
    const auto held = LevelStore::course(static_cast<std::uint32_t>(level))->medals;
    // Either side may hold no medals; stopping here keeps the lines below from reading an empty
    // value.
    ASSERT_TRUE(measured && held);
    // Gold and silver may differ by up to 500 ms, whereas bronze has to match to the millisecond.
    EXPECT_NEAR(measured->goldMs, held->goldMs, 500);
    EXPECT_NEAR(measured->silverMs, held->silverMs, 500);
    EXPECT_EQ(measured->bronzeMs, held->bronzeMs);
}

// The upper bound is excluded, so this covers levels 1 to 20.
INSTANTIATE_TEST_SUITE_P(Levels, MedalTargets, ::testing::Range(1, 21));

}  // namespace
}  // namespace tractor
