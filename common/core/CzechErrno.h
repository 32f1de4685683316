#pragma once

#include <string>

// What a failed system call's errno means, in Czech words for a user: "na
// disku není místo" for ENOSPC. A value without words of its own is named
// by its number.
std::string CzechErrno(int error);
