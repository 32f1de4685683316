/*
 * Mounts a small tmpfs over a temporary folder and can use up its space.
 */
#include "SmallTmpfs.h"

#include <QFile>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

SmallTmpfs::SmallTmpfs(int kib) {
    const QByteArray options = "size=" + QByteArray::number(kib) + "k,mode=0755";
    mounted_ = dir_.isValid() && ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(),
                                         "tmpfs", 0, options.constData()) == 0;
}

SmallTmpfs::~SmallTmpfs() {
    // Detaching works even while a file there is open, and comes before `dir_` removes the folder
    // itself.
    if (mounted_)
        ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}

void SmallTmpfs::fill() {
    const int fd = ::open(QFile::encodeName(filePath(QStringLiteral("filler"))).constData(),
                          O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    static const char kBlock[512] = {};
    // Blocks go quickly until a write fails; single bytes then take any remainder.
    while (::write(fd, kBlock, sizeof kBlock) > 0) {
    }
    // Down to the byte: what a page left over takes.
    while (::write(fd, kBlock, 1) > 0) {
    }
    ::close(fd);
}
