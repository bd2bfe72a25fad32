#pragma once

#include <map>

#include "platform/backend/Store.h"

namespace pf {

/// A store that lives as long as the object: headless runs and tests never touch the
/// player's files.
class MemoryStore : public Store {
public:
    std::optional<std::vector<std::uint8_t>> get(const std::string& key) override {
        auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    bool set(const std::string& key, const std::vector<std::uint8_t>& value) override {
        values[key] = value;
        ++writes;
        return true;
    }

    std::map<std::string, std::vector<std::uint8_t>> values;
    /// Number of set() calls so far.
    int writes = 0;
};

}  // namespace pf
