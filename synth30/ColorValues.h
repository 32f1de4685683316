#pragma once

#include "SynthColors.h"

#include <QPalette>
#include <QRgb>

namespace ovtone30 {

// Tooltip background and button face come from the system palette.
QRgb ColorValue(SynthColor color, const QPalette& system);

} // namespace ovtone30
