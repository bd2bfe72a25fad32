/*
 * Manages one folder through POSIX calls: creating it, locking it, and reading, replacing or
 * renaming files in it by name. Reads and replacements are passed on to the folder functions;
 * locking, permission changes and renames are done here. The lock's open descriptor is the state
 * the methods share: clearing leftover temporary files does nothing without it, so lock() has to
 * succeed first.
 */
#include "platform/backend/store/StoreDirectory.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace pf {

namespace {

constexpr const char* kLockFile = "store.lock";
std::string errorText(int err) { return std::strerror(err); }

bool nameTaken(const std::filesystem::path& p) {
    struct stat st {};
    // lstat also finds a link whose target is gone, which stat would report as missing.
    return ::lstat(p.c_str(), &st) == 0 || errno != ENOENT;
}

}  // namespace

StoreDirectory::StoreDirectory(std::filesystem::path dir, FileCalls& calls)
    : dir_(std::move(dir)), calls_(calls) {}

StoreDirectory::~StoreDirectory() {
    // Closing the descriptor releases the lock; the lock file itself stays in the folder.
    if (lockFd_ >= 0) ::close(lockFd_);
}

bool StoreDirectory::create(std::string& error) {
    struct stat st {};
    if (::stat(dir_.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        error = "not a directory";
        return false;
    }
    std::error_code ec;
    // An error here is not reported by itself: if the parent is still missing, mkdir below fails
    // and gives the reason.
    if (dir_.has_parent_path()) std::filesystem::create_directories(dir_.parent_path(), ec);
    // Owner-only from the first instant: the saved progress and its key are private.
    if (::mkdir(dir_.c_str(), 0700) != 0 && errno != EEXIST) {
        error = errorText(errno);
        return false;
    }
    return true;
}

StoreDirectory::Lock StoreDirectory::lock(std::string& error) {
    // flock belongs to each open of the file, so opening it again here would find our own lock and
    // answer Busy.
    if (lockFd_ >= 0) return Lock::Held;
    const std::filesystem::path p = dir_ / kLockFile;
    const int fd = ::open(p.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = errorText(errno);
        return Lock::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close() may overwrite errno.
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return Lock::Busy;
        error = errorText(err);
        return Lock::Failed;
    }
    lockFd_ = fd;
    return Lock::Held;
}

StoreDirectory::Read StoreDirectory::read(const std::string& name, std::size_t maxBytes) const {
    // Never through a link: the store itself only ever puts regular files here.
    return folder::read(dir_ / name, maxBytes, folder::Links::refuse);
}

bool StoreDirectory::replace(const std::string& name, const Bytes& bytes, std::string& error) {
    return folder::replace(dir_, name, bytes, error, calls_);
}

bool StoreDirectory::makePrivate(const std::string& name, std::string& error) {
    const std::filesystem::path p = dir_ / name;
    // The mode is changed and checked through one descriptor, so both concern the same file.
    // O_NONBLOCK keeps the open from hanging on a named pipe.
    const int fd = calls_.open(p.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
    if (fd < 0) {
        error = errorText(errno);
        return false;
    }
    struct stat st {};
    bool ok = calls_.fchmod(fd, 0600) == 0;
    if (!ok) error = errorText(errno);
    // Some file systems accept the change and keep showing every file as readable by all.
    if (ok && (::fstat(fd, &st) != 0 || (st.st_mode & 077) != 0)) {
        ok = false;
        error = "the file system keeps no permissions";
    }
    calls_.close(fd);
    return ok;
}

std::string StoreDirectory::moveAside(const std::string& name) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string base = name + ".damaged-" + stamp;
    std::string aside = base;
    // rename() silently replaces an existing file, so a free name is found first: a second file
    // moved aside within the same second gets "-2" after the stamp.
    for (int n = 2; nameTaken(dir_ / aside); ++n) aside = base + "-" + std::to_string(n);
    if (calls_.rename((dir_ / name).c_str(), (dir_ / aside).c_str()) != 0) return {};
    return aside;
}

void StoreDirectory::removeStaleTemps(const std::string& name) {
    if (lockFd_ < 0) return;
    const std::string prefix = tempPrefix(name);
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(dir_, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string file = it->path().filename().string();
        // rfind from position 0 can match only at the start, so this tests for the prefix.
        if (file.rfind(prefix, 0) == 0) calls_.unlink(it->path().c_str());
    }
}

}  // namespace pf
