#pragma once

#include "Calibration.h"
#include "InputListener.h"
#include "ScopeState.h"

namespace duoscope {

// What the XY window needs of the instrument it shows.
class XyHost {
public:
    virtual ~XyHost() = default;
    // On: `listener` gets every input buffer, and the input records
    // without a break while it asks; off takes it away.
    virtual void listenToInput(InputListener& listener, bool on) = 0;
    // The readouts' calibration as it stands now.
    virtual Calibration calibration() const = 0;
    // The scope's voltage ranges as it applies them now.
    virtual VoltRange leftRange() const = 0;
    virtual VoltRange rightRange() const = 0;
};

} // namespace duoscope
