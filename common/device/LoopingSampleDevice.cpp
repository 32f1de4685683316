/*
 * Serves a stored block of samples as a byte stream without end. setSamples copies the block in
 * and rewinds; reads then arrive at readData, which copies from pos_ on and wraps at loopBytes_.
 */
#include "LoopingSampleDevice.h"

#include <algorithm>
#include <cstring>

LoopingSampleDevice::LoopingSampleDevice(QObject* parent) : QIODevice(parent) {
    // Unbuffered: QIODevice's own buffer would allocate and copy on reads.
    QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool LoopingSampleDevice::setSamples(std::span<const std::int16_t> samples) {
    // Rewinds even when the new samples are refused.
    pos_ = 0;
    if (samples.empty() || samples.size() > kCapacity) {
        loopBytes_ = 0;
        return false;
    }
    std::copy(samples.begin(), samples.end(), samples_.begin());
    loopBytes_ = samples.size() * sizeof(std::int16_t);
    return true;
}

qint64 LoopingSampleDevice::bytesAvailable() const {
    constexpr qint64 kEndless = qint64{1} << 30;
    return loopBytes_ > 0 ? kEndless : QIODevice::bytesAvailable();
}

qint64 LoopingSampleDevice::readData(char* data, qint64 maxSize) {
    if (loopBytes_ == 0 || maxSize <= 0)
        return 0;
    const char* loop = reinterpret_cast<const char*>(samples_.data());
    const auto total = static_cast<std::size_t>(maxSize);
    std::size_t done = 0;
    while (done < total) {
        // A 200-byte loop at pos_ 150, asked for 100 bytes, gives 50, wraps and gives 50 more.
        // Positions count bytes, so a read may stop in the middle of a sample.
        const std::size_t n = std::min(loopBytes_ - pos_, total - done);
        std::memcpy(data + done, loop + pos_, n);
        done += n;
        pos_ += n;
        if (pos_ == loopBytes_)
            pos_ = 0;
    }
    return maxSize;
}

qint64 LoopingSampleDevice::writeData(const char*, qint64) {
    return -1;
}
