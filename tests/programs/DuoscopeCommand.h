#pragma once

// duoscope's command line run as a child process, for the tests of its
// measurements.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

struct Outcome {
    int exitCode = -1;
    QString err;
};

// Runs the built duoscope to its end, the event loop going meanwhile (a
// tone may be playing from this process); `server` false points it at a
// socket where no sound server listens.
inline Outcome RunDuoscope(const QStringList& args, const QString& dir, bool server) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM")); // the command needs no display
    // No calibration of the user's: the program's factors.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir + QStringLiteral("/config"));
    if (!server)
        env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + dir + "/none");
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir);
    p.start(QStringLiteral(SOUNDLAB_BIN_DIR "/scope/duoscope"), args);
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 120000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardError())};
}
