#pragma once

// Plays a wave file over and over until stopped.
class TonePlayer {
public:
    virtual ~TonePlayer() = default;
    // Starts looping the file at `path`; false when playback cannot start.
    virtual bool playLooped(const char* path) = 0;
    // Stops whatever plays; false when the stop failed.
    virtual bool stop() = 0;
};
