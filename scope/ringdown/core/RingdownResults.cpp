/*
 * Turns a fitted ring-down into the figures shown to the user and writes them as Czech text.
 * ResultsOf() takes fd and τ from the fit, derives the decrement, f0 and Q from them and carries
 * their uncertainties through Spread(). It leaves the edge count and the two warning flags at
 * their defaults, so they have to be set before ResultLines() and ResultWarning() read them.
 */
#include "RingdownResults.h"

#include "CzechText.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace duoscope {

namespace {

// u² of f(fd, τ) from its partial derivatives and the fit's covariance.
double Spread(const RingdownFit& fit, double dFd, double dTau) {
    // The covariance term has to stay: fd and τ come from one fit, and without it their errors
    // would count as independent.
    return std::sqrt(dFd * dFd * fit.uFd * fit.uFd + dTau * dTau * fit.uTau * fit.uTau +
                     2 * dFd * dTau * fit.covTauFd);
}

} // namespace

RingdownResults ResultsOf(const RingdownFit& fit) {
    RingdownResults r;
    if (!fit.ok)
        return r;
    r.ok = true;
    r.oscillates = fit.oscillates;
    r.tau = {fit.tau, fit.uTau};
    r.amplitudeMv = {fit.amplitude, fit.uAmplitude};
    r.offsetMv = {fit.offset, fit.uOffset};
    if (!fit.oscillates)
        return r;
    const double fd = fit.fd, tau = fit.tau;
    const double k = 1 / (2 * std::numbers::pi);
    // k/τ is 1/(2πτ): with fd = 500 Hz and τ = 10 ms it is 15.9 Hz, so f0 = 500.25 Hz, the
    // decrement is 0.2 and Q about 15.7.
    const double f0 = std::sqrt(fd * fd + k * k / (tau * tau));
    r.fd = {fd, fit.uFd};
    r.decrement = {1 / (fd * tau), Spread(fit, -1 / (fd * fd * tau), -1 / (fd * tau * tau))};
    const double df0Fd = fd / f0;
    const double df0Tau = -k * k / (tau * tau * tau * f0);
    r.f0 = {f0, Spread(fit, df0Fd, df0Tau)};
    const double pi = std::numbers::pi;
    // f0 itself depends on τ, so the derivative of f0·τ by τ has two terms.
    r.q = {pi * f0 * tau, Spread(fit, pi * tau * df0Fd, pi * (f0 + tau * df0Tau))};
    return r;
}

std::string UncertainText(const Uncertain& v, std::string_view unit) {
    int decimals = 3;
    // u = 0.02 gives floor(log10 u) = −2 and so 3 decimals. Without a usable u the value keeps
    // four significant digits: 502.87 gets 1 decimal.
    if (v.u > 0 && std::isfinite(v.u))
        decimals = 1 - static_cast<int>(std::floor(std::log10(v.u)));
    else if (v.value != 0 && std::isfinite(v.value))
        decimals = 3 - static_cast<int>(std::floor(std::log10(std::fabs(v.value))));
    decimals = std::clamp(decimals, 0, 7);
    std::string text = CzechDecimal(v.value, decimals) + " ± " + CzechDecimal(v.u, decimals);
    if (!unit.empty())
        text += " " + std::string(unit);
    return text;
}

std::vector<std::string> ResultLines(const RingdownResults& r) {
    std::vector<std::string> lines;
    if (!r.ok) {
        lines.emplace_back("zákmit zatím nelze proložit");
        return lines;
    }
    const Uncertain tauMs{r.tau.value * 1e3, r.tau.u * 1e3};
    if (r.oscillates) {
        lines.push_back("frekvence tlumených kmitů fd = " + UncertainText(r.fd, "Hz"));
        lines.push_back("časová konstanta útlumu τ = " + UncertainText(tauMs, "ms"));
        lines.push_back("logaritmický dekrement δ = " + UncertainText(r.decrement, ""));
        lines.push_back("frekvence netlumených kmitů f0 = " + UncertainText(r.f0, "Hz"));
        lines.push_back("činitel jakosti Q = " + UncertainText(r.q, ""));
    } else {
        lines.emplace_back("bez kmitů: exponenciála");
        lines.push_back("časová konstanta τ = " + UncertainText(tauMs, "ms"));
    }
    lines.push_back(CzechCount(r.edges, "vzestupná hrana", "vzestupné hrany", "vzestupných hran") +
                    " v průměru");
    return lines;
}

std::optional<std::string> ResultWarning(const RingdownResults& r) {
    if (r.overloaded)
        return "přebuzený vstup: snižte amplitudu";
    if (r.edgeFromMeasured)
        return "R nenese generátor: hrany hledány v měřeném kanálu, čas od hrany je jen odhad";
    return std::nullopt;
}

} // namespace duoscope
