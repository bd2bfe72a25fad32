// A course file as a player downloads or draws it. Whatever reads is a course the game can
// build: every record passes the checker, and writing it out and reading that back gives
// the very same course (so its hash, which keys the records, is stable).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "code/courses/CourseHash.h"
#include "code/courses/CourseReader.h"
#include "code/courses/CourseWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const tractor::CourseReading read = tractor::readCourse(text, "fuzz.xml");
    if (!read) {
        if (read.error->text().empty()) __builtin_trap();
        return 0;
    }
    if (tractor::checkCourse(read.course, {})) __builtin_trap();
    const std::string written = tractor::writeCourse(read.course);
    const tractor::CourseReading again = tractor::readCourse(written, "again.xml");
    if (!again || tractor::writeCourse(again.course) != written) __builtin_trap();
    if (tractor::courseHash(again.course) != tractor::courseHash(read.course)) __builtin_trap();
    return 0;
}
