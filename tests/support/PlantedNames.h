#pragma once

#include <QString>

// What may already bear the name a program writes, planted the way a user
// or an intruder leaves it, and what is there afterwards.
namespace planted {

enum class Kind { Nothing, File, Link, DanglingLink, HardLink, Folder, Fifo, Device, Socket };

// Plants `kind` at `path`. A link leads to `target`, as written in the link
// (a relative one from the link's folder), made with `targetBytes` unless
// dangling; a hard link is a second name of it. False when it
// cannot be made here (a device node needs root).
bool Plant(Kind kind, const QString& path, const QString& target = {},
           const QByteArray& targetBytes = "precious");

// "file", "link", "folder", "fifo", "device", "socket", "nothing" by lstat.
QString TypeAt(const QString& path);

QByteArray Read(const QString& path);

// The names in a folder, dot files too.
QStringList Entries(const QString& folder);

} // namespace planted
