/*
 * Builds the whole line first, converts it to the local 8-bit encoding, writes it in one call and
 * flushes.
 */
#include "Diagnostics.h"

#include <QCoreApplication>

#include <cstdio>

void Diagnose(const QString& line) {
    const QByteArray text =
        (QCoreApplication::applicationName() + QStringLiteral(": ") + line + QLatin1Char('\n'))
            .toLocal8Bit();
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stderr);
    std::fflush(stderr);
}
