#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pf {

/// A small key-value store of byte arrays, private to the application and kept across
/// runs. A key that was never written reads as absent; so does anything the store could
/// not read back intact.
class Store {
public:
    virtual ~Store() = default;

    virtual std::optional<std::vector<std::uint8_t>> get(const std::string& key) = 0;
    /// Replaces what was stored under the key. False when the value could not be kept
    /// (it is still returned by get() for the rest of the run).
    virtual bool set(const std::string& key, const std::vector<std::uint8_t>& value) = 0;
};

}  // namespace pf
