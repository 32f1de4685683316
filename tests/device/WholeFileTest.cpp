// The one writer: a file whole or not at all, never through a link, on a
// disk that fails at any one of its calls or runs full.
#include "WholeFile.h"
#include "FaultyFileCalls.h"
#include "PlantedNames.h"
#include "SameFile.h"
#include "SmallTmpfs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <map>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using planted::Kind;
using Stage = FileProblem::Stage;

// Tests the writing of whole files, the dry run that predicts its outcome, the Czech messages for
// its problems and the check whether two names reach one file. Most tests plant something under a
// name in a scratch directory, write kNew there and compare the returned problem, where nullopt
// means success, with what the folder then holds; a new file left behind would show as an extra
// entry. The writer makes its system calls through a FileCalls object, so a test can pass one that
// logs the calls, shortens writes or makes a chosen call fail.
const QByteArray kNew = "f [Hz],UL [mV],UR [mV]\n100,19.522,298.908\n";
// Has to match the bytes that Plant puts into a Kind::File, since tests compare a kept file with
// it and never write it themselves.
const QByteArray kOld = "old contents";

// Gives the bytes the file system sees, so lengths count in bytes, not letters.
std::string Name(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

FileProblem System(int error, Stage stage) {
    return {FileProblem::Kind::System, error, stage};
}

// The string made by Name lives until the whole call has ended, so the pointer from c_str() stays
// valid throughout.
std::optional<FileProblem> Write(const QString& path, FileCalls& calls = SystemFileCalls()) {
    return WriteWholeFile(Name(path).c_str(), std::string_view(kNew.constData(), kNew.size()),
                          calls);
}

} // namespace

// Only the name is taken over: what a link led to keeps its bytes, a
// dangling link makes nothing at its target, a file keeps its permissions.
TEST(WholeFile, ReplacesTheFileOrLinkThatBearsTheName) {
    // Where victim.txt is missing from after although the name was a link, the write must not have
    // made the link's target.
    const struct {
        const char* name;
        Kind kind;
        QStringList after; // the folder's names
    } cases[] = {
        {"nothing", Kind::Nothing, {"out.csv"}},
        {"a file", Kind::File, {"out.csv"}},
        {"a link to a file", Kind::Link, {"out.csv", "victim.txt"}},
        {"a link to nothing", Kind::DanglingLink, {"out.csv"}},
        {"a hard link", Kind::HardLink, {"out.csv", "victim.txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.csv"));
        const QString victim = dir.filePath(QStringLiteral("victim.txt"));
        ASSERT_TRUE(planted::Plant(c.kind, path, victim));
        if (c.kind == Kind::File) {
            // 0640 differs from the usual modes of a new file, 0600 and 0644, so a mode that was
            // not carried over would show.
            ASSERT_EQ(::chmod(Name(path).c_str(), 0640), 0);
        }
        EXPECT_EQ(Write(path), std::nullopt);
        // The name now holds a file of its own, even where a link stood before.
        EXPECT_EQ(planted::TypeAt(path), QStringLiteral("file"));
        EXPECT_EQ(planted::Read(path), kNew);
        EXPECT_EQ(planted::Entries(dir.path()), c.after);
        if (c.after.contains(QStringLiteral("victim.txt"))) {
            EXPECT_EQ(planted::Read(victim), QByteArray("precious"));
        }
        struct stat st {};
        ASSERT_EQ(::stat(Name(path).c_str(), &st), 0);
        // For the hard link this shows that the name got a new inode. Writing into the old one
        // would leave the count at 2 and change victim.txt as well.
        EXPECT_EQ(st.st_nlink, 1u);
        if (c.kind == Kind::File) {
            EXPECT_EQ(st.st_mode & 07777, 0640u);
        }
    }
}

