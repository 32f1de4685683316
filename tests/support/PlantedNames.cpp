/*
 * Creates one file system object of a chosen kind under a given name, then tells what bears that
 * name, what it holds and what else is in the folder. Types are read with lstat(), so a link is
 * reported as a link and not as what it leads to.
 */
#include "PlantedNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace planted {

namespace {

bool Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

bool Plant(Kind kind, const QString& path, const QString& target, const QByteArray& targetBytes) {
    const QByteArray name = QFile::encodeName(path);
    // A link's target as written in the link; the file it names, beside it.
    const QString file = QFileInfo(path).dir().filePath(target);
    switch (kind) {
    case Kind::Nothing:
        return true;
    case Kind::File:
        return Write(path, "old contents");
    case Kind::Link:
        return Write(file, targetBytes) &&
               ::symlink(QFile::encodeName(target).constData(), name.constData()) == 0;
    case Kind::DanglingLink:
        return ::symlink(QFile::encodeName(target).constData(), name.constData()) == 0;
    // link() takes a relative path from the working directory, not from the new name's folder, so
    // it gets the joined path, while symlink() above stores the target just as given.
    case Kind::HardLink:
        return Write(file, targetBytes) &&
               ::link(QFile::encodeName(file).constData(), name.constData()) == 0;
    case Kind::Folder:
        return QDir().mkdir(path);
    case Kind::Fifo:
        return ::mkfifo(name.constData(), 0600) == 0;
    case Kind::Device:
        // The same as /dev/null.
        return ::mknod(name.constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    case Kind::Socket: {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Leaves room for the terminating zero: with a sun_path of 108 bytes, as on Linux, a name
        // of 107 still fits.
        if (name.size() >= static_cast<qsizetype>(sizeof address.sun_path))
            return false;
        std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound =
            fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        // Closing the descriptor does not remove the name bind() made, so the socket stays in the
        // folder.
        if (fd >= 0)
            ::close(fd);
        return bound;
    }
    }
    return false;
}

QString TypeAt(const QString& path) {
    struct stat st {};
    // Any failure of lstat() counts as nothing there, not just a missing name.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("nothing");
    if (S_ISREG(st.st_mode))
        return QStringLiteral("file");
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("link");
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("folder");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("fifo");
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return QStringLiteral("device");
    // The one type left after the checks above.
    return QStringLiteral("socket");
}

QByteArray Read(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads the same as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList Entries(const QString& folder) {
    // QDir::System brings in pipes, sockets, device files and dangling links, which would
    // otherwise be left out.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

} // namespace planted
