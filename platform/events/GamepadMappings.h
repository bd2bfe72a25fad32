#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

/// A gamepadcontrollerdb.txt of the player's: one mapping a line in SDL's format
/// ("GUID,name,a:b0,b:b1,...,platform:Linux,"), # comments and blank lines skipped.
namespace GamepadMappings {

/// The largest file read: SDL's community database of every pad is under a megabyte.
constexpr std::size_t kMaxFileBytes = 2 << 20;
/// No real mapping is longer.
constexpr std::size_t kMaxLineBytes = 1024;

/// The lines that look like mappings: 32 hexadecimal digits (or "xinput"), a name and at
/// least one binding, printable text only, of a sane length. Others are counted in skipped.
std::vector<std::string> lines(std::string_view text, int* skipped = nullptr);

}  // namespace GamepadMappings
}  // namespace pf
