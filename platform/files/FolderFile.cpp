#include "platform/files/FolderFile.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace pf::folder {

namespace {

/// Fresh temporary names tried before a replacement gives up.
constexpr int kTempAttempts = 16;

std::string errorText(int err) { return std::strerror(err); }

bool writeAll(FileCalls& calls, int fd, const unsigned char* data, std::size_t n) {
    while (n > 0) {
        const ssize_t w = calls.write(fd, data, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (w == 0) {
            errno = EIO;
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

}  // namespace

Read read(const std::filesystem::path& file, std::size_t maxBytes, Links links) {
    Read r;
    struct stat st {};
    const bool follow = links == Links::follow;
    if ((follow ? ::stat(file.c_str(), &st) : ::lstat(file.c_str(), &st)) != 0) {
        if (errno == ENOENT) return r;
        r.status = Read::Status::Unreadable;
        r.error = errorText(errno);
        return r;
    }
    r.status = Read::Status::Unreadable;
    // Only a regular file is opened at all: opening some devices does things.
    if (!S_ISREG(st.st_mode)) {
        r.error = S_ISDIR(st.st_mode) ? "it is a directory" : "not a regular file";
        return r;
    }
    // Non-blocking, so that a pipe put there after the look above cannot stall the game.
    const int fd =
        ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (follow ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        r.error = errorText(errno);
        return r;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        r.error = "not a regular file";
        ::close(fd);
        return r;
    }
    r.mode = st.st_mode & 07777;
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        ::close(fd);
        r.status = Read::Status::TooLarge;
        r.error = tooLarge;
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
        if (r.bytes.size() > maxBytes) {
            ::close(fd);
            r.bytes.clear();
            r.status = Read::Status::TooLarge;
            r.error = tooLarge;
            return r;
        }
    }
    ::close(fd);
    r.status = Read::Status::Ok;
    return r;
}

bool replace(const std::filesystem::path& dir, const std::string& name, const Bytes& bytes,
             std::string& error, FileCalls& calls) {
    const std::filesystem::path target = dir / name;
    std::filesystem::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < kTempAttempts && fd < 0; ++attempt) {
        temp = dir / (tempPrefix(name) + randomSuffix());
        // A fresh name, created here and now: nothing planted at it is ever written through.
        fd = calls.open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = errorText(errno);
        return false;
    }
    bool ok = writeAll(calls, fd, bytes.data(), bytes.size());
    ok = ok && calls.fsync(fd) == 0;
    int err = errno;
    if (calls.close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && calls.rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        calls.unlink(temp.c_str());
        error = errorText(err);
        return false;
    }
    // The rename itself reaches the disk only with the folder; until then a power cut may
    // bring back the old file, so a folder that cannot be flushed is a failed save.
    const int dirFd = calls.open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (dirFd < 0) {
        error = "cannot open the folder to flush it (" + errorText(errno) + ")";
        return false;
    }
    ok = calls.fsync(dirFd) == 0;
    err = errno;
    calls.close(dirFd);
    if (!ok) {
        error = "cannot flush the folder (" + errorText(err) + ")";
        return false;
    }
    return true;
}

}  // namespace pf::folder
