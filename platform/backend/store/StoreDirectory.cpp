/*
 * Reads, replaces and sets aside the files of one directory, handing failures back as results
 * rather than stopping. create() comes first, since the other calls work inside the directory.
 * lock() must have succeeded before removeStaleTemps() does anything; read(), replace() and
 * moveAside() do not check the lock, so holding it is the caller's part. replace() and
 * removeStaleTemps() share tempPrefix(), which lets leftovers of an interrupted replacement be
 * found by name.
 */
#include "platform/backend/store/StoreDirectory.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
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
/// Fresh temporary names tried before a replacement gives up.
constexpr int kTempAttempts = 16;

std::string errorText(int err) { return std::strerror(err); }

// write() may take fewer bytes than offered, so the loop goes on from there: of 10 bytes with 4
// taken, the next call offers 6. On failure errno is left for the caller.
bool writeAll(int fd, const unsigned char* data, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, data, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

std::string randomSuffix() {
    unsigned char raw[6] = {};
    // getentropy, not getrandom: the browser build's C library has only the former.
    if (::getentropy(raw, sizeof raw) != 0) {
        // Without the kernel's randomness the name is still unique among our own tries
        // (O_EXCL refuses anything already there).
        const auto t =
            static_cast<unsigned long>(std::time(nullptr)) ^ static_cast<unsigned long>(::getpid());
        std::memcpy(raw, &t, std::min(sizeof raw, sizeof t));
    }
    static const char hex[] = "0123456789abcdef";
    std::string s;
    for (unsigned char b : raw) {
        s += hex[b >> 4];
        s += hex[b & 15];
    }
    return s;
}

// Any error but ENOENT counts as taken, so a doubtful name is not used. lstat sees the name
// itself: a link pointing nowhere is taken too.
bool nameTaken(const std::filesystem::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 || errno != ENOENT;
}

}  // namespace

StoreDirectory::StoreDirectory(std::filesystem::path dir) : dir_(std::move(dir)) {}

StoreDirectory::~StoreDirectory() {
    if (lockFd_ >= 0) ::close(lockFd_);
}

void StoreDirectory::step(int i) const {
    if (onStep) onStep(kSteps[i]);
}

// An existing directory keeps its permissions. Failing to make the parents shows up as mkdir's
// error, and EEXIST there is success, since another process may have made the directory just after
// stat.
bool StoreDirectory::create(std::string& error) {
    struct stat st {};
    if (::stat(dir_.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        error = "not a directory";
        return false;
    }
    std::error_code ec;
    if (dir_.has_parent_path()) std::filesystem::create_directories(dir_.parent_path(), ec);
    // Owner-only from the first instant: the saved progress and its key are private.
    if (::mkdir(dir_.c_str(), 0700) != 0 && errno != EEXIST) {
        error = errorText(errno);
        return false;
    }
    return true;
}

// flock ties the lock to one opening of the file, so a second opening here would find our own lock
// and answer Busy; hence the early Held.
StoreDirectory::Lock StoreDirectory::lock(std::string& error) {
    if (lockFd_ >= 0) return Lock::Held;
    const std::filesystem::path p = dir_ / kLockFile;
    const int fd = ::open(p.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = errorText(errno);
        return Lock::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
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
    Read r;
    const std::filesystem::path p = dir_ / name;
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) {
        // The one return that leaves the default status, Missing. A link pointing nowhere does not
        // get here: lstat finds the link, then open fails as Unreadable.
        if (errno == ENOENT) return r;
        r.status = Read::Status::Unreadable;
        r.error = errorText(errno);
        return r;
    }
    r.status = Read::Status::Unreadable;
    // Non-blocking, so a pipe planted at the name cannot stall the game.
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        r.error = errorText(errno);
        return r;
    }
    // Asks the opened file, not the name, which may lead elsewhere since lstat. For a link, st now
    // describes the file it leads to.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        r.error = S_ISDIR(st.st_mode) ? "it is a directory" : "not a regular file";
        ::close(fd);
        return r;
    }
    r.mode = st.st_mode & 07777;
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        ::close(fd);
        r.status = Read::Status::TooLarge;
        return r;
    }
    unsigned char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            r.error = errorText(errno);
            r.bytes.clear();
            ::close(fd);
            return r;
        }
        if (n == 0) break;
        r.bytes.insert(r.bytes.end(), buf, buf + n);
        // The file may grow after its size was checked, so the limit is checked again for each
        // block. Exactly maxBytes is still accepted.
        if (r.bytes.size() > maxBytes) {
            ::close(fd);
            r.bytes.clear();
            r.status = Read::Status::TooLarge;
            return r;
        }
    }
    ::close(fd);
    r.status = Read::Status::Ok;
    return r;
}

bool StoreDirectory::replace(const std::string& name, const Bytes& bytes, std::string& error) {
    const std::filesystem::path target = dir_ / name;
    std::filesystem::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < kTempAttempts && fd < 0; ++attempt) {
        temp = dir_ / (tempPrefix(name) + randomSuffix());
        // A fresh name, created here and now: nothing planted at it is ever written through.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        // Only a taken name is worth another suffix; errno still holds the reason after the loop.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = errorText(errno);
        return false;
    }
    step(0);
    // Two writes, so a hook at step 1 finds the file cut short: 5 bytes go as 2, then 3. Empty
    // input still makes an empty file.
    const std::size_t half = bytes.size() / 2;
    bool ok = writeAll(fd, bytes.data(), half);
    if (ok) step(1);
    ok = ok && writeAll(fd, bytes.data() + half, bytes.size() - half);
    if (ok) step(2);
    // The content must reach the disk before the rename, or a power cut could leave name pointing
    // at data never stored.
    ok = ok && ::fsync(fd) == 0;
    // Taken before close() can change it, and used only when ok is false.
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok) {
        step(3);
        if (std::rename(temp.c_str(), target.c_str()) != 0) {
            ok = false;
            err = errno;
        }
    }
    if (!ok) {
        ::unlink(temp.c_str());
        error = errorText(err);
        return false;
    }
    step(4);
    // The rename itself reaches the disk only with the directory.
    const int dirFd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    step(5);
    return true;
}

std::string StoreDirectory::moveAside(const std::string& name) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string base = name + ".damaged-" + stamp;
    std::string aside = base;
    // rename() would silently write over an existing file. A second damaged file within the same
    // second gets "-2", a third "-3".
    for (int n = 2; nameTaken(dir_ / aside); ++n) aside = base + "-" + std::to_string(n);
    if (std::rename((dir_ / name).c_str(), (dir_ / aside).c_str()) != 0) return {};
    return aside;
}

void StoreDirectory::removeStaleTemps(const std::string& name) {
    if (lockFd_ < 0) return;
    const std::string prefix = tempPrefix(name);
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(dir_, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string file = it->path().filename().string();
        // The prefix must stand at the start: for "save", "save.tmp-0a" goes but "old-save.tmp-0a"
        // stays.
        if (file.rfind(prefix, 0) == 0) ::unlink(it->path().c_str());
    }
}

}  // namespace pf
