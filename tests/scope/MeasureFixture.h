/*
 * Lets measuring tests feed sound to the scope without a card: Deliver interleaves two channels,
 * Bytes lays the words out as raw bytes, and DeliverBytes hands them to AudioIn1BufferFilled with
 * the one state a test's deliveries share.
 */
#pragma once

#include "Capture.h"
#include "ScopeState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

// A freshly started scope and the recording's deliveries: buffers of 8,000
// stereo frames, the right sample first in each frame, as the card sends them.
class MeasureTest : public ::testing::Test {
protected:
    static constexpr int kFrames = 8000;

    // Both channels start as zeros, so a test that sets only one delivers silence on the other.
    struct Frames {
        std::vector<std::int16_t> left = std::vector<std::int16_t>(kFrames);
        std::vector<std::int16_t> right = std::vector<std::int16_t>(kFrames);
    };

    static std::vector<unsigned char> Bytes(const std::vector<std::int16_t>& samples) {
        std::vector<unsigned char> bytes;
        for (std::int16_t v : samples) {
            // Going through unsigned keeps the bits: -2 becomes 0xFFFE and is sent as FE, FF.
            const auto word = static_cast<std::uint16_t>(v);
            bytes.push_back(static_cast<unsigned char>(word & 0xFF));
            bytes.push_back(static_cast<unsigned char>(word >> 8));
        }
        return bytes;
    }

    bool DeliverBytes(const std::vector<unsigned char>& bytes) {
        return duoscope::AudioIn1BufferFilled(s, bytes.data(), static_cast<int>(bytes.size()));
    }

    bool Deliver(const Frames& f) {
        std::vector<std::int16_t> interleaved;
        for (int i = 0; i < kFrames; ++i) {
            interleaved.push_back(f.right[static_cast<std::size_t>(i)]);
            interleaved.push_back(f.left[static_cast<std::size_t>(i)]);
        }
        return DeliverBytes(Bytes(interleaved));
    }

    std::unique_ptr<duoscope::ScopeState> state = std::make_unique<duoscope::ScopeState>();
    // Bound to *state, so it must stay declared after it.
    duoscope::ScopeState& s = *state;
};
