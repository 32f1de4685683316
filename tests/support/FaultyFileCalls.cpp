/*
 * Sends each file call through one gate that logs it and decides whether it fails. A failing call
 * returns -1 without reaching the system, except close, which still releases the descriptor; the
 * others are passed on.
 */
#include "FaultyFileCalls.h"

#include <cerrno>

bool FaultyFileCalls::fails(const char* name) {
    // Compared before the name is logged, so the log's size is the number of earlier calls: 0
    // fails the first.
    const bool fail = failAt && *failAt == log.size();
    log.emplace_back(name);
    if (fail)
        errno = error;
    return fail;
}

int FaultyFileCalls::lstat(const char* path, struct stat* st) {
    return fails("lstat") ? -1 : SystemFileCalls().lstat(path, st);
}

int FaultyFileCalls::open(const char* path, int flags, mode_t mode) {
    return fails("open") ? -1 : SystemFileCalls().open(path, flags, mode);
}

int FaultyFileCalls::fchmod(int fd, mode_t mode) {
    return fails("fchmod") ? -1 : SystemFileCalls().fchmod(fd, mode);
}

ssize_t FaultyFileCalls::write(int fd, const void* data, std::size_t size) {
    if (fails("write"))
        return -1;
    // With maxWrite 4, a request for 10 bytes passes on 4, and the caller must write the rest.
    return SystemFileCalls().write(fd, data, maxWrite > 0 && size > maxWrite ? maxWrite : size);
}

int FaultyFileCalls::fsync(int fd) {
    return fails("fsync") ? -1 : SystemFileCalls().fsync(fd);
}

// A failed close has let the descriptor go, as Linux's does.
int FaultyFileCalls::close(int fd) {
    const bool fail = fails("close");
    const int closed = SystemFileCalls().close(fd);
    // Set again, because the real close may have changed errno.
    if (fail)
        errno = error;
    return fail ? -1 : closed;
}

int FaultyFileCalls::rename(const char* from, const char* to) {
    return fails("rename") ? -1 : SystemFileCalls().rename(from, to);
}

int FaultyFileCalls::unlink(const char* path) {
    return fails("unlink") ? -1 : SystemFileCalls().unlink(path);
}
