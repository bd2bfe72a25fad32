#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/files/FileCalls.h"
#include "platform/files/FolderFile.h"

namespace pf {

/// The store's folder: its lock, and its files read and replaced through the game's safe
/// file operations (platform/files/FolderFile.h), never through a link; only a file that
/// truly does not exist reads as missing.
class StoreDirectory {
public:
    using Bytes = folder::Bytes;
    using Read = folder::Read;

    enum class Lock { Held, Busy, Failed };

    /// calls: the system calls its writes go through (tests replace them); must outlive it.
    explicit StoreDirectory(std::filesystem::path dir, FileCalls& calls = FileCalls::system());
    ~StoreDirectory();
    StoreDirectory(const StoreDirectory&) = delete;
    StoreDirectory& operator=(const StoreDirectory&) = delete;

    const std::filesystem::path& path() const { return dir_; }

    /// Makes the directory, owner-only, when it is missing (its parents as usual).
    bool create(std::string& error);
    /// An exclusive lock on a lock file inside, held until destruction: Busy while another
    /// process (or another StoreDirectory) holds it.
    Lock lock(std::string& error);
    bool locked() const { return lockFd_ >= 0; }

    Read read(const std::string& name, std::size_t maxBytes) const;
    /// Replaces name with the bytes (mode 0600) so that, whenever the process stops, name
    /// holds either its old content or all of the new one. False, with the old file as it
    /// was, when any step fails.
    bool replace(const std::string& name, const Bytes& bytes, std::string& error);
    /// Makes name readable and writable by its owner alone; false with error when the file
    /// system will not (those that keep no permissions).
    bool makePrivate(const std::string& name, std::string& error);
    /// Renames name to name.damaged-<UTC time>; the new name, or empty when it could not.
    std::string moveAside(const std::string& name);
    /// Deletes the temporary files of replacements that never finished (a link is deleted,
    /// never followed). Only while the lock is held, when no one else can be writing.
    void removeStaleTemps(const std::string& name);

    /// The prefix of name's temporary files; a random suffix follows.
    static std::string tempPrefix(const std::string& name) { return folder::tempPrefix(name); }

private:
    std::filesystem::path dir_;
    FileCalls& calls_;
    int lockFd_ = -1;
};

}  // namespace pf
