#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

// A sink or source of the tests' sound server.
struct ServerDevice {
    const char* kind; // "sink" or "source"
    const char* name;
};

inline constexpr ServerDevice kCable{"sink", "cable"};
inline constexpr ServerDevice kCableMonitor{"source", "cable.monitor"};
inline constexpr ServerDevice kCableIn{"source", "cable_in"};

// Full volume and no mute on each device, whatever an earlier test left:
// the server keeps levels from test to test, also across a restart.
::testing::AssertionResult SetUnitGain(std::initializer_list<ServerDevice> devices);
