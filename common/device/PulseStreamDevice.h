#pragma once

#include "PulseClient.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <string>

struct pa_sample_spec;
struct pa_stream;

// What every stream of ours shares: the program's connection, a pass of the
// event loop on which libpulse's calls are answered (libpulse calls back
// from inside its own work, where a stream must not be dropped or made), and
// a later try for a stream the server refused.
class PulseStreamDevice : public QObject {
    Q_OBJECT
protected:
    explicit PulseStreamDevice(QObject* parent);

    // Runs on the pass after service_ was started.
    virtual void service() = 0;
    // Runs a while after reopen_ was started, and may run with a stream open.
    virtual void openStream() = 0;
    virtual void onReady(bool again) = 0;
    virtual void onLost() = 0;
    // The stream reached a device, or the server moved it to another.
    virtual void onDeviceNamed(const std::string& /*name*/) {}

    // What the desktop's volume control shows of a stream: its Czech name
    // and its media.role (PulseAudio's words: "test", "music", …).
    struct Label {
        const char* name;
        const char* role;
    };

    // A new stream on the program's connection whose changes of state and
    // room for data, or data to read, start service_; null when the
    // connection is not ready or the stream cannot be made. It carries the
    // label and the program's desktop ID, also as its icon's name.
    pa_stream* NewStream(const Label& label, const pa_sample_spec& format);

    // Leaves the stream with no callbacks into us, disconnects it and lets
    // it go; null afterwards. Safe with null.
    static void ReleaseStream(pa_stream*& stream);

    std::shared_ptr<PulseClient> client_;
    QTimer service_;
    QTimer reopen_;

private:
    void Named(pa_stream* stream);

    // The device's name as libpulse gave it, told on a pass of its own.
    std::string named_;
    QTimer naming_;
};
