// What the loopback's inputs receive for each generator sample.
#include "LoopbackBench.h"
#include "Signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// The generator at the default low-pass's corner.
const std::vector<std::int16_t> kGenerator = testsignals::Sine(482, 9000, 200000);

std::int16_t Generator(int n) {
    return kGenerator[static_cast<std::size_t>(n)];
}

// The wire hands every sample to both inputs as it is, at once.
TEST(LoopbackBench, WireCopiesTheGenerator) {
    LoopbackBench bench;
    for (std::int16_t s : {0, 1, -1, 9000, -32768, 32767, 12345})
        EXPECT_EQ(bench.Process(s), (InputFrame{s, s})) << s;
}

// R gets the generator as late as L gets the circuit's answer to it; L is
// the model's output rounded to a sample with a converter's dither: never
// more than 1.5 counts off, and off by 0.5 counts RMS (a triangular ±1 and
// the rounding), around nothing.
TEST(LoopbackBench, CircuitBeforeTheLeftInput) {
    for (CircuitKind kind :
         {CircuitKind::RcLowPass, CircuitKind::RcHighPass, CircuitKind::RlcR, CircuitKind::RlcC}) {
        SCOPED_TRACE(InfoOf(kind).commandName);
        LoopbackBench bench;
        bench.setCircuit(DefaultCircuit(kind));
        CircuitModel model(DefaultCircuit(kind));
        const int latency = model.latency();
        double sum = 0, squares = 0;
        const int n = 20000;
        for (int i = 0; i < n; ++i) {
            const InputFrame frame = bench.Process(Generator(i));
            const double y = model.Process(Generator(i));
            EXPECT_EQ(frame.first, i >= latency ? Generator(i - latency) : 0) << i;
            const double error = frame.second - y;
            ASSERT_LE(std::fabs(error), 1.5) << i;
            sum += error;
            squares += error * error;
        }
        EXPECT_NEAR(sum / n, 0, 0.02);
        EXPECT_NEAR(std::sqrt(squares / n), 0.5, 0.02);
    }
}

// A resonance that raises the signal beyond full scale clips, as a
// converter does, and never wraps around.
TEST(LoopbackBench, ClipsAtFullScale) {
    LoopbackBench bench;
    bench.setCircuit({CircuitKind::RlcC, {10, 0.1, 1e-6}}); // Q 31.6 at 503 Hz
    int high = 0, low = 0;
    const std::vector<std::int16_t> sine = testsignals::Sine(503.29, 9000, 44100);
    for (std::size_t n = 0; n < sine.size(); ++n) {
        const InputFrame frame = bench.Process(sine[n]);
        if (n > 22050) {
            high += frame.second == 32767;
            low += frame.second == -32768;
        }
    }
    EXPECT_GT(high, 1000);
    EXPECT_GT(low, 1000);
}

// A new circuit starts at rest: after a silent generator, silence on R and
// on L nothing but the converter's dither, never a whole count away.
TEST(LoopbackBench, NewCircuitStartsAtRest) {
    LoopbackBench bench;
    bench.setCircuit(DefaultCircuit(CircuitKind::RlcC));
    for (int n = 0; n < 1000; ++n)
        bench.Process(Generator(n));
    bench.setCircuit(DefaultCircuit(CircuitKind::RlcC));
    for (int n = 0; n < 100; ++n) {
        const InputFrame frame = bench.Process(0);
        EXPECT_EQ(frame.first, 0) << n;
        EXPECT_LE(std::abs(frame.second), 1) << n;
    }
}

// White noise of the given RMS, independent on the two inputs, with no
// offset; the signal passes under it.
TEST(LoopbackBench, NoiseHasItsRmsOnEachInput) {
    LoopbackBench bench;
    bench.setNoise(150.0, 100.0);
    const int count = 200000;
    double sr = 0, sl = 0, srr = 0, sll = 0, srl = 0;
    for (int n = 0; n < count; ++n) {
        const std::int16_t g = Generator(n);
        const InputFrame frame = bench.Process(g);
        const double r = frame.first - g, l = frame.second - g;
        sr += r;
        sl += l;
        srr += r * r;
        sll += l * l;
        srl += r * l;
    }
    // Rounding adds 1/12 of a count squared.
    EXPECT_NEAR(std::sqrt(srr / count - 1.0 / 12), 150.0, 1.5);
    EXPECT_NEAR(std::sqrt(sll / count - 1.0 / 12), 100.0, 1.0);
    EXPECT_NEAR(sr / count, 0.0, 1.0);
    EXPECT_NEAR(sl / count, 0.0, 1.0);
    EXPECT_NEAR(srl / count / (150.0 * 100.0), 0.0, 0.01);

    // Switched off again, the inputs are clean.
    bench.setNoise(0.0, 0.0);
    EXPECT_EQ(bench.Process(1234), (InputFrame{1234, 1234}));
}

// Wired apart, each generator reaches its own input, whatever the output
// plays and whatever circuit was chosen before; the output alone reaches
// nothing.
TEST(LoopbackBench, GeneratorsApartReachTheirOwnInputs) {
    LoopbackBench bench;
    bench.setCircuit(DefaultCircuit(CircuitKind::RcLowPass));
    bench.setWiring(Wiring::Generators);
    const std::int16_t cases[][3] = {
        {0, 0, 0}, {300, 100, 200}, {-1, 32767, -32768}, {5, 0, 0}, {-20000, -9000, -11000}};
    for (const auto& c : cases)
        EXPECT_EQ(bench.Process(c[0], c[1], c[2]), (InputFrame{c[1], c[2]})) << c[0];
}

// L comes the delay later than R, or R later than L for a negative delay;
// the samples before them are silence. A new delay starts empty.
TEST(LoopbackBench, DelaysOneInputByWholeSamples) {
    for (int delay : {1, 44, LoopbackBench::kMaxDelayFrames, -1, -300}) {
        SCOPED_TRACE(delay);
        LoopbackBench bench;
        bench.Process(123); // what came before the delay was set is dropped
        bench.setDelay(delay);
        const int late = delay > 0 ? delay : -delay;
        for (int n = 0; n < 3000; ++n) {
            const InputFrame f = bench.Process(Generator(n));
            const std::int16_t on = Generator(n);
            const std::int16_t off = n >= late ? Generator(n - late) : std::int16_t{0};
            EXPECT_EQ(f, delay > 0 ? (InputFrame{on, off}) : (InputFrame{off, on})) << n;
        }
    }
    LoopbackBench bench;
    bench.setDelay(100000);
    EXPECT_EQ(bench.delayFrames(), LoopbackBench::kMaxDelayFrames);
}

} // namespace
