/*
 * Pairs the object names of the synthesizer's sliders and edit boxes with Czech descriptions. The
 * first entry of a row must match the name TForm1 gives the control, so a control renamed there
 * has to be renamed here too.
 */
#include "Synth30AccessibleNames.h"

#include "SynthState.h"

namespace ovtone30 {

const AccessibleNameTable& Synth30AccessibleNames() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const AccessibleNameTable table = [] {
        AccessibleNameTable rows;
        // Each strip: its slider, then the percentage beside it.
        for (int k = 1; k <= static_cast<int>(kHarmonicCount); ++k) {
            rows.push_back({QStringLiteral("ScrollBar%1").arg(k),
                            QStringLiteral("amplituda %1. harmonické").arg(k)});
            rows.push_back({QStringLiteral("Edit%1").arg(k),
                            QStringLiteral("amplituda %1. harmonické v procentech").arg(k)});
        }
        // Named by the caption above them.
        rows.push_back({QStringLiteral("ScrollBar31"), QStringLiteral("nastavení hlasitosti")});
        rows.push_back({QStringLiteral("ScrollBar32"), QStringLiteral("nastavení výšky tónu")});
        rows.push_back({QStringLiteral("Edit31"), QStringLiteral("výška tónu v hertzích")});
        return rows;
    }();
    return table;
}

} // namespace ovtone30
