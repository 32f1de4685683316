/*
 * Converts between volts and sample counts, and between a card's factors and those the readouts
 * use. A card's factors are volts per count, amplitude to amplitude, so √2 comes in wherever an
 * RMS value meets an amplitude.
 */
#include "CardCalibration.h"

#include <array>
#include <charconv>
#include <cmath>

namespace duoscope {

namespace {

constexpr double kFullScale = 32767;

// Precision 6 means one digit before the point and six after: 5.17900512e-05 becomes 5.179005e-05.
double SevenDigits(double value) {
    std::array<char, 32> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value,
                                   std::chars_format::scientific, 6)
                         .ptr;
    double rounded = value;
    std::from_chars(text.data(), end, rounded);
    return rounded;
}

// Allows factors from about 3.05e-08 to 0.0305; 5.179e-05 gives 1.697 V at full scale.
bool PlausibleFactor(double voltsPerCount) {
    const double fullScale = voltsPerCount * kFullScale;
    return std::isfinite(fullScale) && fullScale >= 1e-3 && fullScale <= 1e3;
}

} // namespace

// The reading is RMS: 0.6 V at amplitude 16384 is a peak of 0.8485 V, so 5.179e-05 V per count.
// The amplitude must not be zero.
double OutputVoltsPerCount(double readingVolts, std::int32_t amplitude) {
    return readingVolts * std::sqrt(2.0) / amplitude;
}

double OutputRmsVolts(double outputVoltsPerCount, std::int32_t amplitude) {
    return amplitude * outputVoltsPerCount / std::sqrt(2.0);
}

// Both arguments must be RMS; their ratio then equals that of the amplitudes, and no √2 is needed.
double InputVoltsPerCount(double volts, double rmsCounts) {
    return volts / rmsCounts;
}

Calibration ReadoutCalibration(const CardCalibration& card) {
    return {.leftFactor = std::sqrt(2.0) * 1000 * card.leftVoltsPerCount,
            .rightFactor = std::sqrt(2.0) * 1000 * card.rightVoltsPerCount,
            .generatorFactor = 1000 * card.outputVoltsPerCount,
            .measured = true};
}

// Inverts ReadoutCalibration on a default Calibration, so the two must change together.
CardCalibration AssumedCalibration() {
    const Calibration start;
    return {.outputVoltsPerCount = start.generatorFactor / 1000,
            .leftVoltsPerCount = start.leftFactor / (std::sqrt(2.0) * 1000),
            .rightVoltsPerCount = start.rightFactor / (std::sqrt(2.0) * 1000),
            .date = {}};
}

CardCalibration Rounded(const CardCalibration& card) {
    CardCalibration r = card;
    for (double CardCalibration::*f :
         {&CardCalibration::outputVoltsPerCount, &CardCalibration::leftVoltsPerCount,
          &CardCalibration::rightVoltsPerCount})
        r.*f = SevenDigits(card.*f);
    return r;
}

bool Plausible(const CardCalibration& card) {
    return PlausibleFactor(card.outputVoltsPerCount) && PlausibleFactor(card.leftVoltsPerCount) &&
           PlausibleFactor(card.rightVoltsPerCount);
}

} // namespace duoscope
