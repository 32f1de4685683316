/*
 * Controls the test sound server through a shell script that takes a verb and the server's
 * directory. Stopping and starting block the calling thread until the script ends, while a restart
 * waits inside the Qt event loop and probes for the moment the server is gone. All three fail at
 * once when the environment names no directory.
 */
#include "SoundServer.h"

#include "MonitorRecorder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>

namespace {

bool RunScript(const QStringList& args) {
    QProcess script;
    script.setStandardOutputFile(QProcess::nullDevice());
    script.start(QStringLiteral(SOUNDLAB_SOURCE_DIR "/scripts/sound-server.sh"), args);
    return script.waitForFinished(60000) && script.exitStatus() == QProcess::NormalExit &&
           script.exitCode() == 0;
}

} // namespace

bool StopSoundServer() {
    const QString dir = qEnvironmentVariable("SOUNDLAB_SOUND_SERVER_DIR");
    return !dir.isEmpty() && RunScript({QStringLiteral("stop"), dir});
}

bool StartSoundServer() {
    const QString dir = qEnvironmentVariable("SOUNDLAB_SOUND_SERVER_DIR");
    QFile kind(dir + QStringLiteral("/kind"));
    if (dir.isEmpty() || !kind.open(QIODevice::ReadOnly))
        return false;
    // The kind file holds the script's third argument; trimming drops its line end.
    return RunScript({QStringLiteral("start"), dir, QString::fromUtf8(kind.readAll().trimmed())});
}

bool RestartSoundServer(double gapSeconds, const std::function<void()>& whileDown) {
    const QString dir = qEnvironmentVariable("SOUNDLAB_SOUND_SERVER_DIR");
    if (dir.isEmpty())
        return false;
    QProcess script;
    script.start(QStringLiteral(SOUNDLAB_SOURCE_DIR "/scripts/sound-server.sh"),
                 {QStringLiteral("restart"), dir, QString::number(gapSeconds)});
    // The event loop runs on meanwhile, as the programs' would.
    bool ranWhileDown = !whileDown;
    QElapsedTimer sinceProbe;
    sinceProbe.start();
    auto finished = [&] {
        // Probes at most every 50 ms and only until one fails. If the script ends before a probe
        // finds the server gone, whileDown never runs and the result is false.
        if (!ranWhileDown && sinceProbe.elapsed() >= 50) {
            sinceProbe.restart();
            if (!SoundServerAvailable()) {
                ranWhileDown = true;
                whileDown();
            }
        }
        return script.state() == QProcess::NotRunning;
    };
    // Waiting also processes the events that update script.state().
    if (!QTest::qWaitFor(finished, 60000)) {
        script.kill();
        script.waitForFinished();
        return false;
    }
    return ranWhileDown && script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0;
}
