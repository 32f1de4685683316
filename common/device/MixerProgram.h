#pragma once

// Opens the desktop's volume control, detached, without a shell. The result
// is not examined: without the program nothing visible happens.
// windowsName is the sound card maker's mixer, started on Windows builds.
void StartMixerProgram(const char* windowsName);
