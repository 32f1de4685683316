#include "Generator.h"

#include "IntText.h"
#include "Rounding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

namespace duoscope {

namespace {

constexpr double kPi = 3.14159;
constexpr int kFrameRate = 44100;
constexpr int kTwoGeneratorBytes = 44100;
constexpr int kSweptBytes = 10000;

// The sine's argument is n / F * pi' * 2 * freq, in this order: other orders
// round some samples differently. This is all of it but the frequency.
double Phase(int n) {
    double x = static_cast<double>(n) / kFrameRate;
    x *= kPi;
    x *= 2;
    return x;
}

constexpr double kRoundMagic = 0x1.8p52; // (v + M) - M rounds v half to even
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
// pi/2 in three parts; the first two have 33 bits so that k times them is exact.
constexpr double kPio2Hi = 0x1.921fb544p+0;
constexpr double kPio2Mid = 0x1.0b4611a6p-34;
constexpr double kPio2Lo = 0x1.3198a2e037073p-69;
constexpr double kFastArgLimit = 0x1p20;
constexpr std::int32_t kFastAmplitudeLimit = 65536;
// Far beyond the error of either sine times the amplitude (below 2e-9).
constexpr double kHalfMargin = 1e-6;

// Taylor coefficients (-1)^j / k!, k = first, first + 2, ...: up to r^13 for
// the sine and r^14 for the cosine the terms left out on |r| <= pi/4 stay
// below 3e-14.
template <std::size_t N> constexpr std::array<double, N> TaylorCoefficients(int first) {
    std::array<double, N> c{};
    double factorial = 1;
    int k = 1;
    for (std::size_t j = 0; j < N; ++j) {
        for (; k <= first + 2 * static_cast<int>(j); ++k)
            factorial *= k;
        c[j] = (j % 2 == 0 ? -1.0 : 1.0) / factorial;
    }
    return c;
}
constexpr auto kSinCoefficients = TaylorCoefficients<6>(3);
constexpr auto kCosCoefficients = TaylorCoefficients<7>(2);

// Unrolled: a loop here is what the buffer's time goes into.
template <std::size_t N, std::size_t... I>
double Horner(const std::array<double, N>& c, double r2, std::index_sequence<I...>) {
    double p = c[N - 1];
    ((p = p * r2 + c[N - 2 - I]), ...);
    return p;
}
template <std::size_t N> double Horner(const std::array<double, N>& c, double r2) {
    return Horner(c, r2, std::make_index_sequence<N - 1>{});
}

// Within 3e-14 of sin(x) for |x| <= kFastArgLimit.
double FastSin(double x) {
    const double k = (x * kTwoOverPi + kRoundMagic) - kRoundMagic;
    const double r = ((x - k * kPio2Hi) - k * kPio2Mid) - k * kPio2Lo;
    const double r2 = r * r;
    switch (static_cast<std::int64_t>(k) & 3) {
    case 0:
        return r + r * r2 * Horner(kSinCoefficients, r2);
    case 1:
        return 1 + r2 * Horner(kCosCoefficients, r2);
    case 2:
        return -(r + r * r2 * Horner(kSinCoefficients, r2));
    default:
        return -(1 + r2 * Horner(kCosCoefficients, r2));
    }
}

// Out of line: the rare case stays out of the buffer loop's code.
[[gnu::noinline]] std::int32_t ExactSineTerm(double x, std::int32_t amplitude) {
    return RoundHalfEven(std::sin(x) * amplitude);
}

// R(sin(phase × freq + start) × amplitude). std::sin costs most of a
// buffer's time; the fast sine decides the rounding alone wherever the
// product is not close to a half, and there both give the same integer.
std::int32_t SineTerm(double phase, std::int32_t freq, std::int32_t amplitude, double start = 0.0) {
    const double x = phase * freq + start;
    if (std::fabs(x) <= kFastArgLimit && std::abs(amplitude) <= kFastAmplitudeLimit) {
        const double y = FastSin(x) * amplitude;
        const double nearest = (y + kRoundMagic) - kRoundMagic;
        if (std::fabs(y - nearest) < 0.5 - kHalfMargin)
            return static_cast<std::int32_t>(nearest);
    }
    return ExactSineTerm(x, amplitude);
}

// A sum beyond 16 bits would wrap into a wrong signal; clip it instead.
std::int16_t Saturate(std::int64_t v) {
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(v, -32768, 32767));
}

bool ReadField(SweptFields& fields, SweptFields::Field field, std::int32_t& value) {
    std::string_view text = fields.text(field);
    if (text.empty()) {
        fields.setText(field, "1");
        text = "1";
    }
    const auto parsed = ParseIntText(text);
    if (!parsed) {
        fields.reportNotInteger(field, text);
        return false;
    }
    value = *parsed;
    return true;
}

// Where a generator's sine stands at the start of a buffer, in cycles of
// the sine of the formula (2 pi' of its argument): a buffer of 22,050
// samples moves it on by freq / 2 cycles, exactly, so an even frequency
// starts every buffer at 0 as the formula alone does, and an odd one at 0
// and 0.5 in turn, where the last buffer left off.
double StartAngle(double cycles) {
    return cycles * 2 * kPi;
}

double NextCycles(double cycles, std::int32_t freq, int count) {
    const double moved = cycles + static_cast<double>(freq) * count / kFrameRate;
    return moved - std::floor(moved);
}

template <bool kParts>
void FillTwoGenerators(ScopeState& s, std::int16_t* buffer, int& size,
                       const GeneratorParts* parts) {
    size = kTwoGeneratorBytes;
    const int count = size / 2;
    // A silent generator adds exactly 0: skip its sines.
    const bool gen1 = s.Gen1Freq != 0 && s.Gen1Amplitude != 0;
    const bool gen2 = s.Gen2Freq != 0 && s.Gen2Amplitude != 0;
    const double start1 = StartAngle(s.Gen1Cycles);
    const double start2 = StartAngle(s.Gen2Cycles);
    for (int n = 0; n < count; ++n) {
        const double phase = Phase(n);
        const std::int32_t first = gen1 ? SineTerm(phase, s.Gen1Freq, s.Gen1Amplitude, start1) : 0;
        const std::int32_t second = gen2 ? SineTerm(phase, s.Gen2Freq, s.Gen2Amplitude, start2) : 0;
        buffer[n] = Saturate(std::int64_t{first} + second);
        if constexpr (kParts) {
            parts->first[n] = Saturate(first);
            parts->second[n] = Saturate(second);
        }
    }
    s.Gen1Cycles = NextCycles(s.Gen1Cycles, s.Gen1Freq, count);
    s.Gen2Cycles = NextCycles(s.Gen2Cycles, s.Gen2Freq, count);
}

bool FillSwept(ScopeState& s, std::int16_t* buffer, int& size, SweptFields& fields,
               const GeneratorParts* parts) {
    std::int32_t from = 0;
    if (!ReadField(fields, SweptFields::Field::From, from))
        return false;
    s.SweptFreq = std::max(RoundHalfEven(from / 5.0), 1);
    std::int32_t to = 0;
    if (!ReadField(fields, SweptFields::Field::To, to))
        return false;
    s.SweptStepSamples = std::max(RoundHalfEven(to / 25.0), 1);

    size = kSweptBytes;
    const int count = size / 2;
    s.SweptStepCounter = 0;
    for (int n = 0; n < count; ++n) {
        buffer[n] = Saturate(SineTerm(Phase(n), s.SweptFreq, s.Gen1Amplitude));
        if (++s.SweptStepCounter == s.SweptStepSamples) {
            ++s.SweptFreq;
            s.SweptStepCounter = 0;
        }
    }
    if (parts != nullptr) {
        std::copy(buffer, buffer + count, parts->first);
        std::fill(parts->second, parts->second + count, std::int16_t{0});
    }
    return true;
}

} // namespace

bool AudioOut1FillBuffer(ScopeState& s, std::int16_t* buffer, int& size, SweptFields& fields,
                         const GeneratorParts* parts) {
    switch (s.SweptOutput) {
    case 0:
        if (parts != nullptr)
            FillTwoGenerators<true>(s, buffer, size, parts);
        else
            FillTwoGenerators<false>(s, buffer, size, nullptr);
        return true;
    case 1:
        return FillSwept(s, buffer, size, fields, parts);
    default:
        return false;
    }
}

} // namespace duoscope
