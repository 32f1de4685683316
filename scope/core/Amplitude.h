#pragma once

#include "Readout.h"
#include "ScopeState.h"

namespace duoscope {

// Edit11's hidden diagnostic line: "rmaxl =<LeftPeak>     rmaxr =<RightPeak>".
struct PeakText {
    char text[40] = {};
};

// One amplitude pass: splits the channel out of CaptureBuf, finds its peak
// magnitude (entries 1 to CaptureCount - 1) and its level in millivolts, and
// writes the level's text for Edit4 (left) or Edit1 (right). The left pass
// also gives Edit11's text; the window paints Edit4 and Edit12 yellow then.
void LeftAmplitude(ScopeState& s, Readout& edit4, PeakText& edit11);
void RightAmplitude(ScopeState& s, Readout& edit1);

// The level's text: " 5.0mV" below 100, " 465mV" below 1000, else "1.23V".
void FormatLevel(double millivolts, Readout& out);

// Edit11's text from the two peaks as they stand.
void FormatPeaks(const ScopeState& s, PeakText& out);

// The RMS in sample counts of a signal that a readout with `rmsFactor`
// shows as `millivolts`.
double CountsForMillivolts(double millivolts, double rmsFactor);

} // namespace duoscope
