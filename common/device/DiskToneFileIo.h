#pragma once

#include "ToneFile.h"

#include <string>

#include <sys/types.h>

// The tone file on disk, never written through whatever already bears its
// name: a new file is made beside it (".NAME.new", created exclusively, so
// no link is followed) and renamed over the old name when closed. A link,
// a pipe or another user's file planted as "Vzor.wav" is replaced, and what
// it pointed to stays as it was; the player never reads a half-written file.
class DiskToneFileIo final : public ToneFileIo {
public:
    DiskToneFileIo() = default;
    DiskToneFileIo(const DiskToneFileIo&) = delete;
    DiskToneFileIo& operator=(const DiskToneFileIo&) = delete;
    ~DiskToneFileIo() override; // an unfinished new file is removed

    bool openCreate(const char* path) override;
    bool openWrite(const char* path) override;
    bool write(const void* data, std::size_t size) override;
    bool close() override;

private:
    void discard();

    int fd_ = -1;
    bool writing_ = false;
    std::string path_;  // the name the file takes
    std::string fresh_; // the new file beside it, while it is made
    dev_t device_ = 0;  // which file fresh_ is: a file put in its place
    ino_t inode_ = 0;   // in between is not written to
};
