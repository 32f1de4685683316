// The built programs as a school's administrator meets them: started as
// the menu starts them, asked for help on a machine with no display, and
// running with no sound server or no volume control.
#include "MonitorRecorder.h"
#include "ShippedProgram.h"
#include "SoundServer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

const char* const kPrograms[] = {"duoscope", "ovtone30", "ovtone4"};

// The words after the program's name in the built menu entry's Exec line.
QStringList EntryArguments(const QString& program) {
    const QDir data(QStringLiteral(SOUNDLAB_BIN_DIR "/data"));
    const QStringList entries =
        data.entryList({QStringLiteral("*.") + program + QStringLiteral(".desktop")});
    if (entries.size() != 1)
        return {QStringLiteral("no entry for ") + program};
    QFile file(data.filePath(entries.first()));
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("cannot read ") + file.fileName()};
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith("Exec=")) {
            QStringList words = QString::fromUtf8(line.mid(5)).split(QLatin1Char(' '));
            if (words.takeFirst() != program)
                return {QStringLiteral("Exec= starts another program")};
            return words;
        }
    return {QStringLiteral("no Exec= line")};
}

TEST(ProgramOptions, HelpAndVersionNeedNoDisplay) {
    for (const char* name : kPrograms) {
        const QString program = QString::fromLatin1(name);
        for (const QString& option : {QStringLiteral("--help"), QStringLiteral("--version")}) {
            SCOPED_TRACE((program + QLatin1Char(' ') + option).toStdString());
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // As over SSH, also as root: no runtime folder either.
            for (const char* var :
                 {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
                env.remove(QString::fromLatin1(var));
            QProcess process;
            process.setProcessEnvironment(env);
            process.start(ShippedProgram::path(program), {option});
            ASSERT_TRUE(process.waitForFinished(30000));
            EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(process.exitCode(), 0);
            const QString out = QString::fromUtf8(process.readAllStandardOutput());
            EXPECT_EQ(process.readAllStandardError(), QByteArray());
            if (option == QLatin1String("--version")) {
                EXPECT_EQ(out, program + QStringLiteral(" " SOUNDLAB_VERSION "\n"));
            } else {
                EXPECT_TRUE(out.startsWith(QStringLiteral("Usage: "))) << out.toStdString();
                EXPECT_TRUE(out.contains(QStringLiteral("--version"))) << out.toStdString();
            }
        }
    }
}

// From / (root may write there, a pupil may not), with $XDG_DATA_HOME unset,
// set to a folder whose parents are missing too, or relative (which the
// desktop's rules ignore). The tone file lands in the user's folder and
// nowhere else; with a sound server the tone plays, so no box is shown.
TEST(MenuEntry, ASynthesizerFromTheRootFolderWorksInTheUsersOwnFolder) {
    enum DataHome { Unset, MissingFolder, Relative };
    const struct {
        const char* program;
        const char* start; // the command that starts the tone
        DataHome dataHome;
        const char* folder; // below the temporary folder
    } cases[] = {
        {"ovtone30", "START1", Unset, "home/.local/share/soundlab"},
        {"ovtone4", "Button1", MissingFolder, "xdg/data/soundlab"},
        {"ovtone30", "START1", Relative, "home/.local/share/soundlab"},
    };
    const QFileInfo inRoot(QStringLiteral("/Vzor.wav"));
    const QDateTime rootFileTime = inRoot.exists() ? inRoot.lastModified() : QDateTime();
    for (const auto& c : cases) {
        const QString program = QString::fromLatin1(c.program);
        SCOPED_TRACE(c.folder);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString home = dir.filePath(QStringLiteral("home"));
        ASSERT_TRUE(QDir().mkpath(home));
        ShippedProgram synth(program);
        synth.setWorkingDirectory(QStringLiteral("/"));
        synth.setEnvironment(QStringLiteral("HOME"), home);
        switch (c.dataHome) {
        case Unset:
            synth.unsetEnvironment(QStringLiteral("XDG_DATA_HOME"));
            break;
        case MissingFolder:
            synth.setEnvironment(QStringLiteral("XDG_DATA_HOME"),
                                 dir.filePath(QStringLiteral("xdg/data")));
            break;
        case Relative:
            synth.setEnvironment(QStringLiteral("XDG_DATA_HOME"), QStringLiteral("xdg/data"));
            break;
        }
        ASSERT_TRUE(synth.start(EntryArguments(program)));
        ASSERT_TRUE(synth.waitForView([](const ShippedProgram::View& v) { return v.hasWindow; }));

        synth.command((QByteArray("trigger ") + c.start).constData());
        const QString tone = dir.filePath(QString::fromLatin1(c.folder) + "/Vzor.wav");
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo(tone).size() == 248; }, 30000));
        if (SoundServerAvailable())
            EXPECT_TRUE(synth.view().boxes.isEmpty()) << synth.view().boxes.join('|').toStdString();
        else
            synth.command("accept");

        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(tone).path()).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_EQ(QDir(home).entryList(QDir::Files | QDir::Hidden), QStringList());
        const QFileInfo rootNow(QStringLiteral("/Vzor.wav"));
        EXPECT_EQ(rootNow.exists() ? rootNow.lastModified() : QDateTime(), rootFileTime);
        synth.command("close");
        ASSERT_TRUE(synth.waitForFinished());
        EXPECT_EQ(synth.process().exitCode(), 0);
    }
}

