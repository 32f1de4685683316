#pragma once

#include "XyAnalysis.h"

#include <string>

namespace duoscope {

// The readouts of the XY window as Czech texts (UTF-8): decimal commas, the
// minus sign, a space before units. A value that is doubtful carries "(?)"
// and the status says why; one that cannot be read is "–".
struct XyTexts {
    std::string phase;          // "−45,0°"
    std::string figurePhase;    // "45,1° (y₀ = 17,6 mV, yₘₐₓ = 24,9 mV)"
    std::string amplitudeRatio; // "0,707 (−3,01 dB)"
    std::string levels;         // "UL = 175,1 mV, UR = 247,6 mV"
    std::string frequencies;    // "fL = 150,00 Hz, fR = 100,00 Hz"
    std::string fraction;       // "fL : fR = 3 : 2", "fL : fR = 1,4925 (blízko 3 : 2)"
    std::string turning;        // "jedna otočka za 5,0 s", "obrazec stojí"
    std::string delay;          // "+1,00 ms: L přichází později než R"
    // What to mind, sentence by sentence; empty when all reads well.
    std::string status;
};

XyTexts DescribeReadings(const XyReadings& r);

} // namespace duoscope
