#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/Clip.h"
#include "platform/library/Library.h"

namespace tractor {

/// The picture of level n (1..10), drawn from the same records the physics builds, so
/// the planks are seen exactly where the tractors meet them (30 pixels per metre from
/// the clip's origin). Children, bottom to top:
/// - "course": the sky, the farm, the ground, the planks and the finish gate, drawn once
///   into cached tiles (the tiles' children hold "planks", one polygon per terrain record);
/// - "carPosition": an empty clip at the level's start point;
/// - "bg": an invisible rectangle whose position and size bound the camera (see
///   levelart::backgroundRect).
/// Levels without records give a clip with only an empty "carPosition" and "bg".
std::shared_ptr<pf::Clip> buildLevelArt(std::uint32_t n);

/// The same without the ground under the planks, which holds no picture and takes most of
/// the building: what the pictures of a race are listed from (Library::artOf), in a
/// frame of a menu.
std::shared_ptr<pf::Clip> buildLevelPictures(std::uint32_t n);

/// What of level n a race needs when nothing is drawn: only "carPosition" and "bg", as
/// buildLevelArt places them.
std::shared_ptr<pf::Clip> buildLevelFrame(std::uint32_t n);

/// Registers the symbols "Level1" .. "Level10" with the library.
void registerLevelArt(pf::Library& library);

}  // namespace tractor
