#include "SoundServer.h"

#include <QProcess>
#include <QTest>

bool RestartSoundServer(double gapSeconds) {
    const QString dir = qEnvironmentVariable("SOUNDLAB_SOUND_SERVER_DIR");
    if (dir.isEmpty())
        return false;
    QProcess script;
    script.start(QStringLiteral(SOUNDLAB_SOURCE_DIR "/scripts/sound-server.sh"),
                 {QStringLiteral("restart"), dir, QString::number(gapSeconds)});
    // The event loop runs on meanwhile, as the programs' would.
    if (!QTest::qWaitFor([&] { return script.state() == QProcess::NotRunning; }, 60000)) {
        script.kill();
        script.waitForFinished();
        return false;
    }
    return script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0;
}
