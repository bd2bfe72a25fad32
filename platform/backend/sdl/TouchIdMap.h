#pragma once

#include <cstdint>
#include <map>

namespace pf {

/// Numbers the fingers on the screen 1, 2, 3... The platform's finger ids are large and
/// arbitrary; the game expects small, non-zero touch point ids, and a freed number is
/// handed to the next finger down.
class TouchIdMap {
public:
    /// The number of a finger going down: the smallest free one from 1. A finger already
    /// down keeps its number.
    int press(std::int64_t finger);
    /// The number the finger had, now free again; 0 for a finger that is not down.
    int release(std::int64_t finger);
    /// The number of a finger that is down, else 0.
    int find(std::int64_t finger) const;
    void clear() { ids_.clear(); }

private:
    std::map<std::int64_t, int> ids_;
};

}  // namespace pf
