#include "Generator.h"
#include "LoopbackAudio.h"
#include "Rounding.h"
#include "Signals.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using duoscope::AudioOut1FillBuffer;
using duoscope::ScopeState;
using duoscope::SweptFields;
using Field = SweptFields::Field;

// Two text fields and the conversion errors the fill reports.
class TextFields final : public SweptFields {
public:
    TextFields(std::string from, std::string to) : texts_{std::move(from), std::move(to)} {}

    std::string_view text(Field f) override { return texts_[index(f)]; }
    void setText(Field f, std::string_view t) override { texts_[index(f)] = t; }
    void reportNotInteger(Field f, std::string_view t) override {
        errors.push_back((f == Field::From ? "from:" : "to:") + std::string(t));
    }

    const std::string& from() const { return texts_[0]; }
    const std::string& to() const { return texts_[1]; }
    std::vector<std::string> errors;

private:
    static int index(Field f) { return f == Field::From ? 0 : 1; }
    std::array<std::string, 2> texts_;
};

constexpr std::int16_t kUntouched = 0x5A5A;

class GeneratorTest : public ::testing::Test {
protected:
    // 44,100 bytes, marked so that unwritten samples show.
    std::vector<std::int16_t> fill(bool expectOk = true) {
        std::vector<std::int16_t> buffer(22050, kUntouched);
        size = 44100;
        EXPECT_EQ(AudioOut1FillBuffer(*s, buffer.data(), size, fields), expectOk);
        return buffer;
    }

    std::unique_ptr<ScopeState> s = std::make_unique<ScopeState>();
    TextFields fields{"100", "500"};
    int size = 0;
};

TEST_F(GeneratorTest, StartStateIs100HzAtPeak9000) {
    const auto b = fill();
    EXPECT_EQ(size, 44100);
    EXPECT_EQ(b[0], 0);
    EXPECT_EQ(b[1], 128);
    EXPECT_EQ(b[109], 8999);
    EXPECT_EQ(b[110], 9000);
    EXPECT_EQ(b[331], -9000);
    EXPECT_EQ(b[22049], -131);
}

// Generator 2 on its own terms, generator 1 silenced one way or the other.
TEST_F(GeneratorTest, SilentTermsContributeNothing) {
    const struct {
        const char* name;
        std::int32_t freq1, amp1, freq2, amp2;
    } cases[] = {
        {"both amplitudes zero", 100, 0, 500, 0},
        {"both frequencies zero", 0, 9000, 0, 32767},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s->Gen1Freq = c.freq1;
        s->Gen1Amplitude = c.amp1;
        s->Gen2Freq = c.freq2;
        s->Gen2Amplitude = c.amp2;
        const auto b = fill();
        EXPECT_EQ(size, 44100);
        for (int n = 0; n < 22050; ++n)
            ASSERT_EQ(b[n], 0) << "sample " << n;
    }
}

TEST_F(GeneratorTest, FrequencyZeroLeavesTheOtherGeneratorAlone) {
    s->Gen2Freq = 0;
    s->Gen2Amplitude = 20000;
    const auto alone = fill();
    s->Gen2Amplitude = 0;
    EXPECT_EQ(alone, fill());
    EXPECT_EQ(alone[110], 9000);
}

// An even frequency fills every buffer with the same 0.5 s and runs on into
// the next; an odd one ends a buffer falling to zero and falls on through
// zero into the next, half a cycle on.
TEST_F(GeneratorTest, BufferEndsByFrequency) {
    const struct {
        std::int32_t freq;
        std::array<std::int16_t, 2> last, first;
    } cases[] = {
        {1000, {-2553, -1302}, {0, 1278}},
        {1001, {2555, 1303}, {0, -1279}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.freq);
        s->Gen1Freq = c.freq;
        const auto b = fill();
        EXPECT_EQ(b[22048], c.last[0]);
        EXPECT_EQ(b[22049], c.last[1]);
        const auto next = fill();
        EXPECT_EQ(next[0], c.first[0]);
        EXPECT_EQ(next[1], c.first[1]);
        s->Gen1Cycles = 0.0;
    }
}

