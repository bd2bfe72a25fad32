#pragma once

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
    bool write(const StoreBatch& batch) override {
        for (const auto& [key, value] : batch) values[key] = value;
        ++writes;
        return true;
    }

    StoreBatch values;
    /// Number of write() calls (batches) so far.
    int writes = 0;
};

}  // namespace pf
