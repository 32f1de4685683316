#pragma once

#include "ResponsePoint.h"

#include <array>
#include <optional>
#include <span>

namespace duoscope {

// The second-order curves of a lesson's circuits, as 1/|H|² in x = f/f_ref,
// each linear in three coefficients: near a maximum or a -3 dB point a
// fit of one of them to a few measured points finds the result between
// points much further apart than the result's width, exactly for a series
// RLC or an RC circuit.
enum class CurveModel {
    BandPass, // a/x² + b + c·x²: the voltage across R of a series RLC circuit
    LowPass,  // a + b·x² + c·x⁴: across C, and an RC low-pass (c = 0)
    HighPass, // a/x⁴ + b/x² + c: across L, and an RC high-pass (a = 0)
    // The first-order ones alone, a + b·x² and a + b/x²: from few points at
    // the end of a range they tell the passband that lies beyond it.
    FirstOrderLowPass,
    FirstOrderHighPass,
};
inline constexpr std::array<CurveModel, 3> kSecondOrderModels{
    CurveModel::BandPass, CurveModel::LowPass, CurveModel::HighPass};

struct CurveFit {
    CurveModel model = CurveModel::BandPass;
    double referenceHz = 1;
    std::array<double, 3> c{}; // a first-order model's third is 0
    // Σ ((fit - measured) / uncertainty)², in 1/|H|²; 0 for as many points
    // as coefficients.
    double misfit = 0;

    double powerAt(double hz) const; // 1/|H|²
    double gainDbAt(double hz) const;
    // Where the curve is highest, when it has a maximum.
    std::optional<double> peakHz() const;
    // Where it passes `levelDb` within [fromHz, toHz].
    std::optional<double> levelHz(double levelDb, double fromHz, double toHz) const;
};

// The least-squares fit of `model` to `points` (at least as many as it has
// coefficients, with gains), weighted by each gain's uncertainty and never
// finer than a thousandth of a decibel; nothing when the points do not
// determine it.
std::optional<CurveFit> FitCurve(CurveModel model, std::span<const ResponsePoint> points);

// `prefer`, while it fits the points within their noise (each within
// three of its uncertainties, on the average); else the one of the three
// second-order models that fits them best.
std::optional<CurveFit> BestCurve(std::span<const ResponsePoint> points, CurveModel prefer);

} // namespace duoscope
