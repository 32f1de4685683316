#pragma once

#include <QIODevice>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// An endless read-only stream that repeats a fixed set of 16-bit samples.
// Every read is filled completely, carrying on where the last one stopped,
// so the loop plays without a seam. Holds its samples in place: nothing is
// allocated while it is read.
class LoopingSampleDevice final : public QIODevice {
    Q_OBJECT
public:
    static constexpr std::size_t kCapacity = 4096;

    explicit LoopingSampleDevice(QObject* parent = nullptr);

    // Replaces the loop and starts it again from its first sample; false
    // (and an empty loop) when there are no samples or more than kCapacity.
    bool setSamples(std::span<const std::int16_t> samples);
    std::size_t sampleCount() const { return loopBytes_ / 2; }

    bool isSequential() const override { return true; }
    // The sink takes a device with nothing available for one that has ended.
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    std::array<std::int16_t, kCapacity> samples_{};
    std::size_t loopBytes_ = 0;
    std::size_t pos_ = 0; // byte offset into the loop
};