// A home that is not a folder: the user's folder cannot be made, which one
// line says, and the synthesizer works where it was started.
TEST(MenuEntry, AUserFolderThatCannotBeMadeIsToldAndTheCurrentFolderKept) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString home = dir.filePath(QStringLiteral("home"));
    {
        QFile file(home);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ShippedProgram synth(QStringLiteral("ovtone30"));
    synth.setWorkingDirectory(dir.path());
    synth.setEnvironment(QStringLiteral("HOME"), home);
    synth.unsetEnvironment(QStringLiteral("XDG_DATA_HOME"));
    synth.captureErrors();
    ASSERT_TRUE(synth.start(EntryArguments(QStringLiteral("ovtone30"))));
    ASSERT_TRUE(synth.waitForView([](const ShippedProgram::View& v) { return v.hasWindow; }));
    // Qt's own warnings may be there too.
    EXPECT_TRUE(
        synth.errors().contains(QStringLiteral("ovtone30: cannot work in "
                                               "%1/.local/share/soundlab (Not a directory); "
                                               "working in %2\n")
                                    .arg(home, dir.path())))
        << synth.errors().toStdString();

    synth.command("trigger START1");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return QFileInfo(dir.filePath(QStringLiteral("Vzor.wav"))).size() == 248; }, 30000));
    if (!SoundServerAvailable())
        synth.command("accept");
    synth.command("close");
    ASSERT_TRUE(synth.waitForFinished());
    EXPECT_EQ(synth.process().exitCode(), 0);
}

// The first failed connection is told once, however often the program
// tries again; duoscope also shows its notice, which blocks nothing.
// Each window carries its program's icon, which the window manager shows
// (_NET_WM_ICON on X11).
TEST(WindowIcon, EachProgramsWindowHasItsOwn) {
    for (const QString& program :
         {QStringLiteral("duoscope"), QStringLiteral("ovtone30"), QStringLiteral("ovtone4")}) {
        SCOPED_TRACE(program.toStdString());
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ShippedProgram shipped(program);
        shipped.setWorkingDirectory(dir.path());
        shipped.setEnvironment(QStringLiteral("PULSE_SERVER"),
                               QStringLiteral("unix:") + dir.path() + QStringLiteral("/none"));
        ASSERT_TRUE(shipped.start());
        EXPECT_TRUE(shipped.waitForView([](const ShippedProgram::View& v) { return v.hasWindow; }));
        EXPECT_EQ(shipped.view().icon, 256);
        shipped.command("close");
        EXPECT_TRUE(shipped.waitForFinished());
    }
}

