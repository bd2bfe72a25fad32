/*
 * Gives each pressed finger the smallest unused number, with the pairs kept in ids_ and 0 meaning
 * no such finger.
 */
#include "platform/backend/sdl/TouchIdMap.h"

#include <set>

namespace pf {

int TouchIdMap::press(std::int64_t finger) {
    if (int known = find(finger)) return known;
    std::set<int> used;
    for (const auto& [f, id] : ids_) used.insert(id);
    // With 1 and 3 in use, this stops at 2.
    int id = 1;
    while (used.count(id)) ++id;
    ids_[finger] = id;
    return id;
}

int TouchIdMap::release(std::int64_t finger) {
    auto it = ids_.find(finger);
    if (it == ids_.end()) return 0;
    int id = it->second;
    ids_.erase(it);
    return id;
}

int TouchIdMap::find(std::int64_t finger) const {
    auto it = ids_.find(finger);
    return it == ids_.end() ? 0 : it->second;
}

}  // namespace pf
