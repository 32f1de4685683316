// The three programs' command lines are read before anything starts: a
// wrong line ends with its one line and exit code 2, a window with no
// display with exit code 1, with a display and without, and none of them
// makes the application object (the window inspector, loaded with it,
// would write its state).
#include "ShippedProgram.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Starts the real programs as child processes with command lines that cannot lead to a window, and
// compares how they end with tables of expected messages. Start runs one program in a fresh
// temporary folder under one of the Screen settings and returns what it saw as an Outcome. Each
// test loops over its cases and its screens, and Trace labels the failures of one combination.
// Nothing is shared between runs, so a case can be added or moved without touching the others.
enum class Screen { Offscreen, None, Unreachable };

// The defaults describe a failed run: a program that does not start or does not finish in time
// keeps exit code -1 and madeApplication true, so it cannot pass the checks for 1 or 2 and for no
// application object.
struct Outcome {
    int exitCode = -1;
    QString err;
    bool madeApplication = true;
    QStringList left; // what is in the working folder afterwards
};

Outcome Start(const char* program, const QStringList& args, Screen screen) {
    QTemporaryDir dir;
    ShippedProgram p{QString::fromLatin1(program)};
    p.captureErrors();
    p.setWorkingDirectory(dir.path());
    // The socket path lies in the new, empty folder, so nothing listens there and a sound server
    // on the test machine is not reached.
    p.setEnvironment(QStringLiteral("PULSE_SERVER"),
                     QStringLiteral("unix:") + dir.path() + "/none");
    // Both variables go for every screen, Offscreen included; otherwise the display of the desktop
    // the tests run on would reach the program.
    p.unsetEnvironment(QStringLiteral("WAYLAND_DISPLAY"));
    p.unsetEnvironment(QStringLiteral("DISPLAY"));
    if (screen != Screen::Offscreen)
        p.unsetEnvironment(QStringLiteral("QT_QPA_PLATFORM"));
    // This has to follow the removal above, which also applies to Unreachable and would take the
    // xcb setting away again.
    if (screen == Screen::Unreachable) {
        p.setEnvironment(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        p.setEnvironment(QStringLiteral("DISPLAY"), QStringLiteral(":97531"));
    }
    Outcome run;
    if (!p.start(args) || !p.waitForFinished(30000))
        return run;
    // A crashed program has no meaningful exit code and stays at -1.
    if (p.process().exitStatus() == QProcess::NormalExit)
        run.exitCode = p.process().exitCode();
    run.err = p.errors();
    run.madeApplication = p.madeApplication();
    // Hidden entries count too, so a dot file left behind is noticed. Without NoDotAndDotDot the
    // list would hold "." and ".." and never be empty. It has to be read here, because the folder
    // is deleted when dir goes out of scope.
    run.left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    return run;
}

// "ovtone4 -platform, no display": what a case's failures are headed by.
std::string Trace(const char* program, const QStringList& args, Screen screen) {
    const char* where = screen == Screen::Offscreen ? "offscreen"
                        : screen == Screen::None    ? "no display"
                                                    : "a display that does not answer";
    return (QString::fromLatin1(program) + " " + args.join(' ') + ", " + where).toStdString();
}

TEST(ProgramLine, AWrongLineEndsWithItsMessageBeforeAnythingStarts) {
    // Twelve command lines on three screens make 36 runs; the expected text has no part that
    // depends on the screen.
    const struct {
        const char* program;
        QStringList args;
        const char* err;
    } cases[] = {
        {"duoscope",
         {"--frobnicate"},
         "neznámá volba „--frobnicate“; volby vypíše duoscope --help"},
        {"duoscope",
         {"--", "--frequency-response", "20:200", "--output", "a.csv"},
         "za „--“ nesmí nic následovat, duoscope bere jen volby: „--frequency-response“"},
        {"duoscope",
         {"--loopback", "rc-lowpass"},
         "nečekaný argument „rc-lowpass“; hodnota patří za rovnítko: --loopback=rc-lowpass"},
        {"duoscope", {"--loopback=wire", "--loopback"}, "volba --loopback je zadána dvakrát"},
        {"duoscope",
         {"--loopback", "--frequency-response", "20:200", "--output", "a.csv", "--output=b.csv"},
         "volba --output je zadána dvakrát"},
        {"duoscope", {"--screenshot"}, "volba --screenshot potřebuje hodnotu"},
        {"duoscope",
         {"--screenshot=a.png", "--frequency-response=20:200", "--output=a.csv"},
         "volby --screenshot a --frequency-response nejdou spolu"},
        {"duoscope",
         {"--plot", "a.svg"},
         "volba --plot patří k --frequency-response, --ringdown nebo --spectrum"},
        {"ovtone30", {"--user-folder=yes"}, "volba --user-folder nebere hodnotu"},
        {"ovtone30", {"--help-all"}, "neznámá volba „--help-all“; volby vypíše ovtone30 --help"},
        {"ovtone4",
         {"Vzor.wav"},
         "nečekaný argument „Vzor.wav“; ovtone4 bere jen volby (ovtone4 --help)"},
        {"ovtone4", {"-platform"}, "volba -platform potřebuje hodnotu"},
    };
    for (const auto& c : cases) {
        for (const Screen screen : {Screen::Offscreen, Screen::None, Screen::Unreachable}) {
            SCOPED_TRACE(Trace(c.program, c.args, screen));
            const Outcome run = Start(c.program, c.args, screen);
            EXPECT_EQ(run.exitCode, 2);
            // The whole of standard error is compared, so one extra warning line fails the case.
            // The std::string in the middle makes the + signs join text; two plain char pointers
            // could not be added.
            EXPECT_EQ(run.err.toStdString(), c.program + std::string(": ") + c.err + "\n");
            EXPECT_FALSE(run.madeApplication);
            EXPECT_TRUE(run.left.isEmpty()) << run.left.join(' ').toStdString();
        }
    }
}

// Where Qt would end the program in its platform plugin.
TEST(ProgramLine, AWindowWithNoDisplayEndsWithOneLine) {
    // Offscreen is left out here, since the message under test is about a display that is missing
    // or silent. Four command lines on two screens make eight runs.
    const struct {
        const char* program;
        QStringList args;
    } cases[] = {
        {"duoscope", {}},
        {"duoscope", {"--loopback=rc-lowpass"}},
        {"ovtone30", {}},
        {"ovtone4", {"--user-folder"}},
    };
    for (const auto& c : cases) {
        for (const Screen screen : {Screen::None, Screen::Unreachable}) {
            SCOPED_TRACE(Trace(c.program, c.args, screen));
            const Outcome run = Start(c.program, c.args, screen);
            EXPECT_EQ(run.exitCode, 1);
            // The display number in the text must stay the same as the one Start puts into
            // DISPLAY. For duoscope with Screen::None the line reads "duoscope: okno potřebuje
            // grafický displej, ale není nastaven DISPLAY ani WAYLAND_DISPLAY".
            EXPECT_EQ(run.err.toStdString(),
                      c.program + std::string(": okno potřebuje grafický displej, ale ") +
                          (screen == Screen::None ? "není nastaven DISPLAY ani WAYLAND_DISPLAY"
                                                  : "displej :97531 neodpovídá") +
                          "\n");
            EXPECT_FALSE(run.madeApplication);
        }
    }
}

} // namespace
