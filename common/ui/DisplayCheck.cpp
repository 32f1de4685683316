/*
 * Predicts whether a window could open, from the platform and display given or, where these are
 * empty, from the environment. MissingDisplay works out the platforms to try, then asks CheckX,
 * which really connects, or CheckWayland, which only looks whether a variable is set. Both return
 * nothing on success and a reason otherwise, which Needed wraps into the full sentence.
 */
#include "DisplayCheck.h"

#include <QStringList>

#include <xcb/xcb.h>

namespace {

QString Environment(const char* name) {
    return qEnvironmentVariable(name);
}

// Nothing when the X display answers.
std::optional<QString> CheckX(const QString& display) {
    if (display.isEmpty())
        return QStringLiteral("není nastaven DISPLAY");
    const QByteArray name = display.toLocal8Bit();
    xcb_connection_t* connection = xcb_connect(name.constData(), nullptr);
    // xcb_connect does not return null on failure: the error code tells, and the connection must
    // be disconnected even then.
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (answers)
        return std::nullopt;
    return QStringLiteral("displej %1 neodpovídá").arg(display);
}

std::optional<QString> CheckWayland() {
    if (Environment("WAYLAND_DISPLAY").isEmpty())
        return QStringLiteral("není nastaven WAYLAND_DISPLAY");
    return std::nullopt;
}

QString Needed(const QString& why) {
    return QStringLiteral("okno potřebuje grafický displej, ale %1").arg(why);
}

} // namespace

std::optional<QString> MissingDisplay(const QString& platform, const QString& display) {
    const QString chosen = platform.isEmpty() ? Environment("QT_QPA_PLATFORM") : platform;
    const QString xDisplay = display.isEmpty() ? Environment("DISPLAY") : display;
    if (chosen.isEmpty()) {
        // Qt takes Wayland or X, whichever the session has.
        if (!CheckWayland())
            return std::nullopt;
        if (xDisplay.isEmpty())
            return Needed(QStringLiteral("není nastaven DISPLAY ani WAYLAND_DISPLAY"));
        if (const auto why = CheckX(xDisplay))
            return Needed(*why);
        return std::nullopt;
    }
    // "wayland;xcb" tries each in turn; "offscreen:size=..." carries options.
    std::optional<QString> why;
    // The first entry that can work ends the search. For "wayland;xcb" without WAYLAND_DISPLAY but
    // with an answering X display, the first pass sets a reason and the second clears it. If both
    // fail, the last entry's reason is reported.
    for (const QString& entry : chosen.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = entry.section(QLatin1Char(':'), 0, 0).trimmed();
        if (name == QLatin1String("xcb"))
            why = CheckX(xDisplay);
        else if (name.startsWith(QLatin1String("wayland")))
            why = CheckWayland();
        else
            return std::nullopt;
        if (!why)
            return std::nullopt;
    }
    // Still empty here only when the list had no entries, as for ";".
    return why ? std::optional<QString>(Needed(*why)) : std::nullopt;
}
