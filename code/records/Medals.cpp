/*
 * Rates a won race by comparing its time with the course's targets, then maps the medal to stars
 * and a name. The overload taking a level looks up the targets and passes them to the one that
 * compares.
 */
#include "code/records/Medals.h"

#include "code/courses/LevelStore.h"

namespace tractor {

std::optional<MedalTimes> medalTimes(int level) {
    // Tested before the cast, which would turn a negative level into a huge unsigned number.
    if (level < 1) return std::nullopt;
    const Course* course = LevelStore::course(static_cast<std::uint32_t>(level));
    return course ? course->medals : std::nullopt;
}

Medal medalFor(const std::optional<MedalTimes>& t, double ms) {
    if (!t) return Medal::none;
    // Fastest target first, and a time equal to a target earns its medal.
    if (ms <= t->goldMs) return Medal::gold;
    if (ms <= t->silverMs) return Medal::silver;
    if (ms <= t->bronzeMs) return Medal::bronze;
    return Medal::none;
}

Medal medalFor(int level, double ms) { return medalFor(medalTimes(level), ms); }

int starsFor(Medal medal) {
    switch (medal) {
        case Medal::gold:
            return 3;
        case Medal::silver:
            return 2;
        default:
            return 1;
    }
}

const char* medalName(Medal medal) {
    switch (medal) {
        case Medal::gold:
            return "gold";
        case Medal::silver:
            return "silver";
        case Medal::bronze:
            return "bronze";
        case Medal::none:
            break;
    }
    return "none";
}

}  // namespace tractor
