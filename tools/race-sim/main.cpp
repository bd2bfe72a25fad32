// race-sim: runs one race headless with the game's own code and prints its result.
//
//   race-sim --level N --car C --policy idle|accelerate|reference [--max-seconds S]
//            [--throttle PERCENT] [--ghost FILE] [--controls FILE] [--trace EVERY]
//   race-sim --course FILE [--car C] [--policy P]   a course file: every tractor and
//            policy not given, one line each (course=FILE instead of level=N)
//   race-sim (--level N | --course FILE) [--car C] --medals
//            the gold, silver and bronze targets worked out as the built-in courses' were
//
// N is 1 to 20; 11 to 20 are the Harvest courses.
// One line of key=value fields goes to standard output, for example
//   level=3 car=1 policy=reference result=win position=1 time=01:05:43 frames=2345
//   opponent1=01:09:12 opponent2=none
// Times are the race clock when each chassis first touched the finish line; "none" for
// one that had not when the run ended. An idle run ends unfinished at the time limit.
// --controls writes the player's controls of every frame in the compact form the records
// server takes (tools/rerace races such a file again).
// --trace writes the player's tractor and controls to standard error every EVERY frames.
// Nothing is drawn (no graphics library is even loaded); pictures of a race come from
// tractor-race --script with "drive reference N" and "screenshot FILE".
#include <box2d/box2d.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "code/BuildSettings.h"
#include "code/courses/BuiltInCourses.h"
#include "code/courses/CourseReader.h"
#include "code/courses/LevelStore.h"
#include "code/race/Race.h"
#include "code/race/Truck.h"
#include "code/state/Controls.h"
#include "tools/race-sim/MedalTargets.h"
#include "tools/race-sim/RaceSim.h"

