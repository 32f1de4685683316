#pragma once

#include "Amplitude.h"
#include "DisplayLimit.h"
#include "Readout.h"
#include "ScopeState.h"
#include "VoltageRanges.h"

namespace duoscope {

// What one frame's measurements give the window: the readouts' texts, the
// range labels to write (when a range changed) and what each frequency
// operation does to Panel14.
struct FrameReadouts {
    Readout leftLevel;     // Edit4
    PeakText peaks;        // Edit11
    RangeChange leftRange; // Edit2, Edit5
    Readout leftFrequency; // Edit12
    Panel14Change leftPanel = Panel14Change::Keep;
    Readout rightLevel;     // Edit1
    RangeChange rightRange; // Edit18, Edit19
    Readout rightFrequency; // Edit8
    Panel14Change rightPanel = Panel14Change::Keep;
};

// A frame's measurements in their order: the left channel's amplitude, its
// range step (ComboBox9's item) and its frequency, then the same for the
// right channel (ComboBox10's item). The window shows the results in that
// order.
void MeasureFrame(ScopeState& s, int comboBox9Item, int comboBox10Item, FrameReadouts& out);

// A single sweep's idle pass: the same without the range steps, so that the
// picture and its scales stay as they were drawn.
void MeasureReadouts(ScopeState& s, FrameReadouts& out);

} // namespace duoscope
