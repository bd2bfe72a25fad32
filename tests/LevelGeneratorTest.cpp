#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "code/courses/CourseWriter.h"
#include "code/courses/LevelStore.h"
#include "tools/levelgen/CourseGenerator.h"
#include "tools/levelgen/CourseTable.h"

namespace {

// The committed course files must be exactly what the generator lays out from its
// tables today, so a retuned table cannot go out without its data (and the
// other way round).
class LevelGeneratorReproductionTest : public ::testing::TestWithParam<int> {};

TEST_P(LevelGeneratorReproductionTest, CommittedDataIsWhatTheGeneratorLays) {
    int n = GetParam();
    levelgen::GeneratedLevel generated = levelgen::generateLevel(n);
    EXPECT_TRUE(generated.problems.empty()) << generated.problems.front();
    const auto& stored = tractor::LevelStore::getLevel(static_cast<std::uint32_t>(n));
    ASSERT_EQ(generated.records.size(), stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const tractor::LevelRecord& a = generated.records[i];
        const tractor::LevelRecord& b = stored[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.height, b.height);
        EXPECT_EQ(a.rotation, b.rotation);
        EXPECT_EQ(a.type, b.type);
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.sensor, b.sensor);
        EXPECT_EQ(a.bodyType, b.bodyType);
        EXPECT_EQ(a.f, b.f);
        EXPECT_EQ(a.d, b.d);
        EXPECT_EQ(a.rest, b.rest);
        EXPECT_EQ(a.showLast, b.showLast);
    }
    tractor::StartPoint start = tractor::LevelStore::startPoint(static_cast<std::uint32_t>(n));
    EXPECT_EQ(generated.start.x, start.x);
    EXPECT_EQ(generated.start.y, start.y);
    // The whole file, name, look and medal targets too, byte for byte.
    std::ifstream in(tractor::LevelStore::courseDir() + "/level" + std::to_string(n) + ".xml",
                     std::ios::binary);
    std::stringstream file;
    file << in.rdbuf();
    EXPECT_EQ(file.str(), tractor::writeCourse(levelgen::levelCourse(n, generated)));
}

// Range leaves out its end value, hence the + 1 to include the last level.
INSTANTIATE_TEST_SUITE_P(AllLevels, LevelGeneratorReproductionTest,
                         ::testing::Range(1, static_cast<int>(tractor::LevelStore::lastLevel) + 1));

}  // namespace
