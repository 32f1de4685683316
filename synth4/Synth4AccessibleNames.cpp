#include "Synth4AccessibleNames.h"

namespace ovtone4 {

const AccessibleNameTable& Synth4AccessibleNames() {
    // Buttons are named by their captions, sliders and readouts by the
    // captions above them: "hlasitost", the harmonic's column ("první" to
    // "čtvrtá") under "amplitudy harmonických", "f1" and "fázový posuv".
    static const AccessibleNameTable table{
        {"Button1", {}},
        {"Button2", {}},
        {"Button4", {}, "spustí program pro nastavení hlasitostí zvukové karty"},
        {"Button3", {}},
        // The readouts above their upright sliders.
        {"Edit10", "hlasitost v decibelech pod plnou úrovní"},
        {"Edit1", "amplituda první harmonické v procentech"},
        {"Edit3", "amplituda druhé harmonické v procentech"},
        {"Edit5", "amplituda třetí harmonické v procentech"},
        {"Edit7", "amplituda čtvrté harmonické v procentech"},
        {"ScrollBar9", "hlasitost"},
        {"ScrollBar1", "amplituda první harmonické"},
        {"ScrollBar3", "amplituda druhé harmonické"},
        {"ScrollBar5", "amplituda třetí harmonické"},
        {"ScrollBar7", "amplituda čtvrté harmonické"},
        {"Edit2", "f1, frekvence první harmonické v hertzích"},
        {"Edit4", "fázový posuv druhé harmonické ve stupních"},
        {"Edit6", "fázový posuv třetí harmonické ve stupních"},
        {"Edit8", "fázový posuv čtvrté harmonické ve stupních"},
        {"ScrollBar2", "f1, výška tónu"},
        {"ScrollBar4", "fázový posuv druhé harmonické"},
        {"ScrollBar6", "fázový posuv třetí harmonické"},
        {"ScrollBar8", "fázový posuv čtvrté harmonické"},
    };
    return table;
}

} // namespace ovtone4
