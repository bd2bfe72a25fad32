#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace pf {

/// A translated pattern with its values put in: "%s" and "%d" take the next value, "%2$s"
/// the second (a translation may need them in another order), "%%" is a percent sign. The
/// values come already written as text (numbers through the caller's own formatting). A
/// placeholder without a value is left out rather than read past the list.
std::string formatText(std::string_view pattern, std::initializer_list<std::string_view> values);

}  // namespace pf
