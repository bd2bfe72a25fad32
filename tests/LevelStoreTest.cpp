/*
 * Compares the course records handed out by LevelStore with a table of measurements taken per
 * level, and checks the JSON dump and the handling of damaged course files. The parameterised
 * tests run once per table row: they fetch the level, pick out planks or finish with the helpers,
 * measure them and round to the table's precision. The helpers count on the wall being record 0.
 * The store is static and shared by all the tests, so the one that points it at another directory
 * has to point it back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/LevelDump.h"
#include "code/courses/LevelStore.h"

using tractor::LevelRecord;
using tractor::LevelStore;

namespace {

constexpr double pi = 3.14159265358979323846;

// The catalogue of the ten courses, at its own rounding.
struct Catalogue {
    std::uint32_t level;
    // Wall, planks and finish together: level 1 has 191 records, so 189 planks.
    int records;
    // The finish is at index 1, straight after the wall; otherwise it is the last record.
    bool finishSecond;  // and planks listed right to left
    // The height is twice the wall record's width, because records hold half extents and the wall
    // stands on end: 2 * 5.551 gives 11.10 for level 1.
    double wallX, wallY, wallHeight;
    // Reach of the plank corners, without the wall or the finish, to one decimal.
    double minX, maxX, minY, maxY;
    // Full plank lengths, twice the record's width, to two decimals.
    double shortest, median, longest;
    int steep;  // planks of 60 degrees or more
    // Unlike the lengths above, the finish width and height are the half extents as recorded, not
    // doubled.
    double finishX, finishY, finishWidth, finishHeight;
};

void PrintTo(const Catalogue& c, std::ostream* os) {
    *os << "level " << c.level << ": " << c.records << " records, " << c.steep << " steep planks, finish at "
        << c.finishX << "," << c.finishY;
}

// clang-format off
const Catalogue catalogue[] = {
    { 1, 191, false, 0.333, 8.917, 11.10,  0.1, 197.3, 11.4, 21.6, 0.13, 0.34, 10.85, 19, 178.298, 11.869,  6.114, 1.438},
    { 2, 162, false, 0.200, 9.750, 10.37,  0.0, 189.8, 13.7, 18.9, 0.14, 0.40, 19.94,  9, 170.335, 13.292,  8.563, 2.458},
    { 3, 149, false, 0.350, 9.433, 10.94,  0.2, 197.9, 13.1, 20.5, 0.22, 0.47, 21.58, 13, 176.043, 14.282,  8.407, 2.750},
    { 4, 157, true,  0.267, 9.217,  9.57,  0.1, 202.9, 13.6, 22.1, 0.19, 0.56, 23.15,  6, 178.572, 14.213,  9.833, 2.428},
    { 5, 189, true,  0.350, 9.267, 10.34,  0.0, 198.1, 12.5, 20.6, 0.25, 0.46, 25.41, 12, 170.241, 14.636,  7.989, 2.364},
    { 6, 117, false, 0.350, 9.000, 10.13,  0.2, 197.7, 12.6, 19.0, 0.34, 0.64, 22.80,  7, 172.377, 14.208,  7.958, 3.208},
    { 7, 134, false, 0.283, 7.617,  9.04,  0.0, 197.6, 11.8, 21.5, 0.31, 0.80, 20.27, 16, 169.000, 15.033, 11.100, 2.433},
    { 8, 146, false, 0.233, 9.067, 11.60, -0.2, 197.7, 13.8, 23.8, 0.31, 0.72, 19.87, 21, 168.852, 12.800,  8.700, 3.417},
    { 9, 139, false, 0.350, 8.650,  9.10,  0.1, 206.6, 12.3, 19.5, 0.23, 0.71, 40.51,  6, 177.548, 14.882,  9.167, 3.167},
    {10, 210, false, 0.300, 7.983, 10.77,  0.2, 198.0, 11.3, 22.2, 0.30, 0.69, 19.69, 28, 175.762, 15.262, 11.833, 2.237},
};
// clang-format on

double rounded(double v, int digits) {
    // Dividing a whole number by the scale gives practically the same double as the table's
    // literal, so the two can be compared: 11.102 at 2 digits goes to 1110.2, 1110, then 11.1.
    double scale = std::pow(10.0, digits);
    return std::round(v * scale) / scale;
}

// Angle of a record's main axis to the horizontal, in degrees.
double steepness(const LevelRecord& r) {
    // A rotation of 0 means the long axis is vertical, hence the quarter turn. The absolute values
    // fold every direction into 0 to 90 degrees: -1.552 comes out at about 1.1 degrees, and the
    // wall's 0.018 at about 89.
    double a = r.rotation + pi / 2;
    return std::atan2(std::fabs(std::sin(a)), std::fabs(std::cos(a))) * 180 / pi;
}

// The limits start inside out, so the first corner added replaces all four.
struct Corners {
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
};

// Widens the limits by the four corners of one rotated record. Width runs along the main axis and
// height across it, with the same quarter turn as in steepness().
void addCorners(const LevelRecord& r, Corners& c) {
    double a = r.rotation + pi / 2;
    double ux = std::cos(a), uy = std::sin(a);
    // The two low bits of k pick the signs, so 0 to 3 visits each corner once.
    for (int k = 0; k < 4; ++k) {
        double u = (k & 1) ? r.width : -r.width;
        double v = (k & 2) ? r.height : -r.height;
        double x = r.x + u * ux - v * uy;
        double y = r.y + u * uy + v * ux;
        c.minX = std::min(c.minX, x);
        c.maxX = std::max(c.maxX, x);
        c.minY = std::min(c.minY, y);
        c.maxY = std::max(c.maxY, y);
    }
}

// Gives the first finish, or the list size if there is none, so the result has to be compared with
// the size before it is used as an index.
std::size_t finishIndex(const std::vector<LevelRecord>& records) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].name == "finish") return i;
    }
    return records.size();
}

// The planks: every terrain record but the wall, in list order.
std::vector<LevelRecord> planks(const std::vector<LevelRecord>& records) {
    std::vector<LevelRecord> out;
    // Starts at 1 because the wall is also named "terrain" and only its place tells it apart. An
    // empty list gives no planks.
    for (std::size_t i = 1; i < records.size(); ++i) {
        if (records[i].name == "terrain") out.push_back(records[i]);
    }
    return out;
}

class LevelCatalogueTest : public ::testing::TestWithParam<Catalogue> {};

TEST_P(LevelCatalogueTest, RecordCountAndFinishPlace) {
    const Catalogue& c = GetParam();
    const auto& records = LevelStore::getLevel(c.level);
    ASSERT_EQ(static_cast<int>(records.size()), c.records);
    EXPECT_EQ(finishIndex(records), c.finishSecond ? 1u : records.size() - 1);
    // finishIndex() stops at the first match, so a second finish would only show up in this count.
    EXPECT_EQ(std::count_if(records.begin(), records.end(), [](const auto& r) { return r.name == "finish"; }),
              1);
}

TEST_P(LevelCatalogueTest, PlanksAreListedInTheirDirection) {
    const Catalogue& c = GetParam();
    std::vector<LevelRecord> p = planks(LevelStore::getLevel(c.level));
    int rightward = 0, leftward = 0;
    // Only the majority has to run in the level's direction; single planks may step back. Equal x
    // counts as leftward.
    for (std::size_t i = 1; i < p.size(); ++i) (p[i].x > p[i - 1].x ? rightward : leftward)++;
    if (c.finishSecond) {
        EXPECT_GT(leftward, rightward);
    } else {
        EXPECT_GT(rightward, leftward);
    }
}

TEST_P(LevelCatalogueTest, LeftWall) {
    const Catalogue& c = GetParam();
    const LevelRecord& wall = LevelStore::getLevel(c.level).front();
    EXPECT_EQ(wall.name, "terrain");
    EXPECT_DOUBLE_EQ(rounded(wall.x, 3), c.wallX);
    EXPECT_DOUBLE_EQ(rounded(wall.y, 3), c.wallY);
    EXPECT_DOUBLE_EQ(rounded(2 * wall.width, 2), c.wallHeight);
    EXPECT_GE(wall.rotation, 0.0);
    // The wall may lean by up to 0.041 rad, about 2.3 degrees, and only to one side.
    EXPECT_LE(wall.rotation, 0.041);
    EXPECT_EQ(wall.showLast, std::optional<bool>(true));
    // The wall leaves these fields unset, which is different from holding false or 0; the other
    // records do set them.
    EXPECT_FALSE(wall.sensor.has_value());
    EXPECT_FALSE(wall.f.has_value());
    EXPECT_FALSE(wall.d.has_value());
    EXPECT_FALSE(wall.rest.has_value());
}

TEST_P(LevelCatalogueTest, PlankSpans) {
    const Catalogue& c = GetParam();
    Corners corners;
    for (const LevelRecord& r : planks(LevelStore::getLevel(c.level))) addCorners(r, corners);
    EXPECT_DOUBLE_EQ(rounded(corners.minX, 1), c.minX);
    EXPECT_DOUBLE_EQ(rounded(corners.maxX, 1), c.maxX);
    EXPECT_DOUBLE_EQ(rounded(corners.minY, 1), c.minY);
    EXPECT_DOUBLE_EQ(rounded(corners.maxY, 1), c.maxY);
}

TEST_P(LevelCatalogueTest, PlankLengths) {
    const Catalogue& c = GetParam();
    std::vector<double> lengths;
    for (const LevelRecord& r : planks(LevelStore::getLevel(c.level))) lengths.push_back(2 * r.width);
    ASSERT_FALSE(lengths.empty());
    std::sort(lengths.begin(), lengths.end());
    std::size_t n = lengths.size();
    // Needs the sorted list. Level 1 has 189 planks and takes the one at index 94; level 2 has 160
    // and takes the mean of those at 79 and 80.
    double median = n % 2 ? lengths[n / 2] : (lengths[n / 2 - 1] + lengths[n / 2]) / 2;
    EXPECT_DOUBLE_EQ(rounded(lengths.front(), 2), c.shortest);
    EXPECT_DOUBLE_EQ(rounded(median, 2), c.median);
    EXPECT_DOUBLE_EQ(rounded(lengths.back(), 2), c.longest);
}

TEST_P(LevelCatalogueTest, SteepPlanks) {
    const Catalogue& c = GetParam();
    std::vector<LevelRecord> p = planks(LevelStore::getLevel(c.level));
    EXPECT_EQ(std::count_if(p.begin(), p.end(), [](const auto& r) { return steepness(r) >= 60; }), c.steep);
}

TEST_P(LevelCatalogueTest, FinishGate) {
    const Catalogue& c = GetParam();
    const auto& records = LevelStore::getLevel(c.level);
    // Stops the test before the next line would index past the end.
    ASSERT_LT(finishIndex(records), records.size());
    const LevelRecord& f = records[finishIndex(records)];
    EXPECT_DOUBLE_EQ(rounded(f.x, 3), c.finishX);
    EXPECT_DOUBLE_EQ(rounded(f.y, 3), c.finishY);
    EXPECT_DOUBLE_EQ(rounded(f.width, 3), c.finishWidth);
    EXPECT_DOUBLE_EQ(rounded(f.height, 3), c.finishHeight);
    EXPECT_EQ(f.rotation, 0.0);
    EXPECT_EQ(f.sensor, std::optional<bool>(true));
}

TEST_P(LevelCatalogueTest, RecordForms) {
    const Catalogue& c = GetParam();
    const auto& records = LevelStore::getLevel(c.level);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const LevelRecord& r = records[i];
        // Adds the record's index to each failure message, since the checks below are the same for
        // every record.
        SCOPED_TRACE(i);
        EXPECT_EQ(r.type, "rectangle");
        EXPECT_EQ(r.bodyType, 0);
        if (r.name == "terrain") {
            EXPECT_DOUBLE_EQ(r.height, 0.1);
        }
        // The wall has its own set of optional fields, checked in LeftWall; everything below holds
        // for planks and finish.
        if (i == 0) continue;
        EXPECT_EQ(r.f, std::optional<double>(1));
        EXPECT_EQ(r.d, std::optional<double>(1));
        EXPECT_EQ(r.rest, std::optional<double>(0));
        EXPECT_FALSE(r.showLast.has_value());
        if (r.name == "terrain") {
            EXPECT_EQ(r.sensor, std::optional<bool>(false));
        }
    }
}

TEST_P(LevelCatalogueTest, FinishStandsOverALongLevelPlank) {
    const Catalogue& c = GetParam();
    const auto& records = LevelStore::getLevel(c.level);
    const LevelRecord& f = records[finishIndex(records)];
    bool found = false;
    for (const LevelRecord& r : planks(records)) {
        // Looks for a plank that is nearly level, more than 8 long, centred within 0.5 of height
        // 15 and reaching under the finish's centre. At under 1 degree of slope the half length
        // can stand for the horizontal reach.
        if (steepness(r) < 1 && 2 * r.width > 8 && std::fabs(r.x - f.x) < r.width &&
            std::fabs(r.y - 15) < 0.5) {
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

TEST_P(LevelCatalogueTest, StartPointStandsOverTheStartArea) {
    const Catalogue& c = GetParam();
    tractor::StartPoint start = LevelStore::startPoint(c.level);
    // Start points are in units 30 times finer than the records, so they are divided before being
    // compared with plank positions.
    double x = start.x / 30, y = start.y / 30;
    EXPECT_GE(x, 4.0);
    EXPECT_LE(x, 8.0);
    // The start plank lies about 1.5 m below the chassis origin, and the start
    // area is near level for the two opponents 4 m and 5 m further on.
    for (double ahead : {0.0, 4.0, 5.0}) {
        bool under = false;
        for (const LevelRecord& r : planks(LevelStore::getLevel(c.level))) {
            // Passes over planks that are too steep to stand on or whose half length does not
            // reach the spot.
            if (steepness(r) > 2 || std::fabs(r.x - (x + ahead)) > r.width) continue;
            // y grows downwards, so the upper face is at the smaller y, and a positive top - y
            // means the plank is below the start point.
            double top = r.y - r.height;
            if (top - y > 1.3 && top - y < 1.7) under = true;
        }
        EXPECT_TRUE(under) << "nothing to stand on " << ahead << " m ahead";
    }
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelCatalogueTest, ::testing::ValuesIn(catalogue),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST(LevelCatalogueTotals, SteepnessOverAllLevels) {
    std::array<int, 4> classes{};
    int records = 0;
    for (std::uint32_t n = 1; n <= 10; ++n) {
        records += static_cast<int>(LevelStore::getLevel(n).size());
        for (const LevelRecord& r : planks(LevelStore::getLevel(n))) {
            double s = steepness(r);
            // Bins are under 30, 30 to 60, 60 to 80, and 80 degrees or more; a value on a boundary
            // goes to the steeper bin.
            classes[s < 30 ? 0 : s < 60 ? 1 : s < 80 ? 2 : 3]++;
        }
    }
    // The 1594 records are the 1574 planks counted in the four bins plus one wall and one finish
    // for each of the ten levels. The last two bins, 117 and 20, add up to the table's steep
    // column.
    EXPECT_EQ(records, 1594);
    EXPECT_EQ(classes, (std::array<int, 4>{962, 475, 117, 20}));
}

TEST(LevelCatalogueLookup, OutOfRangeLevelsAreEmpty) {
    EXPECT_TRUE(LevelStore::getLevel(0).empty());
    // Past the built-in levels the numbers are the player's courses': none past those.
    EXPECT_TRUE(LevelStore::getLevel(LevelStore::lastCustom + 1).empty());
    EXPECT_TRUE(LevelStore::getLevel(0xffffffffu).empty());
    // Compares addresses, not contents: getLevel() has to hand out the course's own list, for
    // built-in and player levels alike.
    for (std::uint32_t n : {1u, 3u, 11u, 20u})
        EXPECT_EQ(&LevelStore::getLevel(n), &LevelStore::course(n)->records);
    EXPECT_EQ(LevelStore::getLevel(10).size(), 210u);
    EXPECT_EQ(LevelStore::course(0), nullptr);
    EXPECT_EQ(LevelStore::course(LevelStore::lastCustom + 1), nullptr);
    // A level without a course has a start point of zeros, while the last built-in level must have
    // a real one.
    EXPECT_EQ(LevelStore::startPoint(0).x, 0.0);
    EXPECT_EQ(LevelStore::startPoint(LevelStore::lastCustom + 1).y, 0.0);
    EXPECT_NE(LevelStore::startPoint(LevelStore::lastLevel).y, 0.0);
}

TEST(LevelCatalogueLookup, FirstRecordsOfLevelOneAsDrawn) {
    const auto& level = LevelStore::getLevel(1);
    ASSERT_GE(level.size(), 2u);
    // Compared exactly, without rounding: the store must keep the numbers as precisely as these
    // literals.
    EXPECT_EQ(level[1].x, 3.733);
    EXPECT_EQ(level[1].y, 14.6);
    EXPECT_EQ(level[1].width, 3.601);
    EXPECT_EQ(level[1].rotation, -1.552);
    EXPECT_EQ(level[0].width, 5.551);
    EXPECT_EQ(level[0].rotation, 0.018);
}

TEST(LevelCatalogueDump, WritesOneJsonObjectPerRecord) {
    std::ostringstream out;
    tractor::dumpLevelJson(1, out);
    std::istringstream lines(out.str());
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);) all.push_back(line);
    ASSERT_EQ(all.size(), 191u);
    // The wall's unset sensor, f, d and rest are left out of its object rather than written as
    // null; the next record in turn has no showLast. Whole numbers are written without decimals.
    EXPECT_EQ(all[0],
              R"({"x":0.333,"y":8.917,"width":5.551,"height":0.1,"rotation":0.018,"type":"rectangle",)"
              R"("name":"terrain","bodyType":0,"showLast":true})");
    EXPECT_EQ(all[1],
              R"({"x":3.733,"y":14.6,"width":3.601,"height":0.1,"rotation":-1.552,"type":"rectangle",)"
              R"("name":"terrain","sensor":false,"bodyType":0,"f":1,"d":1,"rest":0})");
    EXPECT_EQ(all.back(),
              R"({"x":178.298,"y":11.869,"width":6.114,"height":1.438,"rotation":0,"type":"rectangle",)"
              R"("name":"finish","sensor":true,"bodyType":0,"f":1,"d":1,"rest":0})");
}

// The courses are files: one that is refused leaves its level unavailable, with the
// file, line and record told, and the others race as before.
TEST(LevelCatalogueFiles, ARefusedFileLeavesOnlyItsLevelUnavailable) {
    const std::string shipped = LevelStore::courseDir();
    // The process id in the name keeps test processes running at the same time out of each other's
    // directory.
    const auto dir =
        std::filesystem::temp_directory_path() / (std::string("courses-") + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (std::uint32_t n = 1; n <= LevelStore::lastLevel; ++n) {
        const std::string name = std::string("level") + std::to_string(n) + ".xml";
        std::filesystem::copy_file(shipped + "/" + name, dir / name);
    }
    {
        std::ifstream in(dir / "level4.xml");
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        const std::size_t at = s.find(
            "<plank", s.find("<plank") + 1);  // the second plank: record 4, after the wall and the finish
        // The 7 skips the six characters of width= and the opening quote, so the first digit of
        // the value becomes an x and the attribute is no longer a number, while the XML stays well
        // formed.
        s.replace(s.find("width=", at) + 7, 1, "x");
        // The whole text was read into s first, so the file can be overwritten. The temporary
        // stream closes at the end of the statement, which puts the text on disk before the store
        // reads it.
        std::ofstream(dir / "level4.xml") << s;
    }
    // Ends in the middle of a tag on the second line, so this file fails as XML, where level 4
    // fails on a single value.
    std::ofstream(dir / "level7.xml")
        << "<course format=\"1\" name=\"Cut\" look=\"Night Farm\">\n<start x=\"1\"";
    LevelStore::useCourseDir(dir.string());
    EXPECT_EQ(LevelStore::course(4), nullptr);
    EXPECT_TRUE(LevelStore::getLevel(4).empty());
    ASSERT_NE(LevelStore::problem(4), nullptr);
    EXPECT_EQ(LevelStore::problem(4)->line, 8);
    // Records are counted from 1 here, so record 4 is index 3 of the list.
    EXPECT_EQ(LevelStore::problem(4)->record, 4);
    EXPECT_NE(LevelStore::problem(4)->text().find("level4.xml:8: record 4 <plank>: width"), std::string::npos)
        << LevelStore::problem(4)->text();
    ASSERT_NE(LevelStore::problem(7), nullptr);
    EXPECT_NE(LevelStore::problem(7)->text().find("level7.xml:2: not a well-formed XML document"),
              std::string::npos)
        << LevelStore::problem(7)->text();
    EXPECT_EQ(LevelStore::getLevel(5).size(), 189u);
    EXPECT_EQ(LevelStore::problem(5), nullptr);
    // Goes back to the shipped files before the copies are deleted. Level 4 having its 157 records
    // again shows that the earlier refusal is not remembered.
    LevelStore::useCourseDir(shipped);
    EXPECT_EQ(LevelStore::getLevel(4).size(), 157u);
    std::filesystem::remove_all(dir);
}

TEST(LevelCatalogueDump, NothingForAnUnknownLevel) {
    std::ostringstream out;
    tractor::dumpLevelJson(0, out);
    // Not even an empty line or brackets are written.
    EXPECT_TRUE(out.str().empty());
}

}  // namespace
