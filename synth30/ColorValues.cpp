/*
 * Gives each synth colour its RGB value: fixed for the plain colours, read from the passed palette
 * for the two interface colours. The result is a plain number, so a stored one does not follow
 * later palette changes.
 */
#include "ColorValues.h"

namespace ovtone30 {

QRgb ColorValue(SynthColor color, const QPalette& system) {
    switch (color) {
    case SynthColor::Black:
        return qRgb(0, 0, 0);
    case SynthColor::White:
        return qRgb(255, 255, 255);
    case SynthColor::Fuchsia:
        return qRgb(255, 0, 255);
    case SynthColor::Yellow:
        return qRgb(255, 255, 0);
    case SynthColor::Aqua:
        return qRgb(0, 255, 255);
    case SynthColor::Lime:
        return qRgb(0, 255, 0);
    case SynthColor::Teal:
        return qRgb(0, 128, 128);
    case SynthColor::TooltipBackground:
        return system.color(QPalette::ToolTipBase).rgb();
    case SynthColor::Green:
        return qRgb(0, 128, 0);
    case SynthColor::Blue:
        return qRgb(0, 0, 255);
    case SynthColor::ButtonFace:
        return system.color(QPalette::Button).rgb();
    }
    // Reached only by a value outside the enumerators handled above.
    return qRgb(0, 0, 0);
}

} // namespace ovtone30
