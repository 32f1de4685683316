/*
 * Logs each file operation before reporting its result, so a call made to fail still appears in
 * the list.
 */
#include "RecordingToneFileIo.h"

bool RecordingToneFileIo::record(std::string call) {
    // The size before the push is this call's index: failAt(0) fails the first call. An unset
    // failAt_ equals no size.
    const bool ok = calls_.size() != failAt_;
    calls_.push_back(std::move(call));
    return ok;
}

bool RecordingToneFileIo::openCreate(const char* path) {
    return record(std::string("openCreate ") + path);
}

bool RecordingToneFileIo::openWrite(const char* path) {
    return record(std::string("openWrite ") + path);
}

bool RecordingToneFileIo::write(const void* data, std::size_t size) {
    // A failed write keeps none of its bytes.
    if (!record("write " + std::to_string(size)))
        return false;
    const auto* p = static_cast<const std::uint8_t*>(data);
    written_.insert(written_.end(), p, p + size);
    return true;
}

bool RecordingToneFileIo::close() {
    return record("close");
}
