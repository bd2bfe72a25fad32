/*
 * Decides whether a course may be built, stopping at the first fault it meets. checkCourse tests
 * the values of the course as a whole, then passes the records one by one to checkRecord, which
 * hands polygons on to checkPolygon and measures rectangles itself. The helpers return a message
 * or nullopt, so a caller can pass a message straight up. No state is kept between calls.
 */
#include "code/courses/CourseChecker.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tractor {

namespace {

bool known(const std::vector<std::string>& names, const std::string& name) {
    return names.empty() || std::find(names.begin(), names.end(), name) != names.end();
}

std::optional<std::string> coordinate(const char* what, double value) {
    // This test has to come first: NaN compares false with everything, so it would slip through
    // the range check below.
    if (!std::isfinite(value)) return std::string(what) + " is not a finite number";
    if (std::fabs(value) > CourseLimits::kMaxCoordinate)
        return std::string(what) + " lies more than 5000 m from the origin";
    return std::nullopt;
}

std::optional<std::string> halfSize(const char* what, double value) {
    if (!std::isfinite(value)) return std::string(what) + " is not a finite number";
    if (value <= 0) return std::string(what) + " must be above 0";
    if (value > CourseLimits::kMaxHalfSize) return std::string(what) + " is over 500 m";
    return std::nullopt;
}

/// The physics takes a polygon as the convex hull of its corners, welding corners that
/// nearly touch; a file's polygon must already be that hull, so what is built is what
/// was drawn.
std::optional<std::string> checkPolygon(const std::vector<CoursePoint>& points) {
    if (points.size() < 3) return "a polygon needs at least 3 corners";
    if (points.size() > CourseLimits::kMaxPolygonPoints) return "a polygon has at most 8 corners";
    for (const CoursePoint& p : points) {
        if (auto e = coordinate("a corner", p.x)) return e;
        if (auto e = coordinate("a corner", p.y)) return e;
    }
    const std::size_t n = points.size();
    double area = 0;
    int turn = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const CoursePoint& a = points[i];
        const CoursePoint& b = points[(i + 1) % n];
        const CoursePoint& c = points[(i + 2) % n];
        // The remainder closes the ring: with four corners, the last pass compares corners 4 and
        // 1.
        if (std::hypot(b.x - a.x, b.y - a.y) < CourseLimits::kMinPolygonEdge)
            return std::string("corners ") + std::to_string(i + 1) + " and " +
                   std::to_string((i + 1) % n + 1) + " are closer than 5 mm";
        const double cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        const double scale = std::hypot(b.x - a.x, b.y - a.y) * std::hypot(c.x - b.x, c.y - b.y);
        // The cross product is the product of both edge lengths and the sine of the turn.
        // Comparing it with that product makes the tolerance one of angle, so small and large
        // polygons are judged alike.
        const int sign = std::fabs(cross) <= 1e-9 * scale ? 0 : (cross > 0 ? 1 : -1);
        if (sign == 0)
            return std::string("corner ") + std::to_string((i + 1) % n + 1) +
                   " lies in line with its neighbours";
        if (turn != 0 && sign != turn) return "the polygon is not convex";
        turn = sign;
        // Sums twice the signed area, which is why it is halved below. The unit square from (0,0)
        // counter-clockwise adds 0 + 1 + 1 + 0 = 2, an area of 1.
        area += a.x * b.y - b.x * a.y;
    }
    // Winding both ways round is the same hull; a figure eight turns one way yet covers
    // more than once.
    double angleSum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const CoursePoint& a = points[i];
        const CoursePoint& b = points[(i + 1) % n];
        const CoursePoint& c = points[(i + 2) % n];
        angleSum += std::atan2((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x),
                               (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y));
    }
    // The turns of a simple convex ring add up to one full circle, negative when it runs
    // clockwise, hence the inner fabs. A five-pointed star turns the same way at each corner and
    // passes the loop above, but its five turns of 144 degrees make two circles.
    if (std::fabs(std::fabs(angleSum) - 2 * std::numbers::pi) > 1e-6) return "the polygon crosses itself";
    // Long enough edges do not ensure enough area: a right triangle with two 1 cm sides covers
    // 0.00005 square metres and is refused.
    if (std::fabs(area) / 2 < CourseLimits::kMinPolygonArea) return "the polygon is too thin to build";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> checkRecord(const LevelRecord& r, const CourseVocabulary& words) {
    if (r.type != "rectangle" && r.type != "polygon")
        return std::string("type \"") + r.type + "\" is not rectangle or polygon";
    if (r.name.empty() || r.name.size() > CourseLimits::kMaxNameBytes)
        return "the tag must be 1 to 60 characters";
    if (r.bodyType < 0 || r.bodyType > 2) return "bodyType must be 0, 1 or 2";
    for (const auto& v : {r.f, r.d, r.rest}) {
        if (v && !std::isfinite(*v)) return "a surface value is not a finite number";
    }
    if (!r.picture.empty() && !known(words.pictures, r.picture))
        return std::string("there is no picture \"") + r.picture + "\"";
    // A polygon is placed by its corners alone, so its x, y, sizes and rotation are not looked at.
    if (r.type == "polygon") return checkPolygon(r.points);
    if (!r.points.empty()) return "only a polygon has points";
    if (auto e = coordinate("x", r.x)) return e;
    if (auto e = coordinate("y", r.y)) return e;
    if (r.name == "Box") return std::nullopt;  // a crate is 1 m whatever its figures
    if (auto e = halfSize("width", r.width)) return e;
    if (auto e = halfSize("height", r.height)) return e;
    if (!std::isfinite(r.rotation)) return "rotation is not a finite number";
    if (std::fabs(r.rotation) > CourseLimits::kMaxTurn) return "rotation is more than 64 radians";
    return std::nullopt;
}

