#pragma once

// Opens the desktop's volume control, detached, without a shell. False
// when it could not be started (not installed); one line on standard error
// then says so. windowsName is the sound card maker's mixer, started on
// Windows builds.
bool StartMixerProgram(const char* windowsName);
