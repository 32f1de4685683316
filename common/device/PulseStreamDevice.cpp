/*
 * Builds and releases playback or record streams on the shared PulseClient connection, and moves
 * what libpulse reports onto later passes of the Qt event loop. Stream callbacks only store a
 * device name and start zero-interval timers; the timers then run the derived class's service()
 * and onDeviceNamed(). The derived class connects the stream that NewStream returns, and hands it
 * to ReleaseStream before the device is destroyed.
 */
#include "PulseStreamDevice.h"

#include <QCoreApplication>
#include <QVariant>

#include <pulse/proplist.h>
#include <pulse/stream.h>

#include <memory>

namespace {

// A stream the server refused is asked for again after this long.
constexpr int kReopenMs = 250;

// The ID the program gave the desktop (QGuiApplication::desktopFileName,
// read through its property: this layer has no GUI), which is also the name
// of its installed icon; the program's name where none was given.
QByteArray DesktopId() {
    const QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr)
        return {};
    const QString id = app->property("desktopFileName").toString();
    return (id.isEmpty() ? QCoreApplication::applicationName() : id).toUtf8();
}

} // namespace

PulseStreamDevice::PulseStreamDevice(QObject* parent)
    : QObject(parent), client_(PulseClient::shared()) {
    // Single shot with no interval: callbacks that arrive before the next pass restart the same
    // timer and so lead to one service() run.
    service_.setSingleShot(true);
    service_.setInterval(0);
    connect(&service_, &QTimer::timeout, this, &PulseStreamDevice::service);
    reopen_.setSingleShot(true);
    reopen_.setInterval(kReopenMs);
    connect(&reopen_, &QTimer::timeout, this, &PulseStreamDevice::openStream);
    naming_.setSingleShot(true);
    naming_.setInterval(0);
    connect(&naming_, &QTimer::timeout, this, [this] { onDeviceNamed(named_); });
    connect(client_.get(), &PulseClient::ready, this, &PulseStreamDevice::onReady);
    connect(client_.get(), &PulseClient::lost, this, &PulseStreamDevice::onLost);
    client_->use();
}

pa_stream* PulseStreamDevice::NewStream(const Label& label, const pa_sample_spec& format) {
    pa_context* context = client_->context();
    if (context == nullptr)
        return nullptr;
    const std::unique_ptr<pa_proplist, void (*)(pa_proplist*)> props(pa_proplist_new(),
                                                                     pa_proplist_free);
    const QByteArray id = DesktopId();
    pa_proplist_sets(props.get(), PA_PROP_MEDIA_NAME, label.name);
    pa_proplist_sets(props.get(), PA_PROP_MEDIA_ROLE, label.role);
    if (!id.isEmpty()) {
        pa_proplist_sets(props.get(), PA_PROP_APPLICATION_ID, id.constData());
        pa_proplist_sets(props.get(), PA_PROP_APPLICATION_ICON_NAME, id.constData());
    }
    pa_stream* stream =
        pa_stream_new_with_proplist(context, label.name, &format, nullptr, props.get());
    if (stream == nullptr)
        return nullptr;
    // The device is known only once the stream is ready, so the name is read then. Other states
    // start service_ too, which is how service() learns of a failed stream.
    auto kick = [](pa_stream* s, void* self) {
        auto* me = static_cast<PulseStreamDevice*>(self);
        if (pa_stream_get_state(s) == PA_STREAM_READY)
            me->Named(s);
        me->service_.start();
    };
    auto moved = [](pa_stream* s, void* self) { static_cast<PulseStreamDevice*>(self)->Named(s); };
    auto kickData = [](pa_stream*, std::size_t, void* self) {
        static_cast<PulseStreamDevice*>(self)->service_.start();
    };
    // A derived class may put its own callback in place of one of these, as PulseTonePlayer does
    // for writing.
    pa_stream_set_state_callback(stream, kick, this);
    pa_stream_set_moved_callback(stream, moved, this);
    pa_stream_set_read_callback(stream, kickData, this);
    pa_stream_set_write_callback(stream, kickData, this);
    return stream;
}

void PulseStreamDevice::Named(pa_stream* stream) {
    const char* name = pa_stream_get_device_name(stream);
    // Copied, because the text belongs to the stream, which may be gone when the timer fires. Two
    // moves within one pass tell only the later name.
    named_ = name != nullptr ? name : "";
    naming_.start();
}

void PulseStreamDevice::ReleaseStream(pa_stream*& stream) {
    if (stream == nullptr)
        return;
    // Callbacks go first: disconnecting changes the state, and libpulse may hold the stream past
    // our unref, so one left set could call into a destroyed device.
    pa_stream_set_state_callback(stream, nullptr, nullptr);
    pa_stream_set_moved_callback(stream, nullptr, nullptr);
    pa_stream_set_write_callback(stream, nullptr, nullptr);
    pa_stream_set_read_callback(stream, nullptr, nullptr);
    pa_stream_disconnect(stream);
    pa_stream_unref(stream);
    stream = nullptr;
}
