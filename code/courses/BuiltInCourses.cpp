#include "code/courses/BuiltInCourses.h"

#include <array>

#include "code/art/LevelLook.h"
#include "code/courses/CourseHash.h"
#include "code/courses/LevelStore.h"
#include "code/records/Medals.h"

namespace tractor {

std::optional<Course> builtInCourse(std::uint32_t n) {
    if (n < 1 || n > LevelStore::lastLevel) return std::nullopt;
    Course c;
    c.name = levelart::levelLook(n).name;
    c.look = c.name;
    c.season = LevelStore::isHarvest(n) ? "harvest" : "spring";
    c.start = LevelStore::startPoint(n);
    if (auto m = medalTimes(static_cast<int>(n))) c.medals = CourseMedals{m->goldMs, m->silverMs, m->bronzeMs};
    c.records = LevelStore::getLevel(n);
    return c;
}

std::string courseHash(std::uint32_t level) {
    static const auto hashes = [] {
        std::array<std::string, LevelStore::lastLevel + 1> out;
        for (std::uint32_t n = 1; n <= LevelStore::lastLevel; ++n) out[n] = courseHash(*builtInCourse(n));
        return out;
    }();
    return level >= 1 && level <= LevelStore::lastLevel ? hashes[level] : std::string();
}

std::uint32_t levelOfCourse(const std::string& hash) {
    if (hash.size() != 32) return 0;
    for (std::uint32_t n = 1; n <= LevelStore::lastLevel; ++n) {
        if (courseHash(n) == hash) return n;
    }
    return 0;
}

}  // namespace tractor
