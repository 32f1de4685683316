/*
 * Builds a table of obstacles to put where the mixer ledger belongs, each a function that plants
 * it and the words expected about it. A test picks an entry, plants it into an empty runtime
 * folder, and compares what a program prints with the line built from that entry. A snapshot of
 * the places involved, taken before and after, shows whether the program touched anything there.
 */
#include "PlantedLedgers.h"

#include "PlantedNames.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace planted {

namespace {

bool Folder(const QString& path, mode_t mode) {
    // mkdir() is subject to the umask, so the mode is set afterwards: with umask 022 a folder
    // meant to be 0777 would otherwise come out as 0755.
    return QDir().mkdir(path) && ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

bool File(const QString& path, mode_t mode) {
    // The same goes for a new file, where 0666 would lose its write bits for others.
    return Plant(Kind::File, path) && ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// Only root can give a file away.
bool GiveAway(const QString& path) {
    // lchown() acts on a link itself, not on what it leads to. Without root this is false, though
    // the folder or file made before it stays in place.
    return ::geteuid() == 0 && ::lchown(QFile::encodeName(path).constData(), 65534, 65534) == 0;
}

QString Ledger(const QString& dir) {
    return dir + QStringLiteral("/soundlab/mixer-levels");
}

} // namespace

const std::vector<LedgerPlant>& LedgerPlants() {
    // Each plant chains its steps with &&, so the first one that fails ends it. The lambdas
    // capture nothing, which lets them convert to the plain function pointer in LedgerPlant.
    static const std::vector<LedgerPlant> plants = {
        {"a link as the folder",
         [](const QString& d) {
             // The link is relative, so it leads to "elsewhere" beside it in the same runtime
             // folder.
             return Folder(d + "/elsewhere", 0700) &&
                    ::symlink("elsewhere", QFile::encodeName(d + "/soundlab").constData()) == 0;
         },
         "/soundlab je symbolický odkaz"},
        {"a file as the folder", [](const QString& d) { return File(d + "/soundlab", 0600); },
         "/soundlab není složka"},
        {"a folder others may write",
         [](const QString& d) { return Folder(d + "/soundlab", 0777); },
         "/soundlab má práva 0777: zapisovat smějí i jiní uživatelé"},
        {"another user's folder",
         [](const QString& d) {
             return Folder(d + "/soundlab", 0777) && GiveAway(d + "/soundlab");
         },
         "/soundlab patří jinému uživateli (UID 65534)"},
        {"a link as the file",
         [](const QString& d) {
             // Seen from inside "soundlab", "../target" is "target" in the runtime folder, one of
             // the places LedgerPlaces() looks at.
             return Folder(d + "/soundlab", 0700) &&
                    Plant(Kind::Link, Ledger(d), QStringLiteral("../target"));
         },
         "/soundlab/mixer-levels je symbolický odkaz"},
        {"a dangling link as the file",
         [](const QString& d) {
             return Folder(d + "/soundlab", 0700) &&
                    Plant(Kind::DanglingLink, Ledger(d), QStringLiteral("../nothing"));
         },
         "/soundlab/mixer-levels je symbolický odkaz"},
        {"a pipe as the file",
         [](const QString& d) {
             return Folder(d + "/soundlab", 0700) && Plant(Kind::Fifo, Ledger(d));
         },
         "/soundlab/mixer-levels je roura (FIFO), ne soubor"},
        {"a folder as the file",
         [](const QString& d) {
             return Folder(d + "/soundlab", 0700) && Plant(Kind::Folder, Ledger(d));
         },
         "/soundlab/mixer-levels je složka, ne soubor"},
        {"a socket as the file",
         [](const QString& d) {
             return Folder(d + "/soundlab", 0700) && Plant(Kind::Socket, Ledger(d));
         },
         "/soundlab/mixer-levels je soket, ne soubor"},
        {"a file others may write",
         [](const QString& d) { return Folder(d + "/soundlab", 0700) && File(Ledger(d), 0666); },
         "/soundlab/mixer-levels má práva 0666: zapisovat smějí i jiní uživatelé"},
        {"another user's file",
         [](const QString& d) {
             return Folder(d + "/soundlab", 0700) && File(Ledger(d), 0600) && GiveAway(Ledger(d));
         },
         "/soundlab/mixer-levels patří jinému uživateli (UID 65534)"},
    };
    return plants;
}

QString LedgerReport(const QString& dir, const LedgerPlant& plant) {
    // `dir` appears twice: before the planted path that is refused, and before "soundlab.2", where
    // the ledger is kept instead.
    return QStringLiteral("sdílený záznam hlasitosti nelze bezpečně použít: ") + dir +
           QString::fromUtf8(plant.says) + QStringLiteral("; záznam se proto vede v ") + dir +
           QStringLiteral("/soundlab.2/mixer-levels");
}

QString LedgerPlaces(const QString& dir) {
    QString seen;
    // Includes where the planted links lead, so that a write through a link shows up as well.
    for (const char* name : {"/soundlab", "/soundlab/mixer-levels", "/target", "/elsewhere",
                             "/elsewhere/mixer-levels"}) {
        const QString path = dir + QString::fromLatin1(name);
        struct stat st {};
        seen += QString::fromLatin1(name) + QLatin1Char(' ');
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
            seen += QStringLiteral("none\n");
            continue;
        }
        // The inode number tells a file replaced by an equal one from the file left alone. The
        // mode is in octal with its type bits, so a regular file of mode 0600 reads 100600.
        seen += QStringLiteral("%1 %2 %3 %4 ")
                    .arg(st.st_ino)
                    .arg(st.st_mode, 0, 8)
                    .arg(st.st_uid)
                    .arg(st.st_size);
        // Only regular files are opened: opening a pipe for reading could wait for a writer.
        if (S_ISREG(st.st_mode))
            seen += QString::fromUtf8(Read(path).toHex());
        seen += QLatin1Char('\n');
    }
    return seen;
}

} // namespace planted
