#pragma once

#include <cstdint>

namespace pf {

/// The standard key code (see Keyboard) of an SDL key symbol, 0 for keys the game has no
/// code for. Letters give upper-case ASCII, digits ASCII; Escape gives Keyboard::BACK so a
/// desktop player has the device's Back key.
int standardKeyCode(std::int32_t sdlKeycode);

}  // namespace pf
