/*
 * Points the standard error descriptor at a temporary file and later restores it.
 */
#include "StandardErrorCapture.h"

#include <unistd.h>

StandardErrorCapture::StandardErrorCapture() {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    file_ = std::tmpfile();
    if (file_ != nullptr)
        ::dup2(::fileno(file_), STDERR_FILENO);
}

StandardErrorCapture::~StandardErrorCapture() {
    // Buffered output must reach the file before the descriptor is switched back.
    std::fflush(stderr);
    if (saved_ >= 0) {
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    if (file_ != nullptr)
        std::fclose(file_);
}

std::string StandardErrorCapture::text() {
    std::fflush(stderr);
    std::string all;
    if (file_ == nullptr)
        return all;
    std::rewind(file_);
    // The descriptors share one file offset, so reading to the end lets later output append.
    for (int c; (c = std::fgetc(file_)) != EOF;)
        all += static_cast<char>(c);
    return all;
}
