/*
 * Passes each call to the system unchanged, leaving errno as it was set; short writes and EINTR
 * are the caller's to handle.
 */
#include "platform/files/FileCalls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace pf {

namespace {

class SystemFileCalls : public FileCalls {
public:
    // Without the leading :: the name would find this member first.
    int open(const char* path, int flags, mode_t mode) override { return ::open(path, flags, mode); }
    ssize_t write(int fd, const void* data, size_t n) override { return ::write(fd, data, n); }
    int fsync(int fd) override { return ::fsync(fd); }
    int close(int fd) override { return ::close(fd); }
    int rename(const char* from, const char* to) override { return std::rename(from, to); }
    int unlink(const char* path) override { return ::unlink(path); }
    int fchmod(int fd, mode_t mode) override { return ::fchmod(fd, mode); }
};

}  // namespace

FileCalls& FileCalls::system() {
    // Created on first use; it holds no state to share.
    static SystemFileCalls calls;
    return calls;
}

}  // namespace pf
