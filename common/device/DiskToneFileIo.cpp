#include "DiskToneFileIo.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string FreshName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
    return path.substr(0, name) + '.' + path.substr(name) + ".new";
}

} // namespace

DiskToneFileIo::~DiskToneFileIo() {
    discard();
}

void DiskToneFileIo::discard() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    writing_ = false;
    if (!fresh_.empty())
        ::unlink(fresh_.c_str());
    fresh_.clear();
}

bool DiskToneFileIo::openCreate(const char* path) {
    discard();
    path_ = path;
    const std::string fresh = FreshName(path_);
    // Left over from a run that was killed, or planted: only the name goes.
    ::unlink(fresh.c_str());
    // Exclusive creation follows no link; the mode is what umask leaves.
    fd_ = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0)
        return false;
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    fresh_ = fresh;
    device_ = st.st_dev;
    inode_ = st.st_ino;
    return true;
}

bool DiskToneFileIo::openWrite(const char* path) {
    if (fd_ >= 0 || fresh_.empty() || path_ != path)
        return false;
    fd_ = ::open(fresh_.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0)
        return false;
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || st.st_dev != device_ || st.st_ino != inode_) {
        // Not the file made a moment ago: leave whatever it is alone.
        ::close(fd_);
        fd_ = -1;
        fresh_.clear();
        return false;
    }
    writing_ = true;
    return true;
}

bool DiskToneFileIo::write(const void* data, std::size_t size) {
    if (!writing_)
        return false;
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd_, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool DiskToneFileIo::close() {
    if (fd_ < 0)
        return false;
    ::close(fd_);
    fd_ = -1;
    if (!writing_)
        return true; // made, and waiting to be written
    writing_ = false;
    // rename() replaces the name itself, never what a link points to.
    const bool placed = std::rename(fresh_.c_str(), path_.c_str()) == 0;
    if (!placed)
        ::unlink(fresh_.c_str());
    fresh_.clear();
    return placed;
}
