#pragma once

#include "ToneFile.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Records the file operations in order ("openCreate PATH", "openWrite PATH",
// "write SIZE", "close") and keeps the bytes written. The operation with the
// index given to failAt() fails; everything else succeeds.
class RecordingToneFileIo final : public ToneFileIo {
public:
    bool openCreate(const char* path) override;
    bool openWrite(const char* path) override;
    bool write(const void* data, std::size_t size) override;
    bool close() override;

    void failAt(std::size_t index) { failAt_ = index; }
    const std::vector<std::string>& calls() const { return calls_; }
    const std::vector<std::uint8_t>& written() const { return written_; }

private:
    bool record(std::string call);

    std::optional<std::size_t> failAt_;
    std::vector<std::string> calls_;
    std::vector<std::uint8_t> written_;
};
