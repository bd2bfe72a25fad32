#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pf {

/// Values written together: every key of a batch reaches the disk in one step or none
/// does, so a crash never leaves half of one save beside half of the one before.
using StoreBatch = std::map<std::string, std::vector<std::uint8_t>>;

/// A small key-value store of byte arrays, private to the application and kept across
/// runs. A key that was never written reads as absent.
class Store {
public:
    virtual ~Store() = default;

    virtual std::optional<std::vector<std::uint8_t>> get(const std::string& key) = 0;
    /// Replaces the values of the batch's keys, all at once; keys not in the batch keep
    /// theirs. False when the batch could not be kept (its values are still returned by
    /// get() for the rest of the run).
    virtual bool write(const StoreBatch& batch) = 0;

    /// False when this run keeps its values in memory only: another copy of the game
    /// saves, or the saved progress could not be read. Such a run writes no file at all.
    virtual bool saving() const { return true; }

    /// A batch of one.
    bool set(const std::string& key, const std::vector<std::uint8_t>& value) { return write({{key, value}}); }
};

}  // namespace pf