// Each generator's sine goes on where the last buffer left it, across
// changes of frequency too: every sample lies within the two terms'
// rounding of the unbroken sine, counted in cycles of the formula's sine
// (2 pi' of its argument), and a buffer that starts on a whole cycle holds
// exactly the formula's samples. (A whole cycle of that sine falls short of
// a true one by 2 (pi - pi'): at a buffer that starts on one the wave steps
// back by f x 2.65e-6 rad, 0.015 degrees at 100 Hz, as the formula alone
// always did.)
TEST_F(GeneratorTest, SinesRunOnUnbrokenAcrossBuffersAndChanges) {
    const struct {
        const char* name;
        std::vector<std::array<std::int32_t, 2>> freqs; // per buffer: generator 1, 2
    } cases[] = {
        {"odd", {{101, 0}, {101, 0}, {101, 0}, {101, 0}}},
        {"even", {{100, 0}, {100, 0}, {100, 0}}},
        {"a beat of 100 and 101 Hz", {{100, 101}, {100, 101}, {100, 101}}},
        {"steps", {{100, 997}, {101, 997}, {1001, 20}, {20000, 19999}, {7, 1}}},
    };
    s->Gen2Amplitude = 12000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s->Gen1Cycles = s->Gen2Cycles = 0.0;
        std::array<long double, 2> cycles{}; // where each sine stands, unbroken
        for (const auto& f : c.freqs) {
            s->Gen1Freq = f[0];
            s->Gen2Freq = f[1];
            const std::array<long double, 2> start = cycles;
            const bool whole = start[0] == 0 && start[1] == 0;
            const auto b = fill();
            for (int n = 0; n < 22050; ++n) {
                long double unbroken = 0;
                std::int64_t formula = 0;
                for (int g = 0; g < 2; ++g) {
                    const long double amp = g == 0 ? s->Gen1Amplitude : s->Gen2Amplitude;
                    const long double turns = start[g] + static_cast<long double>(f[g]) * n / 44100;
                    unbroken += amp * std::sin(turns * 2 * 3.14159L);
                    formula += testsignals::GeneratorTerm(
                        n, f[g], g == 0 ? s->Gen1Amplitude : s->Gen2Amplitude);
                }
                ASSERT_LE(std::fabs(b[n] - unbroken), 1.0L) << "sample " << n;
                if (whole) {
                    ASSERT_EQ(b[n], formula) << "sample " << n;
                }
            }
            for (int g = 0; g < 2; ++g) {
                cycles[g] += static_cast<long double>(f[g]) / 2;
                cycles[g] -= std::floor(cycles[g]);
            }
        }
    }
}

// Every sample as the formula reads, over frequencies and amplitudes from
// the sliders' ranges and beyond them.
TEST_F(GeneratorTest, EverySampleFollowsTheFormula) {
    const auto term = testsignals::GeneratorTerm;
    const struct {
        std::int32_t freq1, amp1, freq2, amp2;
    } cases[] = {
        {1, 32767, 0, 0},          {1001, 9000, 997, 20000}, {20000, 32767, 19999, 1},
        {-440, 3000, 10, 5},       {20000000, 9000, 0, 0},   {440, 1000000, 0, 0},
        {2147483647, 32767, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.freq1 << " Hz " << c.amp1 << ", " << c.freq2 << " Hz " << c.amp2);
        s->Gen1Freq = c.freq1;
        s->Gen1Amplitude = c.amp1;
        s->Gen2Freq = c.freq2;
        s->Gen2Amplitude = c.amp2;
        // A buffer that starts both sines on a whole cycle.
        s->Gen1Cycles = s->Gen2Cycles = 0.0;
        const auto b = fill();
        for (int n = 0; n < 22050; ++n) {
            const std::int64_t sum =
                std::int64_t{term(n, c.freq1, c.amp1)} + term(n, c.freq2, c.amp2);
            ASSERT_EQ(b[n], std::clamp<std::int64_t>(sum, -32768, 32767)) << "sample " << n;
        }
    }
}

TEST_F(GeneratorTest, SumSaturatesInsteadOfWrapping) {
    s->Gen1Freq = s->Gen2Freq = 100;
    s->Gen1Amplitude = s->Gen2Amplitude = 32767;
    const auto b = fill();
    EXPECT_EQ(b[1], 934);
    EXPECT_EQ(b[110], 32767);  // 65532 would wrap to -4
    EXPECT_EQ(b[331], -32768); // -65532 would wrap to 4
}

TEST_F(GeneratorTest, SweptBufferRisesOneHertzEveryStep) {
    s->SweptOutput = 1;
    const auto b = fill();
    EXPECT_EQ(size, 10000);
    // n div 20 + 20 Hz: 20 Hz up to sample 19, 21 Hz from 20, 269 Hz last.
    EXPECT_EQ(b[0], 0);
    EXPECT_EQ(b[1], 26);
    EXPECT_EQ(b[19], 487);
    EXPECT_EQ(b[20], 538);
    EXPECT_EQ(b[21], 565);
    EXPECT_EQ(b[4999], 410);
    EXPECT_EQ(b[5000], kUntouched);
    EXPECT_EQ(s->SweptFreq, 270);
    EXPECT_EQ(s->SweptStepSamples, 20);
    EXPECT_EQ(s->SweptStepCounter, 0);
    // Every buffer starts the sweep again.
    EXPECT_EQ(fill(), b);
}

