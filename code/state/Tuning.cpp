/*
 * Chooses the rivals' top speeds for a level; a course listing other than exactly two counts as
 * listing none.
 */
#include "code/state/Tuning.h"

#include "code/courses/LevelStore.h"

namespace tractor {

std::vector<double> Tuning::opponentSpeeds(std::uint32_t n) const {
    if (const Course* course = LevelStore::course(n); course && course->rivals.size() == 2)
        return course->rivals;
    if (n >= 1 && n <= speedArray.size()) return speedArray[n - 1];
    return speedArray[2];
}

}  // namespace tractor
