#pragma once

#include "FileCalls.h"

#include <optional>
#include <string>
#include <vector>

// The system's file calls, one of which fails: the call numbered `failAt`
// (from 0, in the order made) returns -1 with `error`. Writes may also be
// cut short to `maxWrite` bytes each. Every call is logged by name.
class FaultyFileCalls final : public FileCalls {
public:
    std::optional<std::size_t> failAt;
    int error = EIO;
    std::size_t maxWrite = 0; // 0: as asked
    std::vector<std::string> log;

    int lstat(const char* path, struct stat* st) override;
    int open(const char* path, int flags, mode_t mode) override;
    int fchmod(int fd, mode_t mode) override;
    ssize_t write(int fd, const void* data, std::size_t size) override;
    int fsync(int fd) override;
    int close(int fd) override;
    int rename(const char* from, const char* to) override;
    int unlink(const char* path) override;

private:
    // Logs the call; true when it is the one to fail (errno set).
    bool fails(const char* name);
};
