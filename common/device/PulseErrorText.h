#pragma once

#include <QString>

// What a PulseAudio error code (PA_ERR_*) means for a user, in Czech words:
// "spojení odmítnuto" for PA_ERR_CONNECTIONREFUSED.
QString CzechPulseError(int code);
