/*
 * Finds the program's data folder, makes it where needed and changes the working directory to it,
 * so that relative paths then land there. On failure the working directory stays as it was and a
 * diagnostic names the reason.
 */
#include "UserFolder.h"

#include "Diagnostics.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

QString UserFolder() {
    // Unset, empty or relative values fall back to the home folder.
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (!QDir::isAbsolutePath(data))
        data = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(data + QStringLiteral("/soundlab"));
}

OptionRow UserFolderRow() {
    return {.name = "--user-folder",
            .help = "Works in the user's own folder $XDG_DATA_HOME/soundlab "
                    "(~/.local/share/soundlab), made if missing, instead of the current folder: "
                    "Vzor.wav is written there. The menu entry starts the program so."};
}

bool EnterUserFolder() {
    const QString folder = UserFolder();
    const QByteArray path = QFile::encodeName(folder);
    // Each missing folder on the way is made as the desktop makes its own.
    for (qsizetype slash = path.indexOf('/', 1); slash != -1; slash = path.indexOf('/', slash + 1))
        ::mkdir(path.left(slash).constData(), 0700);
    // EEXIST also covers a plain file of that name; chdir then fails and supplies the error.
    if ((::mkdir(path.constData(), 0700) == 0 || errno == EEXIST) && ::chdir(path.constData()) == 0)
        return true;
    // Saved first, as building the message may overwrite errno.
    const int error = errno;
    Diagnose(QStringLiteral("cannot work in %1 (%2); working in %3")
                 .arg(folder, QString::fromLocal8Bit(std::strerror(error)), QDir::currentPath()));
    return false;
}
