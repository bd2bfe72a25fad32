/*
 * Writes a course out as text and hashes that text, so a change in writeCourse's output gives the
 * affected courses new identities and parts them from records kept under the old hash.
 */
#include "code/courses/CourseHash.h"

#include <sodium.h>

#include <atomic>

#include "code/courses/CourseWriter.h"

namespace tractor {

namespace {

std::atomic<std::uint64_t> hashed{0};

}  // namespace

std::uint64_t coursesHashed() { return hashed.load(); }

std::string courseHash(const Course& course) {
    ++hashed;
    const std::string text = writeCourse(course);
    unsigned char digest[16];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(text.data()),
                       text.size(), nullptr, 0);
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : digest) {
        // High half first: 0x3a becomes "3a".
        out += hex[b >> 4];
        out += hex[b & 0xf];
    }
    return out;
}

}  // namespace tractor
