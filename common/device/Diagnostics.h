#pragma once

#include <QString>

// One line on standard error for the user or the administrator, headed by
// the program's name: "ovtone30: no sound server answers (...)".
void Diagnose(const QString& line);
