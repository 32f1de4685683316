/*
 * Reads pactl's JSON listings into a map whose entries compare with ==, and sets volumes through
 * pactl by the same keys.
 */
#include "MixerSnapshot.h"

#include "Pactl.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

// GoogleTest finds this by its name and uses it to show a device in failure messages.
void PrintTo(const PaDevice& device, std::ostream* os) {
    *os << device.channels << " [";
    for (auto v : device.volume)
        *os << ' ' << v;
    *os << " ]" << (device.mute ? " muted" : "");
}

Snapshot TakeSnapshot() {
    Snapshot snapshot;
    for (const QString kind : {"sink", "source"}) {
        QByteArray json;
        if (!Pactl({"-f", "json", "list", kind + "s"}, &json)) {
            ADD_FAILURE() << "pactl list " << kind.toStdString() << "s failed";
            // Drops the sinks already read, so a half-filled snapshot is never compared.
            return {};
        }
        for (const auto& entry : QJsonDocument::fromJson(json).array()) {
            const QJsonObject o = entry.toObject();
            PaDevice device;
            const QString channels = o["channel_map"].toString();
            device.channels = channels.toStdString();
            device.mute = o["mute"].toBool();
            const QJsonObject volume = o["volume"].toObject();
            // The JSON object has no channel order of its own; the channel map supplies it.
            for (const QString& position : channels.split(','))
                device.volume.push_back(
                    static_cast<std::uint32_t>(volume[position].toObject()["value"].toInteger()));
            snapshot[(kind + ' ' + o["name"].toString()).toStdString()] = device;
        }
    }
    return snapshot;
}

void SetRaw(const std::string& key, const Volumes& volume) {
    const QString k = QString::fromStdString(key);
    // "source aux2" becomes "set-source-volume aux2"; everything after the first blank is the
    // name.
    QStringList args{"set-" + k.section(' ', 0, 0) + "-volume", k.section(' ', 1)};
    for (auto v : volume)
        args << QString::number(v);
    EXPECT_TRUE(Pactl(args)) << args.join(' ').toStdString();
}
