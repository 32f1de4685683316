#pragma once

#include "Calibration.h"
#include "InputListener.h"

#include <cstdint>
#include <optional>

namespace duoscope {

// What the spectrum's window needs of the instrument: the input's buffers
// while it is open, and the readouts' calibration.
class SpectrumHost {
public:
    virtual ~SpectrumHost() = default;
    virtual void listenToInput(InputListener& listener, bool on) = 0;
    // The readouts' calibration as it stands now.
    virtual Calibration calibration() const = 0;
    // While a buffer is delivered: how many frames before now its first
    // frame was recorded, when the input can tell.
    virtual std::optional<std::int64_t> inputAgeFrames() const = 0;
};

} // namespace duoscope
