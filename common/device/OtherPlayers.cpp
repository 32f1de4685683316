/*
 * Works out from the sound server's lists which marked process plays on the watched sink. ask()
 * sends three queries, for clients, for streams and for the default sink; their callbacks fill in
 * the results, and the last one to finish lets conclude() match streams to clients. Changes that
 * arrive while a round is running are folded into one further round, and losing the connection
 * drops both the queries and the result.
 */
#include "OtherPlayers.h"

#include "PulseClient.h"
#include "PulseProcessMark.h"

#include <pulse/introspect.h>
#include <pulse/operation.h>
#include <pulse/proplist.h>

#include <algorithm>
#include <unistd.h>

// defaultSink_ starts as kDefaultOutput, and conclude() reads that value as no sink, which holds
// only while both constants are equal.
static_assert(OtherPlayers::kDefaultOutput == PA_INVALID_INDEX);

OtherPlayers::OtherPlayers(std::shared_ptr<PulseClient> client, QObject* parent)
    : QObject(parent), client_(std::move(client)) {
    connect(client_.get(), &PulseClient::ready, this, [this] { ask(); });
    connect(client_.get(), &PulseClient::playersChanged, this, [this] { ask(); });
    connect(client_.get(), &PulseClient::lost, this, [this] {
        cancel();
        known_ = false;
        playing_.reset();
    });
    ask();
}

OtherPlayers::~OtherPlayers() {
    cancel();
}

void OtherPlayers::watch(std::uint32_t sink) {
    if (sink == sink_)
        return;
    sink_ = sink;
    // The lists held cover all sinks, so the new one gets an answer at once; the query then brings
    // it up to date.
    if (known_)
        conclude();
    ask();
}

// The callbacks of an operation cancelled are never called.
void OtherPlayers::cancel() {
    for (pa_operation* op : asked_) {
        pa_operation_cancel(op);
        pa_operation_unref(op);
    }
    asked_.clear();
    pending_ = 0;
    askAgain_ = false;
}

void OtherPlayers::ask() {
    if (pending_ > 0) {
        // The round in progress may have missed the change, so one more follows it; ten changes
        // meanwhile still cost one.
        askAgain_ = true;
        return;
    }
    cancel();
    pa_context* context = client_->context();
    if (context == nullptr)
        return;
    clients_.clear();
    streams_.clear();
    pa_operation* ops[] = {
        pa_context_get_client_info_list(context, &OtherPlayers::OnClient, this),
        pa_context_get_sink_input_info_list(context, &OtherPlayers::OnStream, this),
        pa_context_get_sink_info_by_name(context, "@DEFAULT_SINK@", &OtherPlayers::OnDefault, this),
    };
    for (pa_operation* op : ops) {
        if (op == nullptr) {
            // A round is complete or not made at all: a query that failed to start would never
            // count down, leaving pending_ above zero.
            for (pa_operation* o : ops)
                if (o != nullptr) {
                    pa_operation_cancel(o);
                    pa_operation_unref(o);
                }
            asked_.clear();
            return;
        }
    }
    asked_.assign(std::begin(ops), std::end(ops));
    pending_ = static_cast<int>(asked_.size());
    client_->sendNow();
}

void OtherPlayers::OnClient(pa_context*, const pa_client_info* info, int eol, void* data) {
    auto* self = static_cast<OtherPlayers*>(data);
    if (eol != 0) {
        self->oneDone();
        return;
    }
    const std::optional<MixerLedger::Holder> process = MarkedProcess(info->proplist);
    // Unmarked programs and this process are left out here, so conclude() finds no client for
    // their streams and passes them over.
    if (!process || process->pid == ::getpid())
        return;
    const char* name = pa_proplist_gets(info->proplist, PA_PROP_APPLICATION_PROCESS_BINARY);
    if (name == nullptr)
        name = info->name != nullptr ? info->name : "?";
    self->clients_.push_back(
        {info->index, std::string(name) + " (proces " + std::to_string(process->pid) + ")"});
}

void OtherPlayers::OnStream(pa_context*, const pa_sink_input_info* info, int eol, void* data) {
    auto* self = static_cast<OtherPlayers*>(data);
    if (eol != 0) {
        self->oneDone();
        return;
    }
    self->streams_.push_back({info->client, info->sink, info->corked != 0});
}

void OtherPlayers::OnDefault(pa_context*, const pa_sink_info* info, int eol, void* data) {
    auto* self = static_cast<OtherPlayers*>(data);
    if (eol == 0 && info != nullptr) {
        self->defaultSink_ = info->index;
        return;
    }
    // A failed query must not leave the sink of an earlier round as the default.
    if (eol < 0)
        self->defaultSink_ = PA_INVALID_INDEX;
    self->oneDone();
}

void OtherPlayers::oneDone() {
    if (--pending_ > 0)
        return;
    for (pa_operation* op : asked_)
        pa_operation_unref(op);
    asked_.clear();
    known_ = true;
    conclude();
    // pending_ is zero by now; otherwise ask() would only set the flag again.
    if (askAgain_) {
        askAgain_ = false;
        ask();
    }
    emit answered();
}

void OtherPlayers::conclude() {
    const std::uint32_t sink = sink_ != kDefaultOutput ? sink_ : defaultSink_;
    playing_.reset();
    for (const Stream& s : streams_) {
        if (s.corked || s.sink != sink || sink == PA_INVALID_INDEX)
            continue;
        const auto c = std::find_if(clients_.begin(), clients_.end(),
                                    [&](const Client& client) { return client.index == s.client; });
        if (c != clients_.end()) {
            playing_ = c->name;
            return;
        }
    }
}
