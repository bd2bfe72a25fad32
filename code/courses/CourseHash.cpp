#include "code/courses/CourseHash.h"

#include <sodium.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "code/courses/LevelStore.h"

namespace tractor {

namespace {

// Each number as its exact bits, so the text is the same for the same values on every
// build (and in every locale) and differs for any change.
void put(std::string& text, double v) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    char buf[24];
    std::snprintf(buf, sizeof buf, "%016llx;", static_cast<unsigned long long>(bits));
    text += buf;
}

void put(std::string& text, const std::string& s) { text += std::to_string(s.size()) + ":" + s + ";"; }

}  // namespace

std::string courseHash(std::uint32_t level) {
    const std::vector<LevelRecord>& records = LevelStore::getLevel(level);
    if (records.empty() || sodium_init() < 0) return {};
    std::string text = "course-v1;";
    const StartPoint start = LevelStore::startPoint(level);
    put(text, start.x);
    put(text, start.y);
    for (const LevelRecord& r : records) {
        for (double v : {r.x, r.y, r.width, r.height, r.rotation}) put(text, v);
        put(text, r.type);
        put(text, r.name);
        text += r.sensor ? (*r.sensor ? "s1;" : "s0;") : "s-;";
        put(text, static_cast<double>(r.bodyType));
        for (const auto& v : {r.f, r.d, r.rest}) {
            if (v) {
                put(text, *v);
            } else {
                text += "-;";
            }
        }
        text += r.showLast ? (*r.showLast ? "l1;" : "l0;") : "l-;";
    }
    unsigned char digest[crypto_generichash_BYTES];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(text.data()),
                       text.size(), nullptr, 0);
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < 16; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

std::uint32_t levelOfCourse(const std::string& hash) {
    if (hash.size() != 32) return 0;
    for (std::uint32_t n = 1; n <= LevelStore::lastLevel; ++n) {
        if (courseHash(n) == hash) return n;
    }
    return 0;
}

}  // namespace tractor
