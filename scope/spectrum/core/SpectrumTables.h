#pragma once

#include "Calibration.h"
#include "HarmonicAnalysis.h"
#include "InputHistory.h"

#include <string>

namespace duoscope {

// Levels in RMS sample counts as the readouts show them: millivolts with
// the channel's factor, and dBV.
double Millivolts(double rmsCounts, double factor);
double Dbv(double millivolts);

// The spectrum as a CSV file (UTF-8, comma, dot decimals): a row per bin,
// "f [Hz],UL [mV],UR [mV],UL [dBV],UR [dBV]"; a level of nothing has no
// dBV.
std::string SpectrumCsv(const double* left, const double* right, int bins, double binHz,
                        const Calibration& calibration);

// The table of harmonics, a row per harmonic, "n,f [Hz],UL [mV],podíl [%],
// podíl [dB],fáze [°]" (UR for the right channel), then THD and THD+N in
// the share's columns; what cannot be told is left empty. `separator` is
// ',' for the file, '\t' for the clipboard.
std::string HarmonicsText(const HarmonicTable& table, SpectrumChannel channel,
                          const Calibration& calibration, char separator);

} // namespace duoscope
