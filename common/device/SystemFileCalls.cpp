/*
 * Passes file operations straight to the system, so results and errno reach the caller as they
 * are: a short write or an interrupted call is not retried here.
 */
#include "FileCalls.h"

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace {

class PosixFileCalls final : public FileCalls {
public:
    int lstat(const char* path, struct stat* st) override { return ::lstat(path, st); }
    int open(const char* path, int flags, mode_t mode) override {
        return ::open(path, flags, mode);
    }
    int fchmod(int fd, mode_t mode) override { return ::fchmod(fd, mode); }
    ssize_t write(int fd, const void* data, std::size_t size) override {
        return ::write(fd, data, size);
    }
    int fsync(int fd) override { return ::fsync(fd); }
    int close(int fd) override { return ::close(fd); }
    int rename(const char* from, const char* to) override { return std::rename(from, to); }
    int unlink(const char* path) override { return ::unlink(path); }
};

} // namespace

FileCalls& SystemFileCalls() {
    // Made on the first call and shared afterwards; it has no fields, so callers share no state
    // through it.
    static PosixFileCalls calls;
    return calls;
}
