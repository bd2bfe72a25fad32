#pragma once

#include <optional>
#include <string>

namespace records {

/// The rules a player's chosen name keeps on the boards.
class DisplayName {
public:
    static constexpr std::size_t kMinLength = 3;
    static constexpr std::size_t kMaxLength = 16;

    /// The name as it is kept (spaces at either end dropped), or nullopt with `why` set to
    /// the reason a player is shown: too short or long, a character outside letters,
    /// digits, space, '-', '_' and '.', two spaces together, or a word not allowed (also
    /// when spelt with digits for letters or with separators between its letters).
    static std::optional<std::string> check(const std::string& name, std::string& why);
};

}  // namespace records
