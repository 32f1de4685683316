#include "PulseStreamDevice.h"

#include <pulse/stream.h>

namespace {

// A stream the server refused is asked for again after this long.
constexpr int kReopenMs = 250;

} // namespace

PulseStreamDevice::PulseStreamDevice(QObject* parent)
    : QObject(parent), client_(PulseClient::shared()) {
    service_.setSingleShot(true);
    service_.setInterval(0);
    connect(&service_, &QTimer::timeout, this, &PulseStreamDevice::service);
    reopen_.setSingleShot(true);
    reopen_.setInterval(kReopenMs);
    connect(&reopen_, &QTimer::timeout, this, &PulseStreamDevice::openStream);
    connect(client_.get(), &PulseClient::ready, this, &PulseStreamDevice::onReady);
    connect(client_.get(), &PulseClient::lost, this, &PulseStreamDevice::onLost);
    client_->use();
}

pa_stream* PulseStreamDevice::NewStream(const char* name, const pa_sample_spec& format) {
    pa_context* context = client_->context();
    if (context == nullptr)
        return nullptr;
    pa_stream* stream = pa_stream_new(context, name, &format, nullptr);
    if (stream == nullptr)
        return nullptr;
    auto kick = [](pa_stream*, void* self) {
        static_cast<PulseStreamDevice*>(self)->service_.start();
    };
    auto kickData = [](pa_stream*, std::size_t, void* self) {
        static_cast<PulseStreamDevice*>(self)->service_.start();
    };
    pa_stream_set_state_callback(stream, kick, this);
    pa_stream_set_read_callback(stream, kickData, this);
    pa_stream_set_write_callback(stream, kickData, this);
    return stream;
}

void PulseStreamDevice::ReleaseStream(pa_stream*& stream) {
    if (stream == nullptr)
        return;
    pa_stream_set_state_callback(stream, nullptr, nullptr);
    pa_stream_set_write_callback(stream, nullptr, nullptr);
    pa_stream_set_read_callback(stream, nullptr, nullptr);
    pa_stream_disconnect(stream);
    pa_stream_unref(stream);
    stream = nullptr;
}
