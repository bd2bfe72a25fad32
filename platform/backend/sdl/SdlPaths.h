#pragma once

#include <string>

namespace pf {

/// The per-user directory where an application keeps its data (created when missing), or
/// an empty string when the system has none. An empty org leaves that level out.
std::string sdlPreferencePath(const std::string& org, const std::string& app);

}  // namespace pf
