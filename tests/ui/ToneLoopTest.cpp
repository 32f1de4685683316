/*
 * Checks how ToneLoop writes a tone to Vzor.wav and has a player loop it, and what happens when a
 * step fails. The first test makes one chosen file or player call fail and looks at the boxes, the
 * player's calls and the fatal exit. The second writes a real file and compares its bytes at the
 * moment of playing. Both pass in a fatal exit callback that returns, so the test survives it; the
 * third runs a separate program to see the process really end.
 */
#include "ToneLoop.h"
#include "DiskToneFileIo.h"
#include "FakeTonePlayer.h"
#include "ModalBoxWatcher.h"
#include "RecordingToneFileIo.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

// A ramp from -15000 in steps of 300, so neighbouring samples differ and a lost or shifted one
// shows in a comparison. The formula fits 16 bits up to index 159, where it gives 32700.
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

// Each case: a stop, then a start, as the synthesizers rebuild their tone.
TEST(ToneLoop, FailuresShowTheirBoxes) {
    const std::vector<std::string> played = {"stop", "playLooped Vzor.wav"};
    const std::vector<std::string> notPlayed = {"stop"};
    const Box openFile{"Chyba", "WaveErr_OpenFile", QMessageBox::Critical};
    const struct {
        const char* name;
        // Index of the file operation made to fail, counted from 0; without a value none fails. In
        // the rows below 0 is the creation, 2 the opening for writing and 7 a write. The first two
        // are fatal, while a failed write shows no box and the tone is still played.
        std::optional<std::size_t> failIoAt;
        bool playOk, stopOk;
        std::optional<Box> box;
        bool fatal;
        // A reference, so played and notPlayed have to be named variables that live as long as the
        // table.
        const std::vector<std::string>& playerCalls;
    } cases[] = {
        {"all well", std::nullopt, true, true, std::nullopt, false, played},
        {"cannot create", 0, true, true, openFile, true, notPlayed},
        {"cannot open for writing", 2, true, true, openFile, true, notPlayed},
        {"a write fails", 7, true, true, std::nullopt, false, played},
        {"playback refused", std::nullopt, false, true,
         Box{"Chyba", "Chyba startu", QMessageBox::Warning}, false, played},
        {"stop fails", std::nullopt, true, false,
         Box{"Chyba", "Chyba pri konci", QMessageBox::Warning}, false, played},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ModalBoxWatcher watcher;
        RecordingToneFileIo io;
        if (c.failIoAt)
            io.failAt(*c.failIoAt);
        FakeTonePlayer player;
        player.playResult = c.playOk;
        player.stopResult = c.stopOk;
        std::vector<std::size_t> boxesAtFatalExit;
        // Notes how many boxes had been seen when the exit was asked for: {1} means one exit,
        // after one box. Since the callback returns, the loop itself must refrain from playing
        // afterwards, which notPlayed checks.
        ToneLoop loop(player, io, nullptr,
                      [&] { boxesAtFatalExit.push_back(watcher.seen().size()); });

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
        // The fatal exit comes after the box has been closed, and only then.
        EXPECT_EQ(boxesAtFatalExit,
                  c.fatal ? std::vector<std::size_t>{1} : std::vector<std::size_t>{});
        // A loop that has asked for the fatal exit is not used again.
        if (c.fatal)
            continue;

        // The program goes on: the next tone starts as usual.
        player.playResult = player.stopResult = true;
        watcher.clear();
        loop.StopToneLoop();
        loop.StartToneLoop(10, rampSamples());
        EXPECT_TRUE(watcher.seen().empty());
        // The fake's calls add up over both rounds: two from the first, then one stop and one
        // start, four in all.
        ASSERT_EQ(player.calls.size(), c.playerCalls.size() + 2);
        EXPECT_EQ(player.calls.back(), "playLooped Vzor.wav");
    }
}

TEST(ToneLoop, PlaysTheFinishedFileFromTheCurrentDirectory) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    DiskToneFileIo io;
    FakeTonePlayer player;
    std::vector<std::uint8_t> atPlay;
    // Reads the file inside the play call, not after StartToneLoop returns, so a file still
    // unfinished when playback begins would be caught. The path is relative and depends on the
    // current directory set above.
    player.onPlay = [&](const char* path) {
        std::ifstream in(path, std::ios::binary);
        atPlay.assign(std::istreambuf_iterator<char>(in), {});
    };
    ToneLoop loop(player, io, nullptr, [] { ADD_FAILURE() << "fatal exit"; });
    loop.StartToneLoop(44, rampSamples());
    // Restored before the checks and before the temporary directory is removed, since the current
    // directory belongs to the whole process and later tests rely on it.
    QDir::setCurrent(previous);
    // Built by BuildToneFile from the same arguments, so this tests that the bytes reach the disk
    // whole, not that the format is right.
    const auto expected = BuildToneFile(44, rampSamples());
    EXPECT_EQ(atPlay, std::vector<std::uint8_t>(expected.begin(), expected.end()));
    EXPECT_EQ(player.calls, std::vector<std::string>{"playLooped Vzor.wav"});
}

// The whole fatal path in a child process: box, saved levels back, exit code 1.
TEST(ToneLoop, UnwritableDirectoryEndsWithCodeOneAfterRestoringTheLevels) {
    QTemporaryDir blocked; // "Vzor.wav" is a directory there: no file can take its name
    ASSERT_TRUE(blocked.isValid());
    ASSERT_TRUE(QDir(blocked.path()).mkdir("Vzor.wav"));
    // Compared as an ordered list: the box comes first, and the levels must be set in just this
    // sequence.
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
    // Neither place depends on permission bits, so the creation fails even when the tests run as
    // root: one has a directory under that name, and /proc takes no new files.
    for (const QString& cwd : {blocked.path(), QStringLiteral("/proc")}) {
        SCOPED_TRACE(cwd.toStdString());
        QProcess probe;
        probe.setWorkingDirectory(cwd);
        probe.start(QStringLiteral(SOUNDLAB_TEST_BINARY_DIR "/tone_fatal_probe"), {});
        ASSERT_TRUE(probe.waitForFinished(30000)) << probe.errorString().toStdString();
        // An exit code means something only after a normal exit, so a crash is told apart first.
        EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(probe.exitCode(), 1);
        QStringList lines =
            QString::fromUtf8(probe.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        // What the activation set before the start is not the point here.
        while (!lines.isEmpty() && lines.front() != "start")
            lines.removeFirst();
        // If "start" was never printed, the loop above has emptied the list and this comparison
        // fails.
        EXPECT_EQ(lines, expected) << probe.readAllStandardError().toStdString();
    }
}
