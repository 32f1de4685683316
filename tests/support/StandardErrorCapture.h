#pragma once

#include <cstdio>
#include <string>

// What the process writes on standard error while it lives, kept instead
// of shown.
class StandardErrorCapture {
public:
    StandardErrorCapture();
    ~StandardErrorCapture();
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    // All of it so far.
    std::string text();

private:
    int saved_ = -1;
    std::FILE* file_ = nullptr;
};
