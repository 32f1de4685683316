/*
 * Wires the timers and client signals to the hooks a derived device overrides, and holds the one
 * teardown its streams share.
 */
#include "PulseStreamDevice.h"

#include <pulse/stream.h>

namespace {

// A stream the server refused is asked for again after this long.
constexpr int kReopenMs = 250;

} // namespace

PulseStreamDevice::PulseStreamDevice(QObject* parent)
    : QObject(parent), client_(PulseClient::shared()) {
    // Starting it again before it fires only restarts it, so a burst of callbacks ends in one
    // service() call.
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

void PulseStreamDevice::ReleaseStream(pa_stream*& stream) {
    if (stream == nullptr)
        return;
    // Callbacks go first: disconnecting changes the stream's state, which could otherwise call
    // into a device being destroyed.
    pa_stream_set_state_callback(stream, nullptr, nullptr);
    pa_stream_set_write_callback(stream, nullptr, nullptr);
    pa_stream_set_read_callback(stream, nullptr, nullptr);
    pa_stream_disconnect(stream);
    pa_stream_unref(stream);
    stream = nullptr;
}
