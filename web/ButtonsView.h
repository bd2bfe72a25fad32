#pragma once

#include <string>

namespace pf {
class Application;
class DisplayObject;
}  // namespace pf

namespace web {

/// Where the player can press, for the page's tests: every button shown under `root` (a
/// container with buttonMode) and every touch pedal, as JSON
/// [{"name":..,"x":..,"y":..,"width":..,"height":..},..] in CSS pixels of the page, given
/// the screen pixels to a CSS pixel.
std::string buttonsJson(pf::Application& app, const pf::DisplayObject& root, double screenPerCss);

}  // namespace web
