/*
 * Turns the player's course files into the Custom board's tiles and picks custom levels to race.
 * Each refresh rebuilds customTiles_ from nothing; a tile with level 0 cannot be raced and carries
 * its problem text instead. The search for the next course walks the same list, so tile order is
 * racing order. The start course bypasses the tiles and goes from file to slot to race.
 */
#include <cstdio>

#include "code/courses/BuiltInCourses.h"
#include "code/courses/CourseReader.h"
#include "code/courses/CustomCourses.h"
#include "code/courses/LevelStore.h"
#include "code/hosts/LevelBoardScreen.h"
#include "code/records/Medals.h"
#include "code/shell/Main.h"

namespace tractor {

void Main::refreshCustomCourses() {
    customTiles_.clear();
    for (const CustomCourse& c : scanCustomCourses(services_.courseDir, courseVocabulary())) {
        CustomTile tile;
        tile.label = c.label();
        if (c.course) tile.level = LevelStore::customSlot(*c.course);
        if (c.error) tile.problem = c.error->text();
        // A reader's error set above is kept; this covers a course that read well but got no slot.
        if (tile.level == 0 && tile.problem.empty()) tile.problem = c.file + ": too many courses";
        if (tile.level != 0) {
            if (const auto best = records.bestTime(static_cast<int>(tile.level))) {
                tile.starFrame = 1 + starsFor(medalFor(static_cast<int>(tile.level), *best));
                tile.best = raceTime(*best);
            }
        } else {
            // The game goes on; the player learns which file and line to mend.
            std::fprintf(stderr, "tractor-race: course unavailable: %s\n", tile.problem.c_str());
        }
        customTiles_.push_back(std::move(tile));
    }
}

void Main::courseFilesChanged() {
    refreshCustomCourses();
    if (!selectLevelScreen() || selectLevelScreen()->parent() != this) return;
    if (auto* board = dynamic_cast<LevelBoardScreen*>(selectLevelScreen().get()))
        board->customCoursesChanged();
}

bool Main::racedCustom() const { return LevelStore::isCustom(static_cast<std::uint32_t>(raceLevel())); }

double Main::nextCustomLevel(double level) const {
    bool passed = false;
    for (const CustomTile& t : customTiles_) {
        // Tested before the flag is set, so the level itself is not returned: with tiles 7, 0, 9,
        // asking after 7 gives 9, and after 9 gives 0.
        if (passed && t.level != 0) return t.level;
        passed = passed || t.level == level;
    }
    return 0;
}

bool Main::raceStartCourse() {
    const CourseReading read = readCourseFile(services_.startCourse, courseVocabulary());
    if (!read) {
        std::fprintf(stderr, "tractor-race: %s\n", read.error->text().c_str());
        return false;
    }
    const std::uint32_t level = LevelStore::customSlot(read.course);
    if (level == 0) return false;
    initiateGame(level);
    return true;
}

}  // namespace tractor
