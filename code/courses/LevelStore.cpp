#include "code/courses/LevelStore.h"

#include <array>
#include <cstdio>
#include <mutex>

#include "code/BuildSettings.h"
#include "code/courses/BuiltInCourses.h"
#include "code/courses/CourseReader.h"

namespace tractor {

namespace {

struct Shelf {
    std::mutex mutex;
    std::string dir = BuildSettings::ASSET_DIR + "/courses";
    bool read = false;
    std::array<CourseReading, LevelStore::lastLevel + 1> levels;
};

Shelf& shelf() {
    static Shelf s;
    return s;
}

/// The levels, read on first use. What is handed out stays put until the folder changes.
const std::array<CourseReading, LevelStore::lastLevel + 1>& levels() {
    Shelf& s = shelf();
    std::lock_guard lock(s.mutex);
    if (!s.read) {
        s.read = true;
        for (std::uint32_t n = 1; n <= LevelStore::lastLevel; ++n) {
            s.levels[n] = readCourseFile(s.dir + "/level" + std::to_string(n) + ".xml", courseVocabulary());
            if (s.levels[n].error)
                std::fprintf(stderr, "tractor-race: %s\n", s.levels[n].error->text().c_str());
        }
    }
    return s.levels;
}

}  // namespace

const Course* LevelStore::course(std::uint32_t n) {
    if (n < 1 || n > lastLevel) return nullptr;
    const CourseReading& r = levels()[n];
    return r ? &r.course : nullptr;
}

const CourseError* LevelStore::problem(std::uint32_t n) {
    if (n < 1 || n > lastLevel) return nullptr;
    const CourseReading& r = levels()[n];
    return r.error ? &*r.error : nullptr;
}

const std::vector<LevelRecord>& LevelStore::getLevel(std::uint32_t n) {
    static const std::vector<LevelRecord> none;
    const Course* c = course(n);
    return c ? c->records : none;
}

StartPoint LevelStore::startPoint(std::uint32_t n) {
    const Course* c = course(n);
    return c ? c->start : StartPoint{};
}

void LevelStore::useCourseDir(const std::string& dir) {
    Shelf& s = shelf();
    std::lock_guard lock(s.mutex);
    if (dir == s.dir) return;
    s.dir = dir;
    s.read = false;
}

std::string LevelStore::courseDir() {
    Shelf& s = shelf();
    std::lock_guard lock(s.mutex);
    return s.dir;
}

}  // namespace tractor
