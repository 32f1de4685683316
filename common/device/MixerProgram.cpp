#include "MixerProgram.h"

#include <QProcess>
#include <QString>

void StartMixerProgram([[maybe_unused]] const char* windowsName) {
#ifdef Q_OS_WIN
    QProcess::startDetached(QString::fromLocal8Bit(windowsName), {});
#else
    QProcess::startDetached(QStringLiteral("pavucontrol"), {});
#endif
}
