#include "code/courses/LevelStore.h"

#include <array>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>

#include "code/BuildSettings.h"
#include "code/courses/BuiltInCourses.h"
#include "code/courses/CourseHash.h"
#include "code/courses/CourseReader.h"

namespace tractor {

namespace {

struct Shelf {
    std::mutex mutex;
    std::string dir = BuildSettings::ASSET_DIR + "/courses";
    bool read = false;
    std::array<CourseReading, LevelStore::lastLevel + 1> levels;
    /// Each level's hash, worked out when first asked for and kept until its file is read
    /// again: writing a course out to hash it takes milliseconds, and the records, the
    /// world's boards and the level select ask for the hashes over and over.
    std::array<std::string, LevelStore::lastLevel + 1> hashes;
    /// The player's courses by number from firstCustom; a deque, so what is handed out
    /// stays where it is as more are added. Their hashes beside them.
    std::deque<Course> custom;
    std::deque<std::string> customHashes;
    std::map<std::string, std::uint32_t> customByHash;
};

Shelf& shelf() {
    static Shelf s;
    return s;
}

/// The levels, read on first use, with the shelf's lock held. What is handed out stays put
/// until the folder changes.
const std::array<CourseReading, LevelStore::lastLevel + 1>& levelsHeld(Shelf& s) {
    if (!s.read) {
        s.read = true;
        for (std::uint32_t n = 1; n <= LevelStore::lastLevel; ++n) {
            s.levels[n] = readCourseFile(s.dir + "/level" + std::to_string(n) + ".xml", courseVocabulary());
            s.hashes[n].clear();
            if (s.levels[n].error)
                std::fprintf(stderr, "tractor-race: %s\n", s.levels[n].error->text().c_str());
        }
    }
    return s.levels;
}

const std::array<CourseReading, LevelStore::lastLevel + 1>& levels() {
    Shelf& s = shelf();
    std::lock_guard lock(s.mutex);
    return levelsHeld(s);
}

}  // namespace

const Course* LevelStore::course(std::uint32_t n) {
    if (isCustom(n)) {
        Shelf& s = shelf();
        std::lock_guard lock(s.mutex);
        return n - firstCustom < s.custom.size() ? &s.custom[n - firstCustom] : nullptr;
    }
    if (n < 1 || n > lastLevel) return nullptr;
    const CourseReading& r = levels()[n];
    return r ? &r.course : nullptr;
}

std::string LevelStore::hash(std::uint32_t n) {
    Shelf& s = shelf();
    std::lock_guard lock(s.mutex);
    if (isCustom(n)) return n - firstCustom < s.customHashes.size() ? s.customHashes[n - firstCustom] : "";
    if (n < 1 || n > lastLevel) return "";
    const CourseReading& r = levelsHeld(s)[n];
    if (!r) return "";
    if (s.hashes[n].empty()) s.hashes[n] = courseHash(r.course);
    return s.hashes[n];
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

std::uint32_t LevelStore::customSlot(const Course& course) {
    const std::string hash = courseHash(course);
    Shelf& s = shelf();
    std::lock_guard lock(s.mutex);
    if (auto it = s.customByHash.find(hash); it != s.customByHash.end()) return it->second;
    if (s.custom.size() > lastCustom - firstCustom) return 0;
    s.custom.push_back(course);
    s.customHashes.push_back(hash);
    const auto n = static_cast<std::uint32_t>(firstCustom + s.custom.size() - 1);
    s.customByHash[hash] = n;
    return n;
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