// A folder, a pipe, a device or a socket under the name is left as it is,
// and so is a path that cannot take a file; the dry run says the same.
TEST(WholeFile, RefusesWhatIsNoFileAndPathsThatTakeNone) {
    QTemporaryDir dir;
    ASSERT_TRUE(planted::Plant(Kind::File, dir.filePath(QStringLiteral("file.txt"))));
    // 127 two-byte letters and one more byte: the longest name there is,
    // whose new file's name is cut within a letter's bytes.
    const QString longest = QString(127, QChar(0x10D)) + QLatin1Char('x');
    // The stage shows where a path fails. A missing folder passes the check, because ENOENT from
    // lstat may just mean a free name, and fails only when the new file is made; a file used as a
    // folder gives ENOTDIR at the check already. The names are counted in bytes: 252 + 4 is 256,
    // one over the limit, while 127 * 2 + 1 is 255 and fits.
    const struct {
        const char* name;
        Kind plant;
        QString path;
        std::optional<FileProblem> problem;
    } cases[] = {
        {"a folder", Kind::Folder, dir.filePath("a"), System(EISDIR, Stage::Check)},
        {"a pipe", Kind::Fifo, dir.filePath("b"), FileProblem{FileProblem::Kind::Pipe, 0}},
        {"a device", Kind::Device, dir.filePath("c"), FileProblem{FileProblem::Kind::Device, 0}},
        {"a socket", Kind::Socket, dir.filePath("d"), FileProblem{FileProblem::Kind::Socket, 0}},
        {"no such folder", Kind::Nothing, dir.filePath("none/out.csv"),
         System(ENOENT, Stage::Create)},
        {"a file as the folder", Kind::Nothing, dir.filePath("file.txt/out.csv"),
         System(ENOTDIR, Stage::Check)},
        {"a name of 256 bytes", Kind::Nothing, dir.filePath(QString(252, 'n') + ".csv"),
         System(ENAMETOOLONG, Stage::Check)},
        {"a folder's name", Kind::Nothing, dir.path() + "/", System(EISDIR, Stage::Check)},
        {"dot", Kind::Nothing, dir.path() + "/.", System(EISDIR, Stage::Check)},
        {"a name of 255 bytes", Kind::Nothing, dir.filePath(longest), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!planted::Plant(c.plant, c.path)) {
            // Only the device may fail to be planted; for another kind this fails the test.
            EXPECT_EQ(c.plant, Kind::Device) << "cannot plant";
            continue; // a device node needs root
        }
        // Taken after planting and anew for each row, because all rows share one directory and
        // their plants pile up.
        const QStringList before = planted::Entries(dir.path());
        const QString type = planted::TypeAt(c.path);
        EXPECT_EQ(CheckWritable(Name(c.path).c_str()), c.problem);
        // The dry run must leave no trace, even for the name that can be written, and so it is
        // checked before the real write.
        EXPECT_EQ(planted::Entries(dir.path()), before);
        EXPECT_EQ(Write(c.path), c.problem);
        if (c.problem) {
            EXPECT_EQ(planted::TypeAt(c.path), type);
            EXPECT_EQ(planted::Entries(dir.path()), before);
        } else {
            EXPECT_EQ(planted::Read(c.path), kNew);
        }
    }
}

