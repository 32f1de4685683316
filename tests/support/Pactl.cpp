/*
 * Runs one blocking process for up to 10 s; a timeout or failed start returns false and leaves out
 * untouched.
 */
#include "Pactl.h"

#include <QProcess>

bool Pactl(const QStringList& args, QByteArray* out) {
    QProcess pactl;
    pactl.start("pactl", args);
    if (!pactl.waitForFinished(10000)) {
        pactl.kill();
        pactl.waitForFinished();
        return false;
    }
    // Filled even when the exit code then reports failure.
    if (out)
        *out = pactl.readAllStandardOutput();
    return pactl.exitStatus() == QProcess::NormalExit && pactl.exitCode() == 0;
}