TEST_F(GeneratorTest, SweptFieldsTexts) {
    s->SweptOutput = 1;
    const struct {
        const char* from;
        const char* to;
        bool ok;
        const char* fromAfter;
        const char* toAfter;
        std::vector<std::string> errors;
        std::int16_t sample1; // 0 when nothing is filled
    } cases[] = {
        {"", "500", true, "1", "500", {}, 1},
        {"100", "", true, "100", "1", {}, 27},
        {"", "", true, "1", "1", {}, 3},
        {"1x", "", false, "1x", "", {"from:1x"}, 0},
        {"", "5.0", false, "1", "5.0", {"to:5.0"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + "|" + c.to);
        fields = TextFields(c.from, c.to);
        const auto b = fill(c.ok);
        EXPECT_EQ(fields.from(), c.fromAfter);
        EXPECT_EQ(fields.to(), c.toAfter);
        EXPECT_EQ(fields.errors, c.errors);
        if (c.ok) {
            EXPECT_EQ(size, 10000);
            EXPECT_EQ(b[1], c.sample1);
        } else {
            EXPECT_EQ(size, 44100);
            EXPECT_EQ(b[0], kUntouched);
        }
    }
}

// Asked for each generator alone as well, the fill plays what it plays
// without, and each part is that generator's formula alone, clipped on its
// own; the swept signal is the first part.
TEST_F(GeneratorTest, PartsAreEachGeneratorAlone) {
    const struct {
        std::int32_t freq1, amp1, freq2, amp2;
        std::int32_t swept;
    } cases[] = {
        {100, 9000, 150, 5000, 0}, {440, 32767, 440, 32767, 0}, {0, 9000, 500, 1000, 0},
        {1001, 0, 3, 20000, 0},    {100, 9000, 150, 5000, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.freq1 * 100000 + c.freq2);
        const auto set = [&c](ScopeState& state) {
            state.Gen1Freq = c.freq1;
            state.Gen1Amplitude = c.amp1;
            state.Gen2Freq = c.freq2;
            state.Gen2Amplitude = c.amp2;
            state.SweptOutput = c.swept;
        };
        auto plain = std::make_unique<ScopeState>();
        set(*plain);
        set(*s);
        std::vector<std::int16_t> alone(22050, kUntouched);
        int aloneSize = 44100;
        ASSERT_TRUE(AudioOut1FillBuffer(*plain, alone.data(), aloneSize, fields));
        std::vector<std::int16_t> buffer(22050), first(22050), second(22050);
        const duoscope::GeneratorParts parts{first.data(), second.data()};
        size = 44100;
        ASSERT_TRUE(AudioOut1FillBuffer(*s, buffer.data(), size, fields, &parts));
        ASSERT_EQ(size, aloneSize);
        for (int n = 0; n < size / 2; ++n) {
            ASSERT_EQ(buffer[n], alone[n]) << n;
            if (c.swept == 1) {
                ASSERT_EQ(first[n], buffer[n]) << n;
                ASSERT_EQ(second[n], 0) << n;
                continue;
            }
            const auto clip = [](std::int32_t v) {
                return static_cast<std::int16_t>(std::clamp(v, -32768, 32767));
            };
            ASSERT_EQ(first[n], clip(testsignals::GeneratorTerm(n, c.freq1, c.amp1))) << n;
            ASSERT_EQ(second[n], clip(testsignals::GeneratorTerm(n, c.freq2, c.amp2))) << n;
        }
    }
}

TEST_F(GeneratorTest, UnknownModeFillsNothing) {
    s->SweptOutput = 2;
    const auto b = fill(false);
    EXPECT_EQ(b[0], kUntouched);
    EXPECT_EQ(size, 44100);
}

// In real time with no sound server, as `--loopback` runs the program: the
// bursts hold the generator's start state on both channels.
TEST(GeneratorLoopback, BurstsCarryTheGenerator) {
    TextFields fields{"100", "500"};
    auto state = std::make_unique<duoscope::ScopeState>();
    std::array<std::int16_t, 22050> block{};
    int size = 44100;
    ASSERT_TRUE(duoscope::AudioOut1FillBuffer(*state, block.data(), size, fields));

    LoopbackAudio audio;
    audio.player().setOnFillBuffer([&](std::int16_t* buffer, int& size) {
        return duoscope::AudioOut1FillBuffer(*state, buffer, size, fields);
    });
    std::vector<std::int16_t> burst;
    audio.recorder().setOnBufferFilled([&](const std::int16_t* samples, int& size) {
        burst.insert(burst.end(), samples, samples + size / 2);
        return false;
    });
    ASSERT_TRUE(audio.player().start());
    ASSERT_TRUE(audio.recorder().start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return burst.size() == 32000; }, 5000));

    // Frame i is block sample (k + i) on both channels, for one k.
    int k = 0;
    while (k < 22050 && burst[1] != block[k])
        ++k;
    int matching = 0;
    for (; k < 22050 && matching < 16000; ++k) {
        matching = 0;
        while (matching < 16000 && burst[2 * matching] == block[(k + matching) % 22050] &&
               burst[2 * matching + 1] == block[(k + matching) % 22050])
            ++matching;
    }
    EXPECT_EQ(matching, 16000);
}

} // namespace
