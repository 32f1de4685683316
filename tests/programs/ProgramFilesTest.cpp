// The files the programs are told to write from the command line: checked
// before anything is measured or shown, written whole or not at all, a
// link under the name replaced and never written through.
#include "PlantedNames.h"
#include "ShippedProgram.h"
#include "SmallTmpfs.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using planted::Kind;

// exitCode stays -1 when the program did not start, did not end in time or crashed, so no expected
// code of a test can match by chance.
struct Outcome {
    int exitCode = -1;
    QString err;
};

// The built program run to its end in `dir`, offscreen, with no sound
// server; a synthesizer's tone is started by a click.
Outcome RunIn(const QString& dir, const char* program, const QStringList& args,
              bool clickTone = false) {
    ShippedProgram p{QString::fromLatin1(program)};
    p.captureErrors();
    p.setWorkingDirectory(dir);
    // The name "none" must stay unused in `dir`: no socket there means no server, and the case "no
    // such folder" counts on it too.
    p.setEnvironment(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + dir + "/none");
    Outcome o;
    if (!p.start(args))
        return o;
    // Each step waits for what the next one needs: the window before the click, the error box
    // before "accept". A wait that fails is only recorded, so "close" is still sent and the
    // program is not left running until the timeout below.
    if (clickTone) {
        EXPECT_TRUE(p.waitForView([](const ShippedProgram::View& v) { return v.hasWindow; }));
        p.command("click 400 150");
        EXPECT_TRUE(p.waitForView([](const ShippedProgram::View& v) {
            return v.boxes.contains(QStringLiteral("Chyba startu"));
        }));
        p.command("accept");
        p.command("close");
    }
    // Two minutes at most. On a timeout `err` stays empty as well, since standard error is read
    // only after the end.
    if (!p.waitForFinished(120000))
        return o;
    // QProcess gives a meaningful exit code only after a normal exit; after a crash -1 stays, but
    // what the program said is still returned.
    if (p.process().exitStatus() == QProcess::NormalExit)
        o.exitCode = p.process().exitCode();
    o.err = p.errors();
    return o;
}

// The measurement the cases add their file options to. It succeeds without a sound server, which
// RunIn takes away.
const QStringList kMeasure = {"--loopback", "--frequency-response=1000:2000:5"};

// Trimming comes first because the text ends in a newline: section -1 of "a\nb\n" would be empty,
// of "a\nb" it is "b".
QString LastLine(const QString& text) {
    return text.trimmed().section(QLatin1Char('\n'), -1);
}

