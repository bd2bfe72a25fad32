#pragma once

#include <memory>
#include <vector>

#include "code/race/BodyUserData.h"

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

    /// A body shown by a picture of its own while having no user data, so that no contact
    /// rule sees it: a loose board. The picture is drawn as the body lies at the origin
    /// unturned, and follows the body every frame after the sprites of dinamicObjects.
    struct Pictured {
        b2Body* body;
        std::shared_ptr<pf::DisplayObject> picture;
    };
    std::vector<Pictured> pictured;

private:
    std::vector<std::unique_ptr<BodyUserData>> userData_;
};

}  // namespace tractor
