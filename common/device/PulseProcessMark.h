#pragma once

#include "MixerLedger.h"

#include <optional>

struct pa_context;
struct pa_mainloop_api;
struct pa_proplist;

// Every connection these programs make to the sound server carries a mark
// of the process that made it, by id and start time (ProcessIdentity): what
// the server lists tells a running program of ours from a process that
// merely bears a claimed id.

// A new context on `api` that carries the mark; libpulse names the client
// after the program.
pa_context* NewMarkedContext(pa_mainloop_api* api);

// The process a client's properties name in their mark (with serial 0);
// nothing for a client without one.
std::optional<MixerLedger::Holder> MarkedProcess(const pa_proplist* properties);
