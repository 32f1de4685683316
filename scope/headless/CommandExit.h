#pragma once

namespace duoscope {

// Exit codes of the measurements from the command line.
constexpr int kCommandDone = 0;
constexpr int kCommandFailed = 1; // no sound, no input, a file not written
constexpr int kCommandUsage = 2;  // bad arguments

} // namespace duoscope
