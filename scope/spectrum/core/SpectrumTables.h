#pragma once

#include "Calibration.h"
#include "HarmonicAnalysis.h"
#include "InputHistory.h"
#include "SpectrumChannel.h"

#include <string>

namespace duoscope {

// Levels in RMS sample counts as the readouts show them: millivolts with
// the channel's factor, and dBV.
double Millivolts(double rmsCounts, double factor);
double Dbv(double millivolts);

// How a table is written out: the fields' separator and the decimal one
// (a hyphen-minus either way, which spreadsheets read).
struct TextStyle {
    char separator = ',';
    char decimal = '.';
};
// The CSV file: comma, dot decimals.
inline constexpr TextStyle kCsvText{};
// "CSV pro tabulkový procesor": semicolons and decimal commas, as a Czech
// spreadsheet reads a CSV file.
inline constexpr TextStyle kSpreadsheetText{';', ','};

// The spectrum as a CSV file (UTF-8): a row per bin,
// "f [Hz],UL [mV],UR [mV],UL [dBV],UR [dBV]"; a level of nothing has no
// dBV.
std::string SpectrumCsv(const double* left, const double* right, int bins, double binHz,
                        const Calibration& calibration, const TextStyle& style = kCsvText);

// The table of harmonics, a row per harmonic, "n,f [Hz],UL [mV],podíl [%],
// podíl [dB],fáze [°]" (UR for the right channel), then THD and THD+N in
// the share's columns; what cannot be told is left empty. For the file, a
// spreadsheet's file, or the clipboard (tabs).
std::string HarmonicsText(const HarmonicTable& table, SpectrumChannel channel,
                          const Calibration& calibration, const TextStyle& style = kCsvText);

} // namespace duoscope
