#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace tractor {

/// The saved form of every whole number the game keeps: four bytes, a 32-bit signed
/// integer with its most significant byte first.
inline std::vector<std::uint8_t> encodeStoredInt(std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    return {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}

/// Only a value of exactly four bytes counts: the game never writes anything else, so any
/// other length is not a value of ours.
inline std::optional<std::int32_t> decodeStoredInt(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() != 4) return std::nullopt;
    const std::uint32_t v = (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
                            (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
    return static_cast<std::int32_t>(v);
}

}  // namespace tractor