// Each refusal comes before anything is measured: its one line is all
// that standard error holds, and what bore the name is as it was.
TEST(ProgramFiles, TargetsAreCheckedBeforeMeasuring) {
    // 252 letters and ".csv" make 256 bytes, one more than the 255 that Linux file systems
    // commonly allow in a name.
    const QString tooLong = QString(252, QLatin1Char('n')) + ".csv";
    const struct {
        const char* name;
        const char* program;
        QStringList args;
        Kind kind;      // planted at `at`
        const char* at; // leading to `to`, for a link
        const char* to;
        // In these cases 1 goes with a target that cannot be written, 2 with two options that lead
        // to the same file.
        int exitCode;
        // Without the program's name before it and the newline after it, which the comparison
        // below adds.
        QString err;
    } cases[] = {
        {"a pipe as the table", "duoscope", kMeasure + QStringList{"--output=out.csv"}, Kind::Fifo,
         "out.csv", "", 1, "Soubor out.csv nelze zapsat: je to roura (FIFO), ne soubor"},
        {"a folder as the plot", "duoscope",
         kMeasure + QStringList{"--output=out.csv", "--plot=out.svg"}, Kind::Folder, "out.svg", "",
         1, "Soubor out.svg nelze zapsat: je to složka"},
        {"a device as the plot", "duoscope",
         kMeasure + QStringList{"--output=out.csv", "--plot=out.png"}, Kind::Device, "out.png", "",
         1, "Soubor out.png nelze zapsat: je to zařízení, ne soubor"},
        {"a name too long", "duoscope", kMeasure + QStringList{"--output=" + tooLong},
         Kind::Nothing, "", "", 1, "Soubor " + tooLong + " nelze zapsat: název je příliš dlouhý"},
        {"no such folder", "duoscope", kMeasure + QStringList{"--output=none/out.csv"},
         Kind::Nothing, "", "", 1, "Soubor none/out.csv nelze zapsat: složka neexistuje"},
        {"a link from the plot to the table", "duoscope",
         kMeasure + QStringList{"--output=out.csv", "--plot=out.svg"}, Kind::Link, "out.svg",
         "out.csv", 2, "volby --output a --plot jmenují týž soubor: out.svg"},
        {"a link to a table not made yet", "duoscope",
         kMeasure + QStringList{"--output=out.csv", "--plot=out.svg"}, Kind::DanglingLink,
         "out.svg", "out.csv", 2, "volby --output a --plot jmenují týž soubor: out.svg"},
        {"the link through ..", "duoscope",
         kMeasure + QStringList{"--output=out.csv", "--plot=sub/../out.svg"}, Kind::DanglingLink,
         "out.svg", "out.csv", 2, "volby --output a --plot jmenují týž soubor: sub/../out.svg"},
        {"a hard link", "duoscope", kMeasure + QStringList{"--output=out.csv", "--plot=out.svg"},
         Kind::HardLink, "out.svg", "out.csv", 2,
         "volby --output a --plot jmenují týž soubor: out.svg"},
        {"a pipe as the screenshot",
         "duoscope",
         {"--loopback", "--screenshot=shot.png"},
         Kind::Fifo,
         "shot.png",
         "",
         1,
         "Soubor shot.png nelze zapsat: je to roura (FIFO), ne soubor"},
        {"a folder as a synthesizer's screenshot",
         "ovtone30",
         {"--screenshot", "shot.png"},
         Kind::Folder,
         "shot.png",
         "",
         1,
         "Soubor shot.png nelze zapsat: je to složka"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        // Only "sub/../out.svg" needs this folder, but it is made for every case, before the
        // listing, so it never counts as a change.
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
        const QString at = dir.filePath(QString::fromLatin1(c.at));
        // Only a device may fail to be planted; with another kind the failure is recorded and the
        // case passed over.
        if (!planted::Plant(c.kind, at, QString::fromLatin1(c.to))) {
            EXPECT_EQ(c.kind, Kind::Device) << "cannot plant";
            continue; // a device node needs root
        }
        // Taken after planting. Where only the plot is refused, out.csv could have been written,
        // so an unchanged listing shows that both targets were checked before either was made.
        const QStringList before = planted::Entries(dir.path());
        const QString type = planted::TypeAt(at);
        const Outcome o = RunIn(dir.path(), c.program, c.args);
        EXPECT_EQ(o.exitCode, c.exitCode);
        // The whole text is compared, so a second line or a progress note fails too. A folder as
        // the plot gives "duoscope: Soubor out.svg nelze zapsat: je to složka" and a newline.
        EXPECT_EQ(o.err.toStdString(),
                  (QString::fromLatin1(c.program) + ": " + c.err + "\n").toStdString());
        EXPECT_EQ(planted::Entries(dir.path()).join(' ').toStdString(),
                  before.join(' ').toStdString());
        // The listing compares names only; a pipe replaced by a plain file of the same name shows
        // up just here.
        EXPECT_EQ(planted::TypeAt(at), type);
    }
}

// A link under a name that the command writes is replaced by the file;
// what it led to keeps its bytes, and a dangling one makes nothing there.
TEST(ProgramFiles, LinksAreReplacedNeverWrittenThrough) {
    QTemporaryDir dir;
    ASSERT_TRUE(planted::Plant(Kind::Link, dir.filePath("link.csv"), dir.filePath("victim.txt")));
    ASSERT_TRUE(planted::Plant(Kind::DanglingLink, dir.filePath("dangling.svg"), "nothing.svg"));
    ASSERT_TRUE(planted::Plant(Kind::Link, dir.filePath("link.png"), dir.filePath("victim.png"),
                               "precious picture"));
    const Outcome measured =
        RunIn(dir.path(), "duoscope",
              kMeasure + QStringList{"--output", "link.csv", "--plot", "dangling.svg"});
    ASSERT_EQ(measured.exitCode, 0) << measured.err.toStdString();
    const Outcome shot = RunIn(dir.path(), "duoscope", {"--loopback", "--screenshot", "link.png"});
    ASSERT_EQ(shot.exitCode, 0) << shot.err.toStdString();

    // Checked before the contents: reading through a link still in place would find the new bytes
    // in the victim and look right.
    for (const char* name : {"link.csv", "dangling.svg", "link.png"})
        EXPECT_EQ(planted::TypeAt(dir.filePath(name)), QStringLiteral("file")) << name;
    EXPECT_TRUE(planted::Read(dir.filePath("link.csv")).startsWith("f [Hz],UL [mV]"));
    // QImage needs Qt's SVG image plugin for this; without it the image is null whatever the file
    // holds.
    EXPECT_FALSE(QImage(dir.filePath("dangling.svg")).isNull());
    EXPECT_FALSE(QImage(dir.filePath("link.png")).isNull());
    EXPECT_EQ(planted::Read(dir.filePath("victim.txt")), QByteArray("precious"));
    EXPECT_EQ(planted::Read(dir.filePath("victim.png")), QByteArray("precious picture"));
    // The full listing also shows that no nothing.svg was made through the dangling link and that
    // no temporary file stayed behind.
    EXPECT_EQ(planted::Entries(dir.path()),
              (QStringList{"dangling.svg", "link.csv", "link.png", "victim.png", "victim.txt"}));
}

// On a disk that runs full while the command measures, each file it was to
// write keeps its good old bytes, the run ends with 1 and says why last.
TEST(ProgramFiles, AFullDiskKeepsTheGoodFiles) {
    SmallTmpfs disk;
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here";
    QTemporaryDir elsewhere;
    const struct {
        const char* name;
        const char* program;
        QStringList args; // `full` stands for the disk's folder
        const char* kept;
        // Also marks the synthesizer's case below: its working folder, its exit code and where its
        // message is looked for.
        bool clickTone;
    } cases[] = {
        {"the table", "duoscope", kMeasure + QStringList{"--output=full/keep.csv"}, "keep.csv",
         false},
        {"the plot as SVG", "duoscope",
         kMeasure + QStringList{"--output=ok.csv", "--plot=full/keep.svg"}, "keep.svg", false},
        {"the plot as PNG", "duoscope",
         kMeasure + QStringList{"--output=ok.csv", "--plot=full/keep.png"}, "keep.png", false},
        {"the screenshot",
         "duoscope",
         {"--loopback", "--screenshot=full/keep.png"},
         "keep.png",
         false},
        {"a synthesizer's tone", "ovtone30", {}, "Vzor.wav", true},
    };
    // The arguments are fixed before the mount point is known, so they reach the disk through this
    // link. The commands run outside the disk, where ok.csv has room and only the plot can fail.
    ASSERT_TRUE(QFile::link(disk.path(), elsewhere.filePath("full")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString kept = disk.filePath(QString::fromLatin1(c.kept));
        // Planted before the disk is filled, as there would be no room for it afterwards.
        ASSERT_TRUE(planted::Plant(Kind::File, kept));
        disk.fill();
        const QStringList before = planted::Entries(disk.path());
        const bool synthesizer = c.clickTone;
        // The synthesizer is given no path and writes Vzor.wav to its working folder, so it has to
        // run on the full disk itself.
        const Outcome o =
            RunIn(synthesizer ? disk.path() : elsewhere.path(), c.program, c.args, c.clickTone);
        // A command repeats the name as it was given, "full/keep.csv"; the synthesizer names the
        // file by its full path.
        const QString shown = synthesizer ? kept : QStringLiteral("full/") + c.kept;
        // The synthesizer reports the failure in a box and is then closed as usual, hence 0.
        EXPECT_EQ(o.exitCode, synthesizer ? 0 : 1);
        const QString said = QString::fromLatin1(c.program) + ": Soubor " + shown +
                             " nelze zapsat: na disku není místo";
        // The command's last line; the window's among the platform's notes.
        if (synthesizer) {
            EXPECT_TRUE(o.err.contains(said + "\n")) << o.err.toStdString();
        } else {
            EXPECT_EQ(LastLine(o.err).toStdString(), said.toStdString());
        }
        EXPECT_EQ(planted::Read(kept), QByteArray("old contents"));
        // The filler is in both listings; a half-written temporary file would be in the second
        // only.
        EXPECT_EQ(planted::Entries(disk.path()), before);
        // Makes room again, or the next case could not plant its file.
        QFile::remove(disk.filePath(QStringLiteral("filler")));
        QFile::remove(kept);
    }
}

} // namespace