namespace {

/// A finite number, the whole text of it.
bool readNumber(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end && *end == '\0' && end != text && std::isfinite(out);
}

/// A whole number from lo to hi, written as one: "3.9", "1e10", "nan" and "inf" are not.
bool readWhole(const char* text, long lo, long hi, long& out) {
    const char* end = text + std::strlen(text);
    auto [p, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && p == end && p != text && out >= lo && out <= hi;
}

int badValue(const std::string& option, const char* value, const char* wanted) {
    std::fprintf(stderr, "race-sim: %s expects %s, not \"%s\"\n", option.c_str(), wanted, value);
    return 2;
}

void trace(const tractor::Race& race, const tractor::Controls& controls, long frame) {
    using tractor::Control;
    const tractor::Truck& t = *race.masina;
    const b2Vec2 p = t.bodyB->GetPosition();
    const b2Vec2 v = t.bodyB->GetLinearVelocity();
    std::fprintf(stderr,
                 "frame=%ld clock=%.0f x=%.2f y=%.2f angle=%.2f vx=%.2f vy=%.2f life=%.0f keys=%c%c%c%c "
                 "springs=%.2f,%.2f\n",
                 frame, race.gameTime, p.x, p.y, t.bodyB->GetAngle(), v.x, v.y, t.life,
                 controls.held(Control::up) ? 'U' : '-', controls.held(Control::down) ? 'D' : '-',
                 controls.held(Control::left) ? 'L' : '-', controls.held(Control::right) ? 'R' : '-',
                 t.jointRoataSpate->GetJointTranslation(), t.jointRoataFata->GetJointTranslation());
}

int usage() {
    std::fputs(
        "usage: race-sim --level 1..20 --car 0..3 --policy idle|accelerate|reference [--max-seconds S]\n"
        "                [--throttle PERCENT] [--ghost FILE] [--controls FILE]\n"
        "       race-sim --course FILE [--car 0..3] [--policy P] [--max-seconds S]\n"
        "       race-sim (--level N | --course FILE) [--car 0..3] --medals\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tractor::racesim;
    RaceSetup setup;
    setup.assetDir = tractor::BuildSettings::ASSET_DIR;
    long traceEvery = 0;
    std::string ghostFile;
    std::string controlsFile;
    std::string courseFile;
    bool medals = false, carGiven = false, policyGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--medals") {
            medals = true;
            continue;
        }
        if (i + 1 >= argc) return usage();
        const char* value = argv[++i];
        double number = 0;
        long whole = 0;
        if (arg == "--level") {
            if (!readWhole(value, 1, tractor::LevelStore::lastLevel, whole))
                return badValue(arg, value, "a level from 1 to 20 (11 to 20: the Harvest courses)");
            setup.level = static_cast<int>(whole);
        } else if (arg == "--car") {
            if (!readWhole(value, 0, 3, whole)) return badValue(arg, value, "a tractor from 0 to 3");
            setup.car = static_cast<int>(whole);
            carGiven = true;
        } else if (arg == "--max-seconds") {
            if (!readNumber(value, number) || number <= 0)
                return badValue(arg, value, "a number of seconds above 0");
            setup.maxSeconds = number;
        } else if (arg == "--policy" && parsePolicy(value)) {
            setup.policy = *parsePolicy(value);
            policyGiven = true;
        } else if (arg == "--course") {
            courseFile = value;
        } else if (arg == "--trace") {
            if (!readWhole(value, 1, LONG_MAX, whole))
                return badValue(arg, value, "a number of frames from 1");
            traceEvery = whole;
        } else if (arg == "--throttle") {
            if (!readWhole(value, 10, 100, whole) || whole % 10 != 0)
                return badValue(arg, value, "a share of 10, 20, ... 100 per cent");
            setup.throttlePercent = static_cast<int>(whole);
        } else if (arg == "--ghost") {
            ghostFile = value;
        } else if (arg == "--controls") {
            controlsFile = value;
        } else if (arg == "--assets") {
            setup.assetDir = value;
        } else {
            return usage();
        }
    }
    if (setup.level < 1 || setup.level > static_cast<int>(tractor::LevelStore::lastLevel) || setup.car < 0 ||
        setup.car > 3)
        return usage();
    tractor::LevelStore::useCourseDir(setup.assetDir + "/courses");
    if (!courseFile.empty()) {
        const tractor::CourseReading read = tractor::readCourseFile(courseFile, tractor::courseVocabulary());
        if (!read) {
            std::fprintf(stderr, "race-sim: %s\n", read.error->text().c_str());
            return 1;
        }
        setup.level = static_cast<int>(tractor::LevelStore::customSlot(read.course));
        setup.course = courseFile;
    }
    if (medals) {
        const auto m = measureMedals(setup);
        if (!m) {
            std::fprintf(stderr, "race-sim: the reference driver does not win this course with tractor %d\n",
                         setup.car);
            return 1;
        }
        std::printf("gold=%.0f silver=%.0f bronze=%.0f\n", m->goldMs, m->silverMs, m->bronzeMs);
        std::printf("<medals gold=\"%.0f\" silver=\"%.0f\" bronze=\"%.0f\"/>\n", m->goldMs, m->silverMs,
                    m->bronzeMs);
        return 0;
    }
    if (!courseFile.empty() && (!carGiven || !policyGiven)) {
        // A designer's balance check: the course with each tractor and policy not pinned.
        for (int car = carGiven ? setup.car : 0; car <= (carGiven ? setup.car : 3); ++car) {
            for (Policy p : {Policy::reference, Policy::accelerate, Policy::idle}) {
                if (policyGiven && p != setup.policy) continue;
                RaceSetup one = setup;
                one.car = car;
                one.policy = p;
                const RaceOutcome outcome = runRace(one);
                if (outcome.result == "error") {
                    std::fprintf(stderr, "race-sim: %s\n", outcome.reason.c_str());
                    return 1;
                }
                std::puts(describe(one, outcome).c_str());
            }
        }
        return 0;
    }
    if (traceEvery > 0) {
        setup.observe = [traceEvery](const tractor::Race& race, const tractor::Controls& controls,
                                     long frame) {
            if (frame % traceEvery == 0) trace(race, controls, frame);
        };
    }
    const RaceOutcome outcome = runRace(setup);
    if (outcome.result == "error") {
        std::fprintf(stderr, "race-sim: %s\n", outcome.reason.c_str());
        return 1;
    }
    auto write = [](const std::string& path, const std::vector<std::uint8_t>& bytes, const char* what) {
        std::FILE* f = bytes.empty() ? nullptr : std::fopen(path.c_str(), "wb");
        bool written = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        if (f) written = std::fclose(f) == 0 && written;
        if (!written) std::fprintf(stderr, "race-sim: cannot write the run's %s to %s\n", what, path.c_str());
        return written;
    };
    if (!ghostFile.empty() && !write(ghostFile, outcome.ghost, "ghost")) return 1;
    if (!controlsFile.empty() && !write(controlsFile, tractor::encodeControls(outcome.controls), "controls"))
        return 1;
    std::puts(describe(setup, outcome).c_str());
    return 0;
}
