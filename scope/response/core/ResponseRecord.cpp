/*
 * Turns a run's summary and settings into labelled text fields, then appends them as '#' lines to
 * the point table to form the CSV text. ResultFields and SettingFields write a point as the
 * decimal mark and a comma between a value and its uncertainty, whatever the output style.
 * ResponseFileText alone swaps these for the style's characters, so a point or comma in a field's
 * value always counts as such a mark there.
 */
#include "ResponseRecord.h"

#include "DecimalText.h"

#include <algorithm>
#include <cmath>

namespace duoscope {

namespace {

std::string Fixed(double value, int decimals) {
    std::string s;
    AppendFixed(s, value, decimals);
    return s;
}

// Enough decimals for two figures of the uncertainty, within [0, 6].
int DecimalsFor(double uncertainty, int least) {
    // The negated comparison also catches NaN. Without a positive, finite uncertainty there is no
    // logarithm to go by, so the caller's minimum applies.
    if (!(uncertainty > 0) || !std::isfinite(uncertainty))
        return least;
    // For 0.034 the logarithm's floor is -2, giving 3 decimals; for 250 it is 2, giving -1, which
    // the clamp raises to `least`.
    const int d = 1 - static_cast<int>(std::floor(std::log10(uncertainty)));
    return std::clamp(d, least, 6);
}

// Value and uncertainty get the same number of decimals, set by the uncertainty: 0.034 with
// `least` 2 gives three for both.
std::string WithUncertainty(const Figure& f, int least) {
    const int d = DecimalsFor(f.uncertainty, least);
    return Fixed(f.value, d) + "," + Fixed(f.uncertainty, d);
}

// Only an Inside crossing has a frequency; Summarize leaves the others NaN, so words take the
// number's place.
std::string Crossing(const LevelCrossing& c) {
    switch (c.where) {
    case LevelCrossing::Inside:
        return WithUncertainty(c.hz, 2);
    case LevelCrossing::BelowRange:
        return "pod měřeným rozsahem";
    case LevelCrossing::AboveRange:
        return "nad měřeným rozsahem";
    case LevelCrossing::Unknown:
        break;
    }
    return "nelze určit";
}

std::string ShapeName(ResponseShape shape) {
    switch (shape) {
    case ResponseShape::LowPass:
        return "dolní propust";
    case ResponseShape::HighPass:
        return "horní propust";
    case ResponseShape::BandPass:
        return "pásmová propust";
    case ResponseShape::Other:
        break;
    }
    return "jiný";
}

// Whole values lose their decimals, others keep one: 250 gives "250", 12.5 gives "12.5".
std::string Millivolts(double mv) {
    return Fixed(mv, mv == std::floor(mv) ? 0 : 1);
}

} // namespace

std::vector<RecordField> ResultFields(const ResponseSummary& s) {
    std::vector<RecordField> f;
    // With no usable point the figures mean nothing, so a single field says so and the counts are
    // left out too.
    if (s.empty) {
        f.push_back({"maximum [dB]", "žádný bod nemá zisk"});
        return f;
    }
    f.push_back({"druh", ShapeName(s.shape)});
    f.push_back({"maximum [dB]", WithUncertainty(s.maxGainDb, 3)});
    f.push_back({"f_max [Hz]", WithUncertainty(s.maxHz, 2)});
    if (s.maxPlace != MaxPlace::Inside)
        f.push_back(
            {"maximum na okraji rozsahu", s.maxPlace == MaxPlace::LowEnd ? "dolním" : "horním"});
    // The optional is tested before it is dereferenced. For a maximum inside the range the
    // passband equals the maximum and needs no line.
    if (s.passbandDb && s.passbandBeyond)
        f.push_back({"propustné pásmo za okrajem rozsahu [dB]", WithUncertainty(*s.passbandDb, 3)});
    // A low-pass or high-pass has one corner; any other shape, Other included, gets both
    // crossings, in words where one is not inside.
    if (s.shape == ResponseShape::LowPass || s.shape == ResponseShape::HighPass) {
        f.push_back({"mezní frekvence -3 dB [Hz]", Crossing(s.corner())});
    } else {
        f.push_back({"dolní mezní frekvence -3 dB [Hz]", Crossing(s.lower)});
        f.push_back({"horní mezní frekvence -3 dB [Hz]", Crossing(s.upper)});
    }
    // Summarize sets bandwidth and Q only when both crossings are inside and in ascending order;
    // otherwise their lines are missing.
    if (s.bandwidthHz)
        f.push_back({"šířka pásma [Hz]", WithUncertainty(*s.bandwidthHz, 2)});
    if (s.q)
        f.push_back({"Q", WithUncertainty(*s.q, 3)});
    f.push_back({"přidané body", std::to_string(s.addedPoints)});
    f.push_back({"přebuzené body", std::to_string(s.overloadedPoints)});
    f.push_back({"neustálené body", std::to_string(s.unsettledPoints)});
    return f;
}

std::vector<RecordField> SettingFields(const RunRecord& r) {
    std::vector<RecordField> f;
    f.push_back({"od [Hz]", std::to_string(r.plan.fromHz)});
    f.push_back({"do [Hz]", std::to_string(r.plan.toHz)});
    if (r.plan.spacing == Spacing::Logarithmic) {
        f.push_back({"rozložení", "logaritmické"});
        f.push_back({"bodů na dekádu", std::to_string(r.plan.pointsPerDecade)});
    } else {
        f.push_back({"rozložení", "lineární"});
        f.push_back({"krok [Hz]", std::to_string(r.plan.stepHz)});
    }
    if (r.settings.autoSettle)
        f.push_back({"ustálení", "automaticky"});
    else
        f.push_back({"ustálení [s]", Fixed(r.settings.settleSeconds, 2)});
    f.push_back({"měřených period", std::to_string(r.settings.periods)});
    f.push_back({"amplituda [mV]", Millivolts(r.amplitudeMillivolts)});
    if (r.repeatMillivolts > 0)
        f.push_back({"amplituda opakovaných bodů [mV]", Millivolts(r.repeatMillivolts)});
    f.push_back({"referenční kanál", r.settings.reference == Reference::Right ? "R" : "L"});
    f.push_back({"přidávání bodů", r.settings.refine ? "ano" : "ne"});
    // These values pass through the same character swap as the rest, so they must keep to the
    // point and comma convention.
    for (const RecordField& c : r.circuit)
        f.push_back(c);
    return f;
}

std::string ResponseFileText(std::span<const ResponsePoint> points, const ResponseSummary& summary,
                             const RunRecord& record, const TableStyle& style) {
    std::string out = ResponseTableText(points, style);
    // Titles and names are copied unchanged; only values are translated, in one pass. With
    // separator ';' and decimal ',' the value "1234.5,0.03" becomes "1234,5;0,03"; two successive
    // replacements could confuse the new commas with the old.
    const auto section = [&](const char* title, const std::vector<RecordField>& fields) {
        out += "# ";
        out += title;
        out += '\n';
        for (const RecordField& field : fields) {
            out += "# " + field.name + style.separator;
            // A value's own comma parts it from its uncertainty.
            for (char c : field.value)
                out += c == '.' ? style.decimal : c == ',' ? style.separator : c;
            out += '\n';
        }
    };
    section("výsledky", ResultFields(summary));
    section("nastavení", SettingFields(record));
    return out;
}

} // namespace duoscope
