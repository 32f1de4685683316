/*
 * Checks how a ToneLoop writes its tone file and hands it to the player, and what the user meets
 * when a step fails. The tests put a fake player, file calls that fail at a chosen index and a
 * watcher of modal boxes around the real loop, then compare player calls, boxes, standard error
 * and the files left on disk. The tone file is found through the process's current directory, so
 * the tests that run the loop here change that directory and put it back. The last test runs a
 * separate probe program, because there the fatal exit really ends the process.
 */
#include "ToneLoop.h"
#include "FakeTonePlayer.h"
#include "FaultyFileCalls.h"
#include "ModalBoxWatcher.h"
#include "PlantedNames.h"
#include "SmallTmpfs.h"
#include "StandardErrorCapture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

// A rising ramp, so that neighbouring samples differ: index 0 gives -15000, index 50 gives 0.
ToneSamples rampSamples() {
    ToneSamples s{};
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<std::int16_t>(300 * static_cast<int>(i) - 15000);
    return s;
}

struct Box {
    const char* caption;
    const char* text;
    QMessageBox::Icon icon;
};

} // namespace

// The lines headed by the program's name, without the platform's notes.
std::string OwnLines(const std::string& text) {
    const std::string head = QCoreApplication::applicationName().toStdString() + ": ";
    std::string own;
    for (std::size_t at = 0; at < text.size();) {
        // A last line without a newline makes find return npos; the min turns that into the text's
        // end. For "a\nb" the ends are 1 and 3, and at becomes 4, which stops the loop.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        if (text.compare(at, head.size(), head) == 0)
            own += text.substr(at, end - at) + "\n";
        at = end + 1;
    }
    return own;
}

// Works in a folder of its own, where the tone file goes.
class ToneFolder {
public:
    // The old directory is read in the initialiser, before the body changes it.
    ToneFolder() : previous_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
    // The destructor's body runs before dir_ is destroyed, so the process has left the folder by
    // the time it is removed.
    ~ToneFolder() { QDir::setCurrent(previous_); }
    QString path() const { return dir_.path(); }
    QString tone() const { return dir_.filePath(QString::fromLatin1(kToneFileName)); }

private:
    QTemporaryDir dir_;
    QString previous_;
};

