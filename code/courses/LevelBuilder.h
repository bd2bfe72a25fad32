#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "code/courses/CourseRecord.h"
#include "code/race/CrateFixture.h"
#include "code/race/RaceBodies.h"
#include "code/race/Units.h"
#include "platform/display/Container.h"
#include "platform/library/Library.h"

class b2World;
class b2Body;

namespace tractor {

/// Turns a level's records into a race: bodies in the world it is handed, user data in the
/// race's arena, pickup and crate sprites in the level container. It needs nothing of the
/// game shell, so a race can be built without menus (the race simulator does); the game
/// object's builder operations of the same names hand their work to it.
///
/// Crate sizes and offsets are level pixels (30 to the metre); a piece is named by its
/// pair {tag, library symbol}.
class LevelBuilder {
public:
    /// `crateCounter` numbers the crates over the whole run (-1 before the first).
    LevelBuilder(RaceBodies& bodies, pf::Container& levelContainer, pf::Library& library, int& crateCounter)
        : bodies_(bodies), levelContainer_(levelContainer), library_(library), crateCounter_(crateCounter) {}

    static constexpr double world_scale = kPixelsPerMetre;

    /// Every "rectangle" record of `level`, in list order, turned by a quarter turn.
    void constructLevel(b2World& world, std::uint32_t level);
    /// One record; nothing comes back for a crate ("Box").
    b2Body* draw_box(b2World& world, double x, double y, double width, double height, double angle,
                     const std::string& name, bool sensor);
    /// A polygon record: a static convex piece of ground, tagged as a plank is.
    b2Body* draw_polygon(b2World& world, const LevelRecord& record);
    void create_brake_box(b2World& world, double halfWidth, double halfHeight, double left, double top);
    b2Body* create_poly(b2World& world, const std::pair<std::string, std::string>& piece, double halfWidth,
                        double halfHeight, double offsetX, double offsetY, double left, double top,
                        double angle, bool sensor = false, double widthDivisor = 2.6,
                        double heightDivisor = 2.4, bool startAwake = false);
    CrateFixture create_fixture(const std::pair<std::string, std::string>& piece, double halfWidth,
                                double halfHeight, double offsetX, double offsetY, double angle,
                                bool attached = false, double widthDivisor = 2.6, double heightDivisor = 2.4);
    void attach_fixture(b2Body* body, const std::pair<std::string, std::string>& piece, double halfWidth,
                        double halfHeight, double offsetX, double offsetY, double angle);

private:
    RaceBodies& bodies_;
    pf::Container& levelContainer_;
    pf::Library& library_;
    int& crateCounter_;
    /// The level being built, whose look the loose boards take (0 outside constructLevel).
    std::uint32_t level_ = 0;
};

}  // namespace tractor
