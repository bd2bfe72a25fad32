#pragma once

#include <memory>
#include <vector>

#include "code/BodyUserData.h"

class b2Body;

namespace tractor {

/// The bodies of one race as the game sees them: the user data attached to them, owned
/// here until the race's teardown, and `dinamicObjects`, the bodies whose sprites are
/// moved to them every frame, in list order. The level builder and the tractors fill it.
class RaceBodies {
public:
    /// New user data for a body of this race, attached to nothing yet.
    BodyUserData* make(std::shared_ptr<pf::DisplayObject> display);
    /// Frees every user data made here; no body may still point at one.
    void releaseAll();
    std::size_t userDataCount() const { return userData_.size(); }

    std::vector<b2Body*> dinamicObjects;

private:
    std::vector<std::unique_ptr<BodyUserData>> userData_;
};

}  // namespace tractor