// Each call of a good write fails in turn: the old file stays (or no file
// appears), no new file is left, and the problem says which call's error
// it was. An interrupted call is made again; short writes are carried on.
TEST(WholeFile, AFailureAtAnyCallKeepsWhatWasThere) {
    // Which stage a failing call is reported under. fsync and close count as writing, since an
    // error in the bytes may come to light only there.
    const std::map<std::string, Stage> stageOf = {
        {"lstat", Stage::Check},  {"open", Stage::Create}, {"fchmod", Stage::Create},
        {"write", Stage::Write},  {"fsync", Stage::Write}, {"close", Stage::Write},
        {"rename", Stage::Place},
    };
    for (const bool old : {true, false}) {
        // A run without faults gives the list of calls; each position in its log is then made to
        // fail in a run of its own.
        FaultyFileCalls good;
        // kNew has 42 bytes, so it goes out in pieces of 16, 16 and 10: the three writes in the
        // list below.
        good.maxWrite = 16;
        {
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("out.csv"));
            ASSERT_TRUE(planted::Plant(old ? Kind::File : Kind::Nothing, path));
            ASSERT_EQ(Write(path, good), std::nullopt);
        }
        std::vector<std::string> calls = {"lstat", "open",  "fchmod", "write", "write",
                                          "write", "fsync", "close",  "rename"};
        // With no old file there are no permissions to carry over, so fchmod, at position 2, drops
        // out.
        if (!old)
            calls.erase(calls.begin() + 2);
        // The order matters: fsync comes before rename, so the bytes are on the disk before the
        // name leads to them.
        ASSERT_EQ(good.log, calls);
        // EIO and ENOSPC must be reported, EINTR must not. With 9 calls for an old file and 8
        // without one, this makes (9 + 8) * 3 = 51 runs.
        for (const int error : {EIO, ENOSPC, EINTR}) {
            for (std::size_t n = 0; n < good.log.size(); ++n) {
                SCOPED_TRACE(testing::Message() << (old ? "old file, " : "no file, ") << "error "
                                                << error << ", " << good.log[n] << " #" << n);
                QTemporaryDir dir;
                const QString path = dir.filePath(QStringLiteral("out.csv"));
                ASSERT_TRUE(planted::Plant(old ? Kind::File : Kind::Nothing, path));
                FaultyFileCalls calls;
                // The same limit as in the good run, or position n would be a different call from
                // good.log[n].
                calls.maxWrite = good.maxWrite;
                calls.failAt = n;
                calls.error = error;
                const auto problem = Write(path, calls);
                // An interruption at any position still has to end in a complete file with nothing
                // beside it.
                if (error == EINTR) {
                    EXPECT_EQ(problem, std::nullopt);
                    EXPECT_EQ(planted::Read(path), kNew);
                    EXPECT_EQ(planted::Entries(dir.path()), QStringList{"out.csv"});
                    continue;
                }
                EXPECT_EQ(problem, System(error, stageOf.at(good.log[n])));
                // Shows that the new file was removed after the failure, also when it had been
                // written in full and only the rename failed.
                EXPECT_EQ(planted::Entries(dir.path()),
                          old ? QStringList{"out.csv"} : QStringList{});
                if (old) {
                    EXPECT_EQ(planted::Read(path), kOld);
                }
            }
        }
    }
}

// A name planted where the new file would be made is passed over.
TEST(WholeFile, ANewNameTakenAlreadyIsDrawnAgain) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.csv"));
    FaultyFileCalls calls;
    // Positions count from 0, so 1 is the open that follows lstat. EEXIST there means that the
    // name drawn for the new file is taken.
    calls.failAt = 1;
    calls.error = EEXIST;
    EXPECT_EQ(Write(path, calls), std::nullopt);
    // Two opens, the second with success. There is no fchmod, as no old file exists, and one
    // write, as maxWrite is not lowered here.
    EXPECT_EQ(calls.log, (std::vector<std::string>{"lstat", "open", "open", "write", "fsync",
                                                   "close", "rename"}));
    EXPECT_EQ(planted::Read(path), kNew);
}

// A real disk that runs full.
TEST(WholeFile, AFullDiskKeepsTheGoodFile) {
    SmallTmpfs disk;
    // Mounting needs rights that a test run may lack.
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here";
    const QString path = disk.filePath(QStringLiteral("keep.csv"));
    ASSERT_TRUE(planted::Plant(Kind::File, path));
    // Filled only after the old file is in place, so that one is whole and the new one finds no
    // room.
    disk.fill();
    const QByteArray big(64 * 1024, 'x');
    // The new file can still be made on the full disk; its bytes are what fails, hence the Write
    // stage.
    EXPECT_EQ(WriteWholeFile(Name(path).c_str(), std::string_view(big.constData(), big.size())),
              System(ENOSPC, Stage::Write));
    EXPECT_EQ(planted::Read(path), kOld);
    // The new file that was begun is gone again.
    EXPECT_EQ(planted::Entries(disk.path()), (QStringList{"filler", "keep.csv"}));
}

