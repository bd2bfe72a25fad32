/*
 * Gives the rest of the game its courses by level, by hash and as lists of permitted names,
 * drawing on LevelStore and the look table.
 */
#include "code/courses/BuiltInCourses.h"

#include "code/art/LevelLook.h"
#include "code/courses/CourseHash.h"
#include "code/courses/LevelStore.h"

namespace tractor {

std::optional<Course> builtInCourse(std::uint32_t n) {
    const Course* c = LevelStore::course(n);
    return c ? std::optional<Course>(*c) : std::nullopt;
}

const CourseVocabulary& courseVocabulary() {
    static const CourseVocabulary words = [] {
        CourseVocabulary w;
        for (const levelart::LevelLook& look : levelart::levelLooks()) w.looks.push_back(look.name);
        w.pictures = {"Key", "Boost", "Slow", "Mina"};
        return w;
    }();
    return words;
}

std::string courseHash(std::uint32_t level) { return LevelStore::hash(level); }

std::uint32_t levelOfCourse(const std::string& hash) {
    // A missing level hashes to an empty string, so without this length check an empty hash would
    // match it.
    if (hash.size() != 32) return 0;
    for (std::uint32_t n = 1; n <= LevelStore::lastLevel; ++n) {
        if (courseHash(n) == hash) return n;
    }
    return 0;
}

}  // namespace tractor