// Each case: a stop, then a start, as the synthesizers rebuild their tone.
TEST(ToneLoop, FailuresShowTheirBoxes) {
    const std::vector<std::string> played = {"stop", "playLooped Vzor.wav"};
    // When the file could not be written, the start must not reach the player; only the stop
    // before it is logged.
    const std::vector<std::string> notPlayed = {"stop"};
    const Box openFile{"Chyba", "WaveErr_OpenFile", QMessageBox::Critical};
    const Box startFailed{"Chyba", "Chyba startu", QMessageBox::Warning};
    // A new file's calls: lstat, open, write, fsync, close, rename.
    const struct {
        const char* name;
        // Counted from zero over the calls listed above: 1 is open, 2 is write, 5 is rename.
        std::optional<std::size_t> failAt;
        int error;
        bool playOk, stopOk;
        std::optional<Box> box;
        bool fatal;
        // A reference, so the lists it is bound to must outlive the table.
        const std::vector<std::string>& playerCalls;
        const char* said; // on standard error, after the file's name
    } cases[] = {
        {"all well", std::nullopt, 0, true, true, std::nullopt, false, played, nullptr},
        {"cannot create", 1, EACCES, true, true, openFile, true, notPlayed, "přístup odepřen"},
        {"the disk is full", 2, ENOSPC, true, true, startFailed, false, notPlayed,
         "na disku není místo"},
        {"cannot take its name", 5, EIO, true, true, startFailed, false, notPlayed,
         "chyba čtení nebo zápisu na disku"},
        {"playback refused", std::nullopt, 0, false, true, startFailed, false, played, nullptr},
        {"stop fails", std::nullopt, 0, true, false,
         Box{"Chyba", "Chyba pri konci", QMessageBox::Warning}, false, played, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so no earlier tone file is there when the loop writes.
        ToneFolder folder;
        ModalBoxWatcher watcher;
        FaultyFileCalls files;
        files.failAt = c.failAt;
        files.error = c.error;
        FakeTonePlayer player;
        player.playResult = c.playOk;
        player.stopResult = c.stopOk;
        // Holds the number of boxes seen at each fatal exit. One entry of 1 therefore proves both
        // that the exit came once and that the box came before it.
        std::vector<std::size_t> boxesAtFatalExit;
        ToneLoop loop(player, files, nullptr,
                      [&] { boxesAtFatalExit.push_back(watcher.seen().size()); });

        StandardErrorCapture err;
        loop.StopToneLoop();
        loop.StartToneLoop(22, rampSamples());

        EXPECT_EQ(player.calls, c.playerCalls);
        ASSERT_EQ(watcher.seen().size(), c.box ? 1u : 0u);
        if (c.box) {
            const auto& seen = watcher.seen()[0];
            EXPECT_EQ(seen.caption, c.box->caption);
            EXPECT_EQ(seen.text, c.box->text);
            EXPECT_EQ(seen.icon, c.box->icon);
            EXPECT_EQ(seen.buttons, QStringList{"OK"});
        }
        // Only failures of the file calls are reported on standard error; a refused start or stop
        // of playback shows its box and prints nothing of ours.
        const std::string said =
            c.said == nullptr ? ""
                              : QCoreApplication::applicationName().toStdString() + ": Soubor " +
                                    folder.tone().toStdString() + " nelze zapsat: " + c.said + "\n";
        EXPECT_EQ(OwnLines(err.text()), said);
        // The fatal exit comes after the box has been closed, and only then.
        EXPECT_EQ(boxesAtFatalExit,
                  c.fatal ? std::vector<std::size_t>{1} : std::vector<std::size_t>{});
        // The callback returns here, where the real program would have ended, so there is no next
        // tone to try.
        if (c.fatal)
            continue;

        // The program goes on: the next tone starts as usual.
        player.playResult = player.stopResult = true;
        files.failAt.reset();
        watcher.clear();
        loop.StopToneLoop();
        loop.StartToneLoop(10, rampSamples());
        EXPECT_TRUE(watcher.seen().empty());
        // One more stop and one more start: after "the disk is full" the log grows from 1 entry to
        // 3.
        ASSERT_EQ(player.calls.size(), c.playerCalls.size() + 2);
        EXPECT_EQ(player.calls.back(), "playLooped Vzor.wav");
    }
}

// The disk fails at each call of a tone's writing in turn, or runs full:
// the last good tone file stays as it was and nothing else is left, the
// tone does not play, and the box is the one for how far it came.
TEST(ToneLoop, AFailedWriteKeepsTheLastGoodTone) {
    const auto good = BuildToneFile(44, rampSamples());
    const QByteArray goodBytes(reinterpret_cast<const char*>(good.data()), good.size());
    // With an old tone file in place there is an fchmod between open and write, so the indexes
    // differ from those of the test above.
    const std::vector<std::string> calls = {"lstat", "open",  "fchmod", "write",
                                            "fsync", "close", "rename"};
    // Runs one past the list: 0 to 6 fail one call each, 7 uses the filled disk.
    for (std::size_t n = 0; n <= calls.size(); ++n) {
        const bool full = n == calls.size(); // the real disk, filled
        SCOPED_TRACE(full ? std::string("a full tmpfs") : calls[n]);
        SmallTmpfs disk;
        if (full && !disk.mounted())
            GTEST_SKIP() << "cannot mount a tmpfs here";
        ToneFolder folder;
        const QString where = full ? disk.path() : folder.path();
        // Moves only in the full case. The folder, declared after the disk, is destroyed first and
        // so takes the process out of the tmpfs before the disk goes.
        ASSERT_TRUE(QDir::setCurrent(where));
        const QString tone = QDir(where).filePath(QString::fromLatin1(kToneFileName));
        {
            // The inner scope closes the file, which flushes its bytes before the disk is filled
            // and the entries are listed.
            QFile file(tone);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(goodBytes), goodBytes.size());
        }
        if (full)
            disk.fill();
        // Listed after the filling, so whatever that left counts as already there.
        const QStringList before = planted::Entries(where);
        FaultyFileCalls files;
        if (!full)
            files.failAt = n;
        files.error = ENOSPC;
        FakeTonePlayer player;
        ModalBoxWatcher watcher;
        int fatalExits = 0;
        ToneLoop loop(player, files, nullptr, [&] { ++fatalExits; });
        StandardErrorCapture err;
        loop.StartToneLoop(22, rampSamples());
        if (!full) {
            // Makes sure the failure hit the call this round is named after.
            EXPECT_EQ(files.log[n], calls[n]);
        }
        // Failing at lstat, open or fchmod gives the open error and the fatal exit; from write
        // onwards it is a warning and the program goes on.
        const bool made = full || n >= 3; // the new file existed
        ASSERT_EQ(watcher.seen().size(), 1u);
        EXPECT_EQ(watcher.seen()[0].text, made ? "Chyba startu" : "WaveErr_OpenFile");
        EXPECT_EQ(fatalExits, made ? 0 : 1);
        EXPECT_TRUE(player.calls.empty());
        EXPECT_EQ(planted::Read(tone), goodBytes);
        EXPECT_EQ(planted::Entries(where), before);
        EXPECT_NE(err.text().find(": Soubor " + tone.toStdString() +
                                  " nelze zapsat: na disku není místo\n"),
                  std::string::npos)
            << err.text();
    }
}

