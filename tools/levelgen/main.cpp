// levelgen: lays out the twenty courses from the level tables and writes them as
// the course files the game reads (assets/courses/).
//
//   levelgen [--force] OUTDIR   write level1.xml ... level20.xml
//   levelgen --report           only lay the courses out and tell how they came out
//   levelgen --report --plan N "PLAN" [--set radius|bump VALUE]
//                               level N alone, with another plan (and bend radius or bump pieces)
//
// It stops with status 1, writing nothing, when a course misses one of its
// figures (unless --force is given, for looking at a half-tuned course).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "code/courses/CourseWriter.h"
#include "tools/levelgen/CourseGenerator.h"
#include "tools/levelgen/CourseTable.h"
#include "tools/levelgen/HarvestCourse.h"

namespace {

constexpr int lastLevel = 20;

bool write(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    if (!file) std::fprintf(stderr, "levelgen: cannot write %s\n", path.c_str());
    return bool(file);
}

}  // namespace

int main(int argc, char** argv) {
    bool force = false, reportOnly = false;
    std::string outDir;
    int planLevel = 0;
    std::string plan;
    std::string tweaks;
    double tweakValue = 0;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--plan" && i + 2 < argc) {
            planLevel = std::atoi(argv[i + 1]);
            plan = argv[i + 2];
            i += 2;
        } else if (arg == "--set" && i + 2 < argc) {
            // --set crest=R,valley=R,bump=N while trying out a plan
            tweaks = argv[i + 1];
            tweakValue = std::atof(argv[i + 2]);
            i += 2;
        } else if (arg == "--force") {
            force = true;
        } else if (arg == "--report") {
            reportOnly = true;
        } else {
            outDir = arg;
        }
    }
    if (outDir.empty() && !reportOnly) {
        std::fprintf(stderr, "usage: levelgen [--force] OUTDIR | levelgen --report\n");
        return 2;
    }

    bool allKept = true;
    std::vector<levelgen::GeneratedLevel> levels;
    for (int n = 1; n <= lastLevel; ++n) {
        if (planLevel != 0 && n != planLevel) {
            levels.push_back({});
            continue;
        }
        if (n == planLevel && n > 10) {
            levelgen::HarvestPlan harvest = levelgen::harvestTable()[n - 11];
            harvest.plan = plan.c_str();
            levels.push_back(levelgen::generateHarvestLevel(harvest));
        } else if (n == planLevel) {
            levelgen::LevelParams params = levelgen::levelTable()[n - 1];
            params.knobs.plan = plan.c_str();
            if (tweaks == "radius") {
                params.knobs.crestRadius = tweakValue;
                params.knobs.valleyRadius = tweakValue + 0.2;
            } else if (tweaks == "bump") {
                params.knobs.bumpPieces = static_cast<int>(tweakValue);
            }
            levels.push_back(levelgen::generateLevel(n, params));
        } else {
            levels.push_back(levelgen::generateLevel(n));
        }
        const levelgen::GeneratedLevel& level = levels.back();
        std::printf("level %d: %zu records, start (%g, %g) px\n", n, level.records.size(), level.start.x,
                    level.start.y);
        for (const std::string& note : level.notes) std::printf("  %s\n", note.c_str());
        for (const std::string& problem : level.problems) std::printf("  MISSED: %s\n", problem.c_str());
        allKept = allKept && level.problems.empty();
    }
    if (reportOnly || planLevel != 0) return allKept ? 0 : 1;
    if (!allKept && !force) {
        std::fprintf(stderr, "levelgen: some figures are missed; nothing written\n");
        return 1;
    }

    for (int n = 1; n <= lastLevel; ++n) {
        const std::string path = outDir + "/level" + std::to_string(n) + ".xml";
        if (!write(path, tractor::writeCourse(levelgen::levelCourse(n, levels[n - 1])))) return 1;
    }
    return allKept ? 0 : 1;
}