TEST(WholeFile, MessagesGiveTheNameAndTheReasonInCzech) {
    // An error number without a text of its own, such as 4095, is given as a number. Problems that
    // come from no system call carry 0, and their kind picks the text.
    const struct {
        FileProblem problem;
        const char* text;
    } cases[] = {
        {System(ENOSPC, Stage::Write), "Soubor a/b.csv nelze zapsat: na disku není místo"},
        {System(EROFS, Stage::Create),
         "Soubor a/b.csv nelze zapsat: systém souborů je jen pro čtení"},
        {System(ENOENT, Stage::Create), "Soubor a/b.csv nelze zapsat: složka neexistuje"},
        {System(EACCES, Stage::Create), "Soubor a/b.csv nelze zapsat: přístup odepřen"},
        {System(ENAMETOOLONG, Stage::Check), "Soubor a/b.csv nelze zapsat: název je příliš dlouhý"},
        {System(EISDIR, Stage::Check), "Soubor a/b.csv nelze zapsat: je to složka"},
        {System(EDQUOT, Stage::Write), "Soubor a/b.csv nelze zapsat: vyčerpána disková kvóta"},
        {System(4095, Stage::Write), "Soubor a/b.csv nelze zapsat: chyba systému číslo 4095"},
        {{FileProblem::Kind::Pipe, 0},
         "Soubor a/b.csv nelze zapsat: je to roura (FIFO), ne soubor"},
        {{FileProblem::Kind::Device, 0}, "Soubor a/b.csv nelze zapsat: je to zařízení, ne soubor"},
        {{FileProblem::Kind::NotProduced, 0},
         "Soubor a/b.csv nelze zapsat: obsah souboru se nepodařilo vytvořit"},
    };
    // The expected texts are UTF-8 bytes and must be decoded as such for the Czech letters to
    // compare equal.
    for (const auto& c : cases)
        EXPECT_EQ(FileProblemMessage(QStringLiteral("a/b.csv"), c.problem),
                  QString::fromUtf8(c.text));
}

TEST(SameFile, NamesThatReachOneFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const QString d = dir.path() + QLatin1Char('/');
    ASSERT_TRUE(planted::Plant(Kind::File, d + "a.csv"));
    ASSERT_TRUE(planted::Plant(Kind::Link, d + "link.svg", d + "b.csv"));
    // The target is relative, so it counts from the link's own folder; new.csv does not exist, and
    // chain.svg reaches it through two links.
    ASSERT_TRUE(planted::Plant(Kind::DanglingLink, d + "dangling.svg", "new.csv"));
    ASSERT_TRUE(planted::Plant(Kind::DanglingLink, d + "chain.svg", "dangling.svg"));
    ASSERT_TRUE(planted::Plant(Kind::HardLink, d + "hard.svg", d + "c.csv"));
    // Planted as a dangling link just to set the target's text: sub exists, so this is a link to a
    // folder.
    ASSERT_TRUE(planted::Plant(Kind::DanglingLink, d + "subdir", "sub"));
    // Some pairs name files that do not exist yet, such as sub/x.csv and subdir/x.csv, which are
    // the same because their folders are. The last row has equal file names in different folders,
    // which is not enough.
    const struct {
        QString a, b;
        bool same;
    } cases[] = {
        {d + "a.csv", d + "a.csv", true},
        {d + "a.csv", d + "./a.csv", true},
        {d + "a.csv", d + "sub/../a.csv", true},
        {d + "sub/x.csv", d + "subdir/x.csv", true},
        {d + "b.csv", d + "link.svg", true},
        {d + "new.csv", d + "dangling.svg", true},
        {d + "chain.svg", d + "new.csv", true},
        {d + "c.csv", d + "hard.svg", true},
        {d + "a.csv", d + "b.csv", false},
        {d + "a.csv", d + "a.svg", false},
        {d + "link.svg", d + "dangling.svg", false},
        {d + "sub/a.csv", d + "a.csv", false},
    };
    // Asked in both orders, since the answer must not depend on which name comes first.
    for (const auto& c : cases) {
        EXPECT_EQ(SameFile(Name(c.a), Name(c.b)), c.same) << Name(c.a) << " " << Name(c.b);
        EXPECT_EQ(SameFile(Name(c.b), Name(c.a)), c.same) << Name(c.b) << " " << Name(c.a);
    }
}