TEST(ToneLoop, PlaysTheFinishedFileFromTheCurrentDirectory) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    FakeTonePlayer player;
    std::vector<std::uint8_t> atPlay;
    // The file is read at the moment of playing, while the relative path still resolves, so an
    // unfinished file would show.
    player.onPlay = [&](const char* path) {
        std::ifstream in(path, std::ios::binary);
        atPlay.assign(std::istreambuf_iterator<char>(in), {});
    };
    ToneLoop loop(player, SystemFileCalls(), nullptr, [] { ADD_FAILURE() << "fatal exit"; });
    loop.StartToneLoop(44, rampSamples());
    QDir::setCurrent(previous);
    const auto expected = BuildToneFile(44, rampSamples());
    EXPECT_EQ(atPlay, std::vector<std::uint8_t>(expected.begin(), expected.end()));
    EXPECT_EQ(player.calls, std::vector<std::string>{"playLooped Vzor.wav"});
}

// The whole fatal path in a child process: box, saved levels back, exit code 1.
TEST(ToneLoop, UnwritableDirectoryEndsWithCodeOneAfterRestoringTheLevels) {
    QTemporaryDir blocked; // "Vzor.wav" is a directory there: no file can take its name
    ASSERT_TRUE(blocked.isValid());
    ASSERT_TRUE(QDir(blocked.path()).mkdir("Vzor.wav"));
    // The order matters: the box comes first, then the levels are set back. The 3 is the value of
    // QMessageBox::Critical.
    const QStringList expected = {
        "start",
        "box Chyba|WaveErr_OpenFile|3|OK",
        "set wave 0A0B0C0D",
        "set aux 3 00300030",
        "set aux 2 00200020",
        "set aux 4 00400040",
        "set aux 1 00100010",
        "set aux 5 00500050",
    };
    // In the first directory the name is taken; /proc lets nobody create a file, not even root.
    for (const QString& cwd : {blocked.path(), QStringLiteral("/proc")}) {
        SCOPED_TRACE(cwd.toStdString());
        QProcess probe;
        probe.setWorkingDirectory(cwd);
        probe.start(QStringLiteral(SOUNDLAB_TEST_BINARY_DIR "/tone_fatal_probe"), {});
        ASSERT_TRUE(probe.waitForFinished(30000)) << probe.errorString().toStdString();
        // After a crash the exit code means nothing, so the kind of exit is checked as well.
        EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(probe.exitCode(), 1);
        // If "start" was never printed, the loop below empties the list and the comparison fails.
        QStringList lines =
            QString::fromUtf8(probe.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        // What the activation set before the start is not the point here.
        while (!lines.isEmpty() && lines.front() != "start")
            lines.removeFirst();
        EXPECT_EQ(lines, expected) << probe.readAllStandardError().toStdString();
    }
}
