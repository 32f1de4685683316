/*
 * Stores a changed name before the callback, which can read it.
 */
#include "SoundDevice.h"

void SoundDevice::NameDevice(std::string name) {
    if (name == deviceName_)
        return;
    deviceName_ = std::move(name);
    if (onDeviceNamed_)
        onDeviceNamed_();
}
