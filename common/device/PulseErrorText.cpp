/*
 * Turns error codes into short lower-case Czech phrases with no full stop, so that they can stand
 * inside a longer message; codes that mean much the same to a user share one.
 */
#include "PulseErrorText.h"

#include <pulse/def.h>

QString CzechPulseError(int code) {
    switch (code) {
    case PA_ERR_CONNECTIONREFUSED:
        return QStringLiteral("spojení odmítnuto");
    case PA_ERR_TIMEOUT:
        return QStringLiteral("neodpověděl včas");
    case PA_ERR_ACCESS:
    case PA_ERR_AUTHKEY:
        return QStringLiteral("přístup odepřen");
    case PA_ERR_INVALIDSERVER:
        return QStringLiteral("neplatná adresa serveru");
    case PA_ERR_CONNECTIONTERMINATED:
        return QStringLiteral("spojení se přerušilo");
    case PA_ERR_VERSION:
    case PA_ERR_PROTOCOL:
        return QStringLiteral("server mluví jiným protokolem");
    case PA_ERR_INTERNAL:
        return QStringLiteral("vnitřní chyba");
    default:
        // Keeps the number for codes without a phrase: 42 ends in "číslo 42".
        return QStringLiteral("chyba zvukového serveru číslo %1").arg(code);
    }
}
