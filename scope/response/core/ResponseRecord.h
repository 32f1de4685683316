#pragma once

#include "FrequencyPlan.h"
#include "KnownCircuit.h"
#include "ResponseSettings.h"
#include "ResponseSummary.h"
#include "ResponseTable.h"

#include <span>
#include <string>
#include <vector>

namespace duoscope {

// What a run's file records beside its points: how it measured, and on
// what, when the program knows (a virtual circuit and its values).
struct RunRecord {
    PlanSettings plan;
    ResponseSettings settings; // its plan is not recorded again
    double amplitudeMillivolts = 0;
    double repeatMillivolts = 0; // overloaded points measured again at; 0: none
    std::vector<RecordField> circuit;
};

// The results as fields: each value with its uncertainty after a comma;
// a -3 dB point outside the measured range says where it lies instead.
std::vector<RecordField> ResultFields(const ResponseSummary& summary);
std::vector<RecordField> SettingFields(const RunRecord& record);

// The CSV file: the table (ResponseTableText), then a line "# výsledky" and
// a line "# NAME,VALUE[,UNCERTAINTY]" per result, then "# nastavení" and a
// line per setting, all in the style's separator and decimals, UTF-8.
// Readers that skip '#' lines read the table alone.
std::string ResponseFileText(std::span<const ResponsePoint> points, const ResponseSummary& summary,
                             const RunRecord& record, const TableStyle& style = kCsvFile);

} // namespace duoscope