TEST(NoSoundServer, EachProgramSaysSoOnceOnStandardError) {
    for (const char* name : kPrograms) {
        const QString program = QString::fromLatin1(name);
        SCOPED_TRACE(name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ShippedProgram shipped(program);
        shipped.setWorkingDirectory(dir.path());
        shipped.setEnvironment(QStringLiteral("PULSE_SERVER"),
                               QStringLiteral("unix:") + dir.filePath(QStringLiteral("none")));
        shipped.captureErrors();
        ASSERT_TRUE(shipped.start());
        const QString line = program + QStringLiteral(": no sound server answers (");
        ASSERT_TRUE(QTest::qWaitFor([&] { return shipped.errors().contains(line); }, 30000))
            << shipped.errors().toStdString();
        if (program == QLatin1String("duoscope")) {
            EXPECT_TRUE(shipped.waitForView([](const ShippedProgram::View& v) {
                return v.labels.value(QStringLiteral("ServerNotice"))
                    .startsWith(QStringLiteral("Zvukový server neodpovídá"));
            }));
        }
        // Several attempts more, a few a second.
        QTest::qWait(1000);
        shipped.command("close");
        ASSERT_TRUE(shipped.waitForFinished());
        EXPECT_EQ(shipped.process().exitCode(), 0);
        EXPECT_EQ(shipped.errors().count(line), 1) << shipped.errors().toStdString();
    }
}

TEST(VolumeControl, AMissingOneIsToldInACzechBoxAndOnStandardError) {
    const struct {
        const char* program;
        const char* command;
    } cases[] = {
        {"duoscope", "mix1"}, {"ovtone30", "zobrazenmixnhopultu1"}, {"ovtone4", "Button4"}};
    for (const auto& c : cases) {
        const QString program = QString::fromLatin1(c.program);
        SCOPED_TRACE(c.program);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ShippedProgram shipped(program);
        shipped.setWorkingDirectory(dir.path());
        // A search path with no programs in it, and no sound server to touch.
        shipped.setEnvironment(QStringLiteral("PATH"), dir.path());
        shipped.setEnvironment(QStringLiteral("PULSE_SERVER"),
                               QStringLiteral("unix:") + dir.filePath(QStringLiteral("none")));
        shipped.captureErrors();
        ASSERT_TRUE(shipped.start());
        ASSERT_TRUE(shipped.waitForView([](const ShippedProgram::View& v) { return v.hasWindow; }));

        shipped.command((QByteArray("trigger ") + c.command).constData());
        EXPECT_TRUE(shipped.waitForView([](const ShippedProgram::View& v) {
            return v.boxes.contains(QStringLiteral(
                "Mixážní pult nelze otevřít: program pavucontrol není nainstalován."));
        }));
        EXPECT_TRUE(shipped.errors().contains(
            program + QStringLiteral(": the volume control pavucontrol is not installed")))
            << shipped.errors().toStdString();
        shipped.command("accept");
        ASSERT_TRUE(
            shipped.waitForView([](const ShippedProgram::View& v) { return v.boxes.isEmpty(); }));
        shipped.command("close");
        ASSERT_TRUE(shipped.waitForFinished());
        EXPECT_EQ(shipped.process().exitCode(), 0);
    }
}

// The tests' server goes away for a few seconds and comes back: duoscope
// says both on standard error, shows its notice meanwhile and takes it away
// by itself.
TEST(LostSoundServer, DuoscopeTellsOfTheLossAndTheReturn) {
    SOUNDLAB_NEED_SOUND_SERVER();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ShippedProgram duoscope(QStringLiteral("duoscope"));
    duoscope.setWorkingDirectory(dir.path());
    duoscope.captureErrors();
    ASSERT_TRUE(duoscope.start());
    const auto noticeShown = [](const ShippedProgram::View& v) {
        return v.labels.contains(QStringLiteral("ServerNotice"));
    };
    ASSERT_TRUE(duoscope.waitForView([](const ShippedProgram::View& v) { return v.hasWindow; }));
    // A server stopped while the program still connects leaves it nothing
    // to lose; a slow (sanitized) program can take seconds for that.
    ASSERT_TRUE(duoscope.waitForSoundStream()) << duoscope.errors().toStdString();
    // Connected: the window looks as it always does.
    EXPECT_FALSE(noticeShown(duoscope.view()));

    bool shownWhileDown = false;
    ASSERT_TRUE(RestartSoundServer(5, [&] { shownWhileDown = duoscope.waitForView(noticeShown); }));
    EXPECT_TRUE(shownWhileDown);
    EXPECT_TRUE(
        duoscope.waitForView([&](const ShippedProgram::View& v) { return !noticeShown(v); }));

    const QString errors = duoscope.errors();
    const qsizetype lost =
        errors.indexOf(QStringLiteral("duoscope: lost the sound server; connecting again\n"));
    const qsizetype back =
        errors.indexOf(QStringLiteral("duoscope: connected to the sound server again\n"));
    EXPECT_GE(lost, 0) << errors.toStdString();
    EXPECT_GT(back, lost) << errors.toStdString();
    EXPECT_FALSE(errors.contains(QStringLiteral("no sound server answers")))
        << errors.toStdString();
    duoscope.command("close");
    EXPECT_TRUE(duoscope.waitForFinished());
}

} // namespace
