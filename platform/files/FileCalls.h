#pragma once

#include <sys/types.h>

namespace pf {

/// The system calls by which the game changes its files. Everything that writes goes
/// through one of these, so a test can watch the order of the calls of a save, fail any
/// of them, or make one slow; the game itself uses system().
class FileCalls {
public:
    virtual ~FileCalls() = default;

    virtual int open(const char* path, int flags, mode_t mode) = 0;
    virtual ssize_t write(int fd, const void* data, size_t n) = 0;
    virtual int fsync(int fd) = 0;
    virtual int close(int fd) = 0;
    virtual int rename(const char* from, const char* to) = 0;
    virtual int unlink(const char* path) = 0;
    virtual int fchmod(int fd, mode_t mode) = 0;

    /// The calls themselves.
    static FileCalls& system();
};

/// Passes every call on to another set of calls; a test's calls override the ones they
/// watch or change.
class ForwardingFileCalls : public FileCalls {
public:
    explicit ForwardingFileCalls(FileCalls& next = FileCalls::system()) : next_(next) {}

    int open(const char* path, int flags, mode_t mode) override { return next_.open(path, flags, mode); }
    ssize_t write(int fd, const void* data, size_t n) override { return next_.write(fd, data, n); }
    int fsync(int fd) override { return next_.fsync(fd); }
    int close(int fd) override { return next_.close(fd); }
    int rename(const char* from, const char* to) override { return next_.rename(from, to); }
    int unlink(const char* path) override { return next_.unlink(path); }
    int fchmod(int fd, mode_t mode) override { return next_.fchmod(fd, mode); }

private:
    FileCalls& next_;
};

}  // namespace pf
