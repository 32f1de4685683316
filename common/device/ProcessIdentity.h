#pragma once

#include "MixerLedger.h"

#include <cstdint>
#include <optional>

// When a running process started, in clock ticks since the machine booted;
// nothing for a process that does not exist or has ended (a zombie).
std::optional<std::uint64_t> ProcessStartTime(std::int64_t pid);

// This process as a holder in the mixer ledger; `serial` tells its mixers
// apart.
MixerLedger::Holder ThisProcess(std::uint32_t serial);

// The holder's process still runs: the same id, started at the same time.
bool ProcessAlive(const MixerLedger::Holder& holder);
