#include "Synth4AccessibleNames.h"

namespace ovtone4 {

const AccessibleNameTable& Synth4AccessibleNames() {
    static const AccessibleNameTable table{
        {"Button1", "start, zahájí generování výsledného průběhu"},
        {"Button2", "stop, zastaví generování"},
        {"Button4", "mixážní pult"},
        {"Button3", "pomoc, návod k obsluze"},
        // The readouts above their upright sliders.
        {"Edit10", "hlasitost v decibelech pod plnou úrovní"},
        {"Edit1", "amplituda 1. harmonické v procentech"},
        {"Edit3", "amplituda 2. harmonické v procentech"},
        {"Edit5", "amplituda 3. harmonické v procentech"},
        {"Edit7", "amplituda 4. harmonické v procentech"},
        {"ScrollBar9", "celková hlasitost"},
        {"ScrollBar1", "amplituda 1. harmonické"},
        {"ScrollBar3", "amplituda 2. harmonické"},
        {"ScrollBar5", "amplituda 3. harmonické"},
        {"ScrollBar7", "amplituda 4. harmonické"},
        {"Edit2", "frekvence 1. harmonické v hertzích"},
        {"Edit4", "fázový posuv 2. harmonické ve stupních"},
        {"Edit6", "fázový posuv 3. harmonické ve stupních"},
        {"Edit8", "fázový posuv 4. harmonické ve stupních"},
        {"ScrollBar2", "frekvence 1. harmonické, výška tónu"},
        {"ScrollBar4", "fázový posuv 2. harmonické"},
        {"ScrollBar6", "fázový posuv 3. harmonické"},
        {"ScrollBar8", "fázový posuv 4. harmonické"},
    };
    return table;
}

} // namespace ovtone4
