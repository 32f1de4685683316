/*
 * Builds the window's Czech readouts from one set of readings. Channel problems come first in the
 * status, then each value is written, marked as doubtful or left as a dash, depending on which
 * readings hold. Later sentences are added to the same status, so their order in the code is the
 * order on screen.
 */
#include "XyTexts.h"

#include "CzechText.h"

#include <cmath>

namespace duoscope {

namespace {

constexpr const char* kNone = "–";
constexpr const char* kDoubt = " (?)";
// A figure that turns slower than this stands, as far as a lesson goes.
constexpr double kStandsHz = 0.01;

std::string Degrees(double degrees) {
    return CzechDecimal(degrees, 1) + "°";
}

// The value before rounding picks the decimals: 17.6 is written with two, 175.1 with one.
std::string Millivolts(double mv) {
    return CzechQuantity(mv, mv < 100 ? 2 : 1, "mV");
}

std::string Signed(double value, int decimals, const char* unit) {
    std::string text = CzechQuantity(value, decimals, unit);
    // The plus depends on the rounded text: 0.004 at two decimals is all zeros and gets no sign.
    if (CzechDecimal(value, decimals).find_first_not_of("0,") != std::string::npos && value > 0)
        text = "+" + text;
    return text;
}

std::string FractionText(const Fraction& f) {
    return std::to_string(f.p) + " : " + std::to_string(f.q);
}

void Add(std::string& status, const std::string& sentence) {
    if (!status.empty())
        status += ' ';
    status += sentence;
}

// Null means the channel is periodic and there is nothing to report.
const char* ChannelProblem(const ChannelReading& c) {
    switch (c.kind) {
    case Fundamental::Kind::Slow:
        return "se mění příliš pomalu, než aby se v záznamu opakoval";
    case Fundamental::Kind::None:
        return "nemá periodický průběh (ticho, šum nebo příliš vysoká frekvence)";
    case Fundamental::Kind::Periodic:
        break;
    }
    return nullptr;
}

} // namespace

XyTexts DescribeReadings(const XyReadings& r) {
    XyTexts t;
    for (const auto& [name, c] : {std::pair{"L", &r.left}, std::pair{"R", &r.right}}) {
        if (c->clipped)
            Add(t.status, std::string("Signál ") + name +
                              " je přebuzený: vzorky dosahují hranice rozsahu vstupu.");
        // Weakness is mentioned only for a periodic channel; otherwise the missing period is the
        // one reason given.
        if (const char* problem = ChannelProblem(*c))
            Add(t.status, std::string("Signál ") + name + " " + problem + ".");
        else if (c->weak)
            Add(t.status, std::string("Signál ") + name + " je příliš slabý na měření fáze.");
    }
    // Clipping or weakness on either channel puts the doubt mark on the amplitude ratio and both
    // phases, but not on the delay.
    const bool clean = !r.left.clipped && !r.right.clipped && !r.left.weak && !r.right.weak;

    t.frequencies = "fL = " + (r.left.periodic() ? CzechQuantity(r.left.hz, 2, "Hz") : kNone) +
                    ", fR = " + (r.right.periodic() ? CzechQuantity(r.right.hz, 2, "Hz") : kNone);
    t.levels = "UL = " + (r.left.periodic() ? Millivolts(r.left.rmsMillivolts) : kNone) +
               ", UR = " + (r.right.periodic() ? Millivolts(r.right.rmsMillivolts) : kNone);

    // Each of these stays a dash unless a branch below replaces it.
    t.phase = t.figurePhase = t.amplitudeRatio = t.fraction = t.turning = kNone;
    if (r.bothPeriodic) {
        t.amplitudeRatio = CzechDecimal(r.amplitudeRatio, 3) + " (" +
                           CzechQuantity(r.ratioDb, 2, "dB") + ")" + (clean ? "" : kDoubt);
        // On the fraction it stands alone; near it the measured ratio comes first with the
        // fraction in brackets; farther off only the ratio is shown.
        if (r.onFraction)
            t.fraction = "fL : fR = " + FractionText(r.fraction);
        else if (r.fraction.error <= kNearFraction)
            t.fraction = "fL : fR = " + CzechDecimal(r.ratio, 4) + " (blízko " +
                         FractionText(r.fraction) + ")";
        else
            t.fraction = "fL : fR = " + CzechDecimal(r.ratio, 4);
        // Testing against kStandsHz first also keeps zero out of the division. At 0.2 Hz one turn
        // takes 5.0 s; above 1 Hz a turn is shorter than a second and gets a second decimal.
        if (r.fraction.error <= kNearFraction)
            t.turning = r.turningHz < kStandsHz
                            ? std::string("obrazec stojí")
                            : "jedna otočka za " +
                                  CzechQuantity(1.0 / r.turningHz, r.turningHz > 1 ? 2 : 1, "s");
        if (!r.sameFrequency)
            Add(t.status, "Frekvence L a R se liší: fáze mezi nimi nemá jednu hodnotu.");
    }
    if (r.sameFrequency) {
        // An unsteady phase is still shown, but with the doubt mark and a sentence in the status.
        const bool sure = clean && r.phaseSteady;
        t.phase = Degrees(r.phaseDegrees) + (sure ? "" : kDoubt);
        if (!r.phaseSteady)
            Add(t.status, "Fáze se během záznamu mění: obrazec se otáčí.");
        // The phase from the figure can be missing while the fitted one is shown, so it has its
        // own test.
        if (r.figureRead)
            t.figurePhase = Degrees(r.figureDegrees) + " (y0 = " + Millivolts(r.y0Millivolts) +
                            ", ymax = " + Millivolts(r.yMaxMillivolts) + ")" + (sure ? "" : kDoubt);
    }

    // The delay doesn't need periodic channels, so it is handled apart from the branches above.
    // Its sign runs against the phase's: a positive delay means L comes later, a positive phase
    // that L leads.
    if (r.delay.found) {
        // Sines of two frequencies, or a figure that turns, are alike at no
        // one lag.
        const bool moving = r.bothPeriodic && (!r.sameFrequency || !r.phaseSteady);
        // The sign in words, where the number stands.
        const std::string value = Signed(r.delayMilliseconds, 2, "ms");
        // Judged on the rounded number, so that the words agree with what is shown: 0.004 ms reads
        // as 0,00 and is called simultaneous.
        const bool none =
            CzechDecimal(r.delayMilliseconds, 2).find_first_not_of("0,") == std::string::npos;
        t.delay = value +
                  (none                        ? ": L a R přicházejí současně"
                   : r.delayMilliseconds > 0.0 ? ": L přichází později než R"
                                               : ": L přichází dříve než R") +
                  (moving ? kDoubt : "");
        // In a repeating signal, lags a whole period apart look alike, so the text adds the period
        // by which the delay may differ.
        if (r.delay.repeatFrames > 0)
            t.delay += " (signál se opakuje po " + CzechQuantity(r.repeatMilliseconds, 2, "ms") +
                       ", zpoždění je určeno jen do celých period)";
    } else {
        t.delay = kNone;
        Add(t.status, "Signály L a R si nejsou podobné: zpoždění nelze určit.");
    }
    return t;
}

} // namespace duoscope
