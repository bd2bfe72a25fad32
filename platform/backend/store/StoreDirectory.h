#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace pf {

/// The file operations of the store's directory, done so that nothing outside can steer
/// them: replacements go through a temporary file of a fresh name, opened exclusively and
/// never through a symbolic link, then one rename; only a file that truly does not exist
/// reads as missing.
class StoreDirectory {
public:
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
        /// Why it could not be read, for a message.
        std::string error;
    };

    enum class Lock { Held, Busy, Failed };

    /// Every step of a replacement, in order; a hook may stop the process at any of them
    /// (the crash-safety test kills it there).
    static constexpr const char* kSteps[] = {"temp opened", "temp half written", "temp written",
                                             "temp synced", "renamed",           "directory synced"};

    explicit StoreDirectory(std::filesystem::path dir);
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
    /// Renames name to name.damaged-<UTC time>; the new name, or empty when it could not.
    std::string moveAside(const std::string& name);
    /// Deletes the temporary files of replacements that never finished (a link is deleted,
    /// never followed). Only while the lock is held, when no one else can be writing.
    void removeStaleTemps(const std::string& name);

    /// The prefix of name's temporary files; a random suffix follows.
    static std::string tempPrefix(const std::string& name) { return name + ".tmp-"; }

    /// Called at each of kSteps; tests only.
    std::function<void(const char* step)> onStep;

private:
    void step(int i) const;

    std::filesystem::path dir_;
    int lockFd_ = -1;
};

}  // namespace pf
