/*
 * Owns each user data through its own pointer, so addresses from make stay valid as the list
 * grows, until releaseAll.
 */
#include "code/race/RaceBodies.h"

namespace tractor {

BodyUserData* RaceBodies::make(std::shared_ptr<pf::DisplayObject> display) {
    auto data = std::make_unique<BodyUserData>();
    data->display = std::move(display);
    userData_.push_back(std::move(data));
    return userData_.back().get();
}

void RaceBodies::releaseAll() {
    userData_.clear();
    pictured.clear();
}

}  // namespace tractor
