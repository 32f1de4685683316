#pragma once

#include <cstddef>

#include <sys/stat.h>
#include <sys/types.h>

// The system calls that writing a file takes, as POSIX has them: -1 (or a
// negative count) and errno on failure. Tests put a fake in their place
// that fails where they choose.
class FileCalls {
public:
    virtual ~FileCalls() = default;
    virtual int lstat(const char* path, struct stat* st) = 0;
    virtual int open(const char* path, int flags, mode_t mode) = 0;
    virtual int fchmod(int fd, mode_t mode) = 0;
    virtual ssize_t write(int fd, const void* data, std::size_t size) = 0;
    virtual int fsync(int fd) = 0;
    virtual int close(int fd) = 0;
    virtual int rename(const char* from, const char* to) = 0;
    virtual int unlink(const char* path) = 0;
};

// The system's own calls.
FileCalls& SystemFileCalls();
