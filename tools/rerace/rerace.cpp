// rerace: races a run's recorded controls again and prints what happened, frame by frame.
// The same source is built for the desktop and, with Emscripten, for Node.js, so the two
// builds' races of the same controls can be set side by side (the records server races
// runs with the desktop build's race code).
//
//   rerace --assets DIR --level N --car C --controls FILE [--poses]
//
// FILE holds controls in their compact form (race-sim --controls writes one). The last line
// is "result=win|lost|unfinished|bad end=FRAME course=HASH frames=N time=MS" (the run's
// own frames and world time); --poses prints before it, for every
// frame, the player's chassis and both wheels (x, y, angle) as the exact bits of Box2D's
// floats, so two builds agree on a line only when they agree to the last bit.
#include <box2d/box2d.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "code/courses/CourseHash.h"
#include "code/courses/LevelStore.h"
#include "code/race/Race.h"
#include "code/race/RunControls.h"
#include "code/race/RunReplay.h"
#include "code/race/Truck.h"
#include "platform/library/Library.h"

namespace {

std::uint32_t bits(float f) {
    std::uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

int usage() {
    std::fputs("usage: rerace --assets DIR --level N --car C --controls FILE [--poses]\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string assets, controlsFile;
    int level = 0, car = -1;
    bool poses = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--poses") {
            poses = true;
            continue;
        }
        if (i + 1 >= argc) return usage();
        const char* value = argv[++i];
        if (arg == "--assets") {
            assets = value;
        } else if (arg == "--controls") {
            controlsFile = value;
        } else if (arg == "--level") {
            level = std::atoi(value);
        } else if (arg == "--car") {
            car = std::atoi(value);
        } else {
            return usage();
        }
    }
    if (assets.empty() || controlsFile.empty()) return usage();
    std::ifstream in(controlsFile, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    const auto controls = tractor::decodeControls(bytes);
    if (!in.good() && !in.eof()) return usage();
    if (!controls) {
        std::fprintf(stderr, "rerace: %s holds no controls\n", controlsFile.c_str());
        return 1;
    }
    // The courses too come from the folder given, wherever this build was made.
    tractor::LevelStore::useCourseDir(assets + "/courses");
    pf::Library library(assets);
    if (!library.loadCatalogue()) {
        std::fprintf(stderr, "rerace: cannot read the asset library in %s\n", assets.c_str());
        return 1;
    }
    const tractor::ReplayOutcome out = tractor::replayRun(
        library, level, car, *controls, [poses](const tractor::Race& race, std::size_t frame) {
            if (!poses) return true;
            const tractor::Truck& t = *race.masina;
            std::printf("%zu", frame);
            for (const b2Body* b : {t.bodyB, t.backWheel, t.frontWheel}) {
                std::printf(" %08x %08x %08x", bits(b->GetPosition().x), bits(b->GetPosition().y),
                            bits(b->GetAngle()));
            }
            std::printf("\n");
            return true;
        });
    static const char* names[] = {"win", "lost", "unfinished", "bad"};
    std::printf("result=%s end=%zu course=%s frames=%zu time=%lld\n", names[static_cast<int>(out.result)],
                out.endFrame, tractor::courseHash(static_cast<std::uint32_t>(level)).c_str(),
                controls->frames.size(), static_cast<long long>(controls->raceMs()));
    return 0;
}
