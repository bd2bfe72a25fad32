#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace pf {

/// The code points of UTF-8 text, sorted, each once. A malformed byte counts as U+FFFD, so
/// a damaged text asks for the replacement glyph rather than being cut short.
std::vector<std::uint32_t> codepointsOf(std::string_view utf8);

}  // namespace pf
