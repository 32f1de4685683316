#pragma once

#include "DisplayLimit.h"
#include "Readout.h"
#include "ScopeState.h"

#include <cstdint>

namespace duoscope {

// Seeds the envelope e at the first positive sample from index 1 to `count`
// (the new sign start; kept when there is none) and follows the positive
// half-waves from there with a lag of divisor 16; zero where x < 0.
void FollowPositiveHalfWaves(const SampleArray& x, SampleArray& e, std::uint16_t& signStart,
                             int count);

// From the sign start: a rise of the envelope from at most `threshold`
// (look-ahead `lookAhead`), then its next zero after `skip` more entries;
// both searches end at index 20,000. Returns 22,050 divided by the distance.
double HalfWaveFrequency(const SampleArray& e, std::uint16_t signStart, double threshold,
                         int lookAhead, int skip);

// One half-wave measurement of a channel over the block size `count`: both
// of the above, in Hz.
double HalfWavePeriod(const SampleArray& x, SampleArray& e, std::uint16_t& signStart, int count,
                      double threshold, int lookAhead, int skip);

// The channel's zero threshold: the reciprocal of its range factor, but 100
// counts for the right channel in the 20 V and 50 V ranges.
double LeftZeroThreshold(const ScopeState& s);
double RightZeroThreshold(const ScopeState& s);

// The frequency operations: one or two half-wave passes, then LeftFreq or
// RightFreq := the channel's fundamental in whole hertz (the generator's
// frequency when FreqFromGenerator is 1; 0 for a signal too slow for a
// period in the block; 3150 for silence and noise) and the
// text of Edit12 (left) or Edit8 (right). Panel14 is hidden when a frequency from 101 to 2500 Hz is
// shown, else kept.
Panel14Change LeftFrequency(ScopeState& s, Readout& edit12);
Panel14Change RightFrequency(ScopeState& s, Readout& edit8);

} // namespace duoscope
