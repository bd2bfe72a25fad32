/*
 * Produces the finished record list of a level and checks it against the level's figures. A draft
 * is built with shallow waves and rebuilt with deeper ones until it has enough planks of 30 to 60
 * degrees; its planks are then joined with the wall and finish records in the order the figures
 * ask for. checkFigures measures the rounded records afresh instead of relying on the draft, and
 * what it finds is added to the draft's own problems.
 */
#include "tools/levelgen/CourseGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>

#include "tools/levelgen/CourseBuilder.h"
#include "tools/levelgen/CourseDraft.h"
#include "tools/levelgen/HarvestCourse.h"
#include "tools/levelgen/RecordForms.h"

namespace levelgen {

namespace {

constexpr double pi = 3.14159265358979323846;

double deg(double radians) { return radians * 180 / pi; }

// The arguments are doubles, so counts have to be printed with %.0f and not %d. Longer text is cut
// off at 159 characters.
std::string format(const char* fmt, double a, double b = 0, double c = 0) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, fmt, a, b, c);
    return buffer;
}

tractor::LevelRecord wallRecord(const LevelFigures& f) {
    return tractor::levelforms::wall(f.wallX, f.wallY, f.wallWidth, f.wallRotation);
}

tractor::LevelRecord finishRecord(const LevelFigures& f) {
    return tractor::levelforms::finish(f.finishX, f.finishY, f.finishWidth, f.finishHeight);
}

}  // namespace

GeneratedLevel generateLevel(int n) {
    // Levels 11 to 20 have their own generator, and 1 to 10 use the table, which starts at index
    // 0. Other numbers return a level without records and one problem.
    if (n >= 11 && n <= 20) return generateHarvestLevel(n);
    if (n < 1 || n > 10) {
        GeneratedLevel out;
        out.problems.push_back("no such level");
        return out;
    }
    return generateLevel(n, levelTable()[n - 1]);
}

GeneratedLevel generateLevel(int n, const LevelParams& params) {
    GeneratedLevel out;
    // Waves are made just deep enough for their descents to hold the planks
    // of 30 to 60 degrees the course needs.
    auto course = std::make_unique<CourseDraft>(params, n == 1, 0.5);
    course->build();
    // Depths go from 0.6 to 10.0 m in steps of 0.1, each with a new draft because build appends to
    // its pieces. The first depth without a shortfall wins; if none does, the 10 m draft is kept
    // along with its problems.
    for (int step = 6; step <= 100 && course->steepShortfall() > 0; ++step) {
        course = std::make_unique<CourseDraft>(params, n == 1, step * 0.1);
        course->build();
    }
    out.notes = course->notes();
    out.notes.push_back(format("waves %.1f m deep", course->waveDepth()));
    out.problems = course->problems();

    std::vector<tractor::LevelRecord> laid = course->records();
    // Has to come before the records are joined, as the planks may be stored in reverse there. The
    // numbers are those layStart worked from, so the plank still meets its neighbour.
    if (n == 1 && !laid.empty()) {
        // The first plank of level 1 is kept exactly as it was first drawn.
        laid.front() = terrainRecord(3.733, 14.6, 3.601, -1.552);
    }
    out.records.push_back(wallRecord(params.figures));
    // The wall comes first in both layouts. With finishSecond the finish follows it and the planks
    // run from right to left; otherwise they run from left to right with the finish at the end.
    // checkFigures finds the finish by the same rule.
    if (params.figures.finishSecond) {
        out.records.push_back(finishRecord(params.figures));
        out.records.insert(out.records.end(), laid.rbegin(), laid.rend());
    } else {
        out.records.insert(out.records.end(), laid.begin(), laid.end());
        out.records.push_back(finishRecord(params.figures));
    }
    Point spawn = course->spawnPoint();
    out.start = {roundTo(spawn.x * 30, 1), roundTo(spawn.y * 30, 1)};

    std::vector<std::string> missed = checkFigures(out.records, params.figures);
    out.problems.insert(out.problems.end(), missed.begin(), missed.end());
    return out;
}

std::vector<std::string> checkFigures(const std::vector<tractor::LevelRecord>& records,
                                      const LevelFigures& f) {
    std::vector<std::string> missed;
    auto expect = [&](bool ok, const std::string& what) {
        if (!ok) missed.push_back(what);
    };
    expect(static_cast<int>(records.size()) == f.records,
           format("records %.0f, want %.0f", static_cast<double>(records.size()), f.records));
    // A wall, a finish and at least one plank are needed; with fewer, the list of lengths could be
    // empty and its front and back could not be read.
    if (records.size() < 3) return missed;
    std::size_t finishAt = f.finishSecond ? 1 : records.size() - 1;
    expect(records[finishAt].name == "finish", "finish record misplaced");

    std::vector<double> lengths;
    std::array<int, 4> bins{};
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (std::size_t i = 1; i < records.size(); ++i) {
        if (i == finishAt) continue;
        const tractor::LevelRecord& r = records[i];
        // Undoes the quarter turn that planks takes off, giving back the heading.
        double a = r.rotation + pi / 2;
        double c = std::cos(a), s = std::sin(a);
        // The absolute values fold the angle into 0 to 90 degrees, so a plank turned end for end,
        // at 170 degrees, counts as 10.
        double steep = deg(std::atan2(std::fabs(s), std::fabs(c)));
        bins[steep < 30 ? 0 : steep < 60 ? 1 : steep < 80 ? 2 : 3]++;
        lengths.push_back(2 * r.width);
        for (int k = 0; k < 4; ++k) {
            // The two low bits of k pick the signs, which visits all four corners: u runs along
            // the plank and v across it.
            double u = (k & 1) ? r.width : -r.width;
            double v = (k & 2) ? r.height : -r.height;
            double x = r.x + u * c - v * s;
            double y = r.y + u * s + v * c;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    std::sort(lengths.begin(), lengths.end());
    std::size_t m = lengths.size();
    // With an even count the two middle lengths are averaged: 1, 2, 3 and 6 give 2.5.
    double median = m % 2 ? lengths[m / 2] : (lengths[m / 2 - 1] + lengths[m / 2]) / 2;
    // The measured value is rounded to the precision of the figure before comparing: at one digit
    // 1.04 meets 1.0, but 1.06 becomes 1.1 and misses. A wanted figure with more decimals than
    // digits could not be met.
    auto same = [](double v, double want, int digits) { return std::fabs(roundTo(v, digits) - want) < 1e-9; };
    expect(same(minX, f.minX, 1), format("planks start at x %.4f, want %.1f", minX, f.minX));
    expect(same(maxX, f.maxX, 1), format("planks end at x %.4f, want %.1f", maxX, f.maxX));
    expect(same(minY, f.minY, 1), format("planks top at y %.4f, want %.1f", minY, f.minY));
    expect(same(maxY, f.maxY, 1), format("planks bottom at y %.4f, want %.1f", maxY, f.maxY));
    expect(same(lengths.front(), f.shortest, 2),
           format("shortest plank %.4f, want %.2f", lengths.front(), f.shortest));
    expect(same(median, f.median, 2), format("median plank %.4f, want %.2f", median, f.median));
    expect(same(lengths.back(), f.longest, 2),
           format("longest plank %.4f, want %.2f", lengths.back(), f.longest));
    for (int b = 0; b < 4; ++b) {
        expect(bins[b] == f.steepness[b],
               format("steepness class %.0f has %.0f planks, want %.0f", b, bins[b], f.steepness[b]));
    }
    return missed;
}

}  // namespace levelgen
