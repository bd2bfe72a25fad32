#pragma once

namespace tractor {

/// What the game may do to the garage screen it shows: bring the browse buttons back for
/// the tractor on view (after the greeting of a new tractor has hidden them).
class GarageScreen {
public:
    virtual ~GarageScreen() = default;
    virtual void Update() = 0;
};

}  // namespace tractor
