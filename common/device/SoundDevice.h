#pragma once

#include <functional>
#include <string>

// The device a sound stream of ours runs on, as the sound server names it
// ("alsa_output.pci-0000_00_1b.0.analog-stereo"): what belongs to one card,
// such as its own calibration, is kept under its name.
class SoundDevice {
public:
    virtual ~SoundDevice() = default;

    // Empty until a stream has reached a device; the last one's name after.
    const std::string& deviceName() const { return deviceName_; }
    // Called on the GUI thread whenever deviceName() changes.
    void setOnDeviceNamed(std::function<void()> callback) { onDeviceNamed_ = std::move(callback); }

protected:
    void NameDevice(std::string name);

private:
    std::string deviceName_;
    std::function<void()> onDeviceNamed_;
};
