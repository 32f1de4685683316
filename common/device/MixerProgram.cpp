/*
 * Launches a volume control as a detached process that outlives this one, passing no arguments,
 * and reports a failed start through Diagnose with the name tried.
 */
#include "MixerProgram.h"

#include "Diagnostics.h"

#include <QProcess>
#include <QString>

bool StartMixerProgram([[maybe_unused]] const char* windowsName) {
#ifdef Q_OS_WIN
    const QString program = QString::fromLocal8Bit(windowsName);
#else
    const QString program = QStringLiteral("pavucontrol");
#endif
    if (QProcess::startDetached(program, {}))
        return true;
    Diagnose(QStringLiteral("the volume control %1 is not installed or cannot start "
                            "(Debian package pavucontrol)")
                 .arg(program));
    return false;
}
