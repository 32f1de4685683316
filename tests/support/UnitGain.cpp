/*
 * Runs pactl twice for each device, volume to 100% and then mute off; the first command that fails
 * ends the loop and its arguments become the failure message, while an empty list succeeds.
 */
#include "UnitGain.h"

#include "Pactl.h"

::testing::AssertionResult SetUnitGain(std::initializer_list<ServerDevice> devices) {
    for (const ServerDevice& d : devices) {
        const QString kind = QString::fromLatin1(d.kind);
        const QString name = QString::fromLatin1(d.name);
        for (const QStringList& args : {QStringList{"set-" + kind + "-volume", name, "100%"},
                                        QStringList{"set-" + kind + "-mute", name, "0"}})
            if (!Pactl(args))
                return ::testing::AssertionFailure() << "pactl " << args.join(' ').toStdString();
    }
    return ::testing::AssertionSuccess();
}
