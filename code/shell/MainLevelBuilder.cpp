#include <cstdint>

#include "code/courses/LevelBuilder.h"
#include "code/race/Race.h"
#include "code/shell/Main.h"

namespace tractor {

// The builder itself needs nothing of the shell (code/courses/LevelBuilder.h): these hand it
// the current race's arena and level container and the run's crate count.

namespace {

LevelBuilder builderOf(Main& root) {
    return LevelBuilder(root.race->bodies, *root.levelContainer, root.app().library(), root.crateCounter);
}

}  // namespace

void Main::constructLevel(b2World& world) {
    builderOf(*this).constructLevel(world, static_cast<std::uint32_t>(raceLevel()));
}

b2Body* Main::draw_box(b2World& world, double x, double y, double width, double height, double angle,
                       const std::string& name, bool sensor) {
    return builderOf(*this).draw_box(world, x, y, width, height, angle, name, sensor);
}

void Main::create_brake_box(b2World& world, double halfWidth, double halfHeight, double left, double top) {
    builderOf(*this).create_brake_box(world, halfWidth, halfHeight, left, top);
}

b2Body* Main::create_poly(b2World& world, const std::pair<std::string, std::string>& piece, double halfWidth,
                          double halfHeight, double offsetX, double offsetY, double left, double top,
                          double angle, bool sensor, double widthDivisor, double heightDivisor,
                          bool startAwake) {
    return builderOf(*this).create_poly(world, piece, halfWidth, halfHeight, offsetX, offsetY, left, top,
                                        angle, sensor, widthDivisor, heightDivisor, startAwake);
}

CrateFixture Main::create_fixture(const std::pair<std::string, std::string>& piece, double halfWidth,
                                  double halfHeight, double offsetX, double offsetY, double angle,
                                  bool attached, double widthDivisor, double heightDivisor) {
    return builderOf(*this).create_fixture(piece, halfWidth, halfHeight, offsetX, offsetY, angle, attached,
                                           widthDivisor, heightDivisor);
}

void Main::attach_fixture(b2Body* body, const std::pair<std::string, std::string>& piece, double halfWidth,
                          double halfHeight, double offsetX, double offsetY, double angle) {
    builderOf(*this).attach_fixture(body, piece, halfWidth, halfHeight, offsetX, offsetY, angle);
}

}  // namespace tractor
