// The courses' hashes as the game keeps them: worked out once for each reading of a course
// and then handed out again, yet always the hash of the course as it is now. The records on
// the device and the world's boards are kept under them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "code/courses/BuiltInCourses.h"
#include "code/courses/CourseHash.h"
#include "code/courses/CourseWriter.h"
#include "code/courses/LevelStore.h"
#include "code/records/Records.h"

namespace tractor {
namespace {

namespace fs = std::filesystem;

// What the saves and the records server hold the built-in courses' records under: a change
// here leaves every player's best times and the world's boards behind.
const char* const kBuiltInHashes[LevelStore::lastLevel] = {
    "4e7ec717a1fc6eea71767c096694f8fe", "17ffbcfe69a5e23793935efe0f60cc4a",
    "4d103e8ce47c72befd07c8b04b0838a5", "26dbb23ba2cc22e39b70383506249e69",
    "2e72505c36333ffdce91f5fdada21f92", "f474a6a1d962e50e12f6fbea0645ebcd",
    "d0b9274b9807015974631fe7d83673cc", "d779368a8a7bb4a471d1db58f2e450a2",
    "a1b83cd1e757e3300ef0ba06616f83ec", "c99314cd2f559dfbb2daef6f667c9e5d",
    "a8f56a7f1b7d75942511dcf5be8cfa3a", "dc38de84dcd4fa3089b11fdf4b78fb1b",
    "3ce3ef41673ae0ea2d335a08c688916b", "65c38c50647089c5a2b723b88a71328a",
    "0dd72aeb8379199160fcfec3f3da9a17", "d4b082ea70c50cb150d4a5e3d8acbf3b",
    "e8384154256d2d1d051946aae5819b42", "66f0f5600bdd62bf9f5e7ea078f15c09",
    "ba3609cae7ed72d1b8bf47da5b5708db", "b0f3f76788e7d69e5e5b680b5804622f",
};

TEST(CourseHashes, BuiltInOnesAreTheOnesRecordsAreKeptUnderAndAreWorkedOutOnce) {
    for (std::uint32_t n = 1; n <= LevelStore::lastLevel; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(courseHash(n), kBuiltInHashes[n - 1]);
        EXPECT_EQ(courseHash(n), courseHash(*LevelStore::course(n)));
    }
    const std::uint64_t before = coursesHashed();
    for (std::uint32_t n = 1; n <= LevelStore::lastLevel; ++n) courseHash(n);
    EXPECT_EQ(levelOfCourse(kBuiltInHashes[11]), 12u);
    EXPECT_EQ(coursesHashed(), before) << "asked again, no course is written out again";
}

// The courses' folder read again (another folder, or the same course files changed there):
// each level has the hash of what is there now, and a record kept under the old one is not
// that level's.
TEST(CourseHashes, ACourseChangedOrReplacedOnDiskHasItsNewHash) {
    const std::string shipped = LevelStore::courseDir();
    const fs::path dir = fs::temp_directory_path() / ("course-hashes-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (std::uint32_t n = 1; n <= LevelStore::lastLevel; ++n) {
        const std::string name = "level" + std::to_string(n) + ".xml";
        fs::copy_file(shipped + "/" + name, dir / name);
    }
    auto put = [&](std::uint32_t n, Course c) {
        std::ofstream(dir / ("level" + std::to_string(n) + ".xml"), std::ios::binary) << writeCourse(c);
    };
    Course moved = *builtInCourse(3);
    moved.records[3].y += 0.01;
    put(3, moved);
    put(5, *builtInCourse(6));
    std::ofstream(dir / "level7.xml") << "<course format=\"1\"";

    Records records;
    records.offer(3, 40000, {});
    ASSERT_TRUE(records.bestTime(3));
    LevelStore::useCourseDir(dir.string());
    EXPECT_EQ(courseHash(3), courseHash(moved));
    EXPECT_NE(courseHash(3), kBuiltInHashes[2]);
    EXPECT_FALSE(records.bestTime(3)) << "the moved plank makes another course, without a record";
    EXPECT_EQ(courseHash(5), kBuiltInHashes[5]) << "level 5 is now level 6's course";
    EXPECT_EQ(courseHash(7), "") << "a refused file has no course and no hash";
    EXPECT_EQ(courseHash(4), kBuiltInHashes[3]);

    // Changed again in the same folder and read again from there.
    moved.records[3].y += 0.01;
    put(3, moved);
    LevelStore::useCourseDir(shipped);
    LevelStore::useCourseDir(dir.string());
    EXPECT_EQ(courseHash(3), courseHash(moved));

    LevelStore::useCourseDir(shipped);
    for (std::uint32_t n = 1; n <= LevelStore::lastLevel; ++n)
        EXPECT_EQ(courseHash(n), kBuiltInHashes[n - 1]) << n;
    EXPECT_TRUE(records.bestTime(3));
    fs::remove_all(dir);
}

// A player's course keeps its number and hash for the run; the same course edited is a new
// course, with a number and a hash of its own.
TEST(CourseHashes, APlayersEditedCourseIsANewCourse) {
    Course mine = *builtInCourse(2);
    mine.name = "Hash Meadow";
    mine.season = "custom";
    const std::uint32_t n = LevelStore::customSlot(mine);
    ASSERT_TRUE(LevelStore::isCustom(n));
    EXPECT_EQ(courseHash(n), courseHash(mine));
    EXPECT_NE(courseHash(n), kBuiltInHashes[1]);

    Course edited = mine;
    edited.records[2].x += 0.01;
    const std::uint32_t again = LevelStore::customSlot(edited);
    EXPECT_NE(again, n);
    EXPECT_EQ(courseHash(again), courseHash(edited));
    EXPECT_NE(courseHash(again), courseHash(n));
    EXPECT_EQ(LevelStore::customSlot(mine), n);
    EXPECT_EQ(courseHash(n), courseHash(mine));
    EXPECT_EQ(courseHash(LevelStore::lastCustom), "") << "a number no course was given";
}

}  // namespace
}  // namespace tractor
