#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/FileCalls.h"

namespace pf {

/// Reading and replacing the game's own files (the saved progress, the window it left, the
/// player's keys and gamepad mappings) so that nothing planted in their folders can steer,
/// stall or flood the game.
namespace folder {

using Bytes = std::vector<unsigned char>;

struct Read {
    enum class Status {
        Ok,
        /// Nothing at that name.
        Missing,
        /// Something is there but could not be read (permissions, I/O error, not a
        /// regular file): it is left exactly as it is.
        Unreadable,
        /// A regular file larger than the caller accepts.
        TooLarge,
    };
    Status status = Status::Missing;
    Bytes bytes;
    /// Permission bits of the file read.
    unsigned mode = 0;
    /// Why it could not be read, for a message ("not a regular file", "larger than 4096
    /// bytes", the system's words).
    std::string error;

    bool ok() const { return status == Status::Ok; }
    std::string text() const { return std::string(bytes.begin(), bytes.end()); }
};

enum class Links { follow, refuse };

/// Reads a regular file of at most maxBytes. It is opened without blocking, so a pipe or a
/// device at the name cannot stall the game, and anything but a regular file is refused
/// before a byte is read; a file that grows past maxBytes while read is refused too.
Read read(const std::filesystem::path& file, std::size_t maxBytes, Links links = Links::follow);

/// Replaces dir/name with the bytes (mode 0600) so that, whenever the process stops, the
/// name holds either its old content or all of the new one: a temporary file of a fresh
/// name, opened exclusively and never through a link, written and flushed to the disk, then
/// renamed over the name (a link there is replaced, not followed), then the folder flushed
/// so that the rename itself is kept. False, with the old file as it was and error saying
/// why, when any step fails.
bool replace(const std::filesystem::path& dir, const std::string& name, const Bytes& bytes,
             std::string& error, FileCalls& calls = FileCalls::system());

/// The prefix of name's temporary files; a random suffix follows.
inline std::string tempPrefix(const std::string& name) { return name + ".tmp-"; }

}  // namespace folder
}  // namespace pf
