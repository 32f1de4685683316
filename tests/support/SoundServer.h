#pragma once

#include <functional>

// The tests' sound server, started by scripts/sound-server.sh into the
// directory that its environment names in SOUNDLAB_SOUND_SERVER_DIR.
//
// Stops the server, waits `gapSeconds` and starts it again in the same
// directory with the same devices, running the event loop meanwhile; true
// once it answers again. `whileDown`, if given, runs once while no server
// answers.
bool RestartSoundServer(double gapSeconds, const std::function<void()>& whileDown = {});

// Stops the server, or starts it again in the same directory with the same
// devices and levels, without running the event loop: a program learns of
// it only when the test lets the loop run. True when it succeeded.
bool StopSoundServer();
bool StartSoundServer();