// The number in the result is 0 for a fault of the whole course, otherwise the record's position
// counted from 1.
std::optional<std::pair<int, std::string>> checkCourse(const Course& c, const CourseVocabulary& words) {
    auto whole = [](std::string message) {
        return std::make_optional(std::make_pair(0, std::move(message)));
    };
    if (c.name.empty() || c.name.size() > CourseLimits::kMaxNameBytes)
        return whole("the name must be 1 to 60 characters");
    // The bytes are read as unsigned because a plain char may be signed; the bytes of accented
    // letters in UTF-8 would then be negative and count as control characters.
    for (unsigned char ch : c.name) {
        if (ch < 0x20) return whole("the name holds a control character");
    }
    if (c.season != "spring" && c.season != "harvest" && c.season != "custom")
        return whole("season must be spring, harvest or custom");
    // An empty look is refused even when the vocabulary is empty and would accept any name.
    if (c.look.empty() || !known(words.looks, c.look))
        return whole(std::string("there is no look \"") + c.look + "\"");
    for (double v : {c.start.x, c.start.y}) {
        // The limit is in metres, so the start is divided by 30 first; its raw values may reach
        // 150000 either way.
        if (auto e = coordinate("the start", v / 30)) return whole(*e);
    }
    if (c.medals) {
        const CourseMedals& m = *c.medals;
        for (double v : {m.goldMs, m.silverMs, m.bronzeMs}) {
            if (!std::isfinite(v) || v <= 0 || v > CourseLimits::kMaxMedalMs)
                return whole("a medal time must be above 0 and at most an hour");
        }
        if (!(m.goldMs <= m.silverMs && m.silverMs <= m.bronzeMs))
            return whole("the medal times must be gold <= silver <= bronze");
    }
    if (!c.rivals.empty()) {
        if (c.rivals.size() != 2) return whole("there are two rivals");
        for (double v : c.rivals) {
            if (!std::isfinite(v) || v <= 0 || v > 30)
                return whole("a rival's top speed must be above 0 and at most 30");
        }
    }
    if (c.records.size() > CourseLimits::kMaxRecords) return whole("more than 4000 records");
    std::size_t crates = 0, pickups = 0;
    bool finish = false;
    for (std::size_t i = 0; i < c.records.size(); ++i) {
        const LevelRecord& r = c.records[i];
        const int at = static_cast<int>(i) + 1;
        if (auto e = checkRecord(r, words)) return std::make_pair(at, *e);
        // The count rises only for a crate, since && skips the increment otherwise. The hundredth
        // crate passes and the next one is the record reported.
        if (r.name == "Box" && ++crates > CourseLimits::kMaxCrates)
            return std::make_pair(at, std::string("more than 100 crates"));
        // The four kinds share one count, so 200 keys and 201 boosts are too many together.
        if ((r.name == "Key" || r.name == "Boost" || r.name == "Slow" || r.name == "Mina") &&
            ++pickups > CourseLimits::kMaxPickups)
            return std::make_pair(at, std::string("more than 400 keys, boosts, slow-downs and mines"));
        finish = finish || r.name == "finish";
    }
    if (!finish) return whole("the course has no finish");
    return std::nullopt;
}

}  // namespace tractor
