#include "ScopeAccessibleNames.h"

namespace duoscope {

const AccessibleNameTable& ScopeAccessibleNames() {
    // Buttons are named by their captions; a control whose hint describes it
    // gets a name of its own beside the hint.
    static const AccessibleNameTable table{
        // The top bar, named as the menu bar above it names it.
        {"ComboBox4", "spouštění od kanálu"},
        {"Button3", {}},
        {"RadioButton4", {}, "zobrazit jen pravý kanál"},
        {"RadioButton3", {}, "zobrazit jen levý kanál"},
        {"RadioButton5", {}, "zobrazit oba kanály"},
        {"Edit4", "napětí kanálu L", {}, true},
        {"ComboBox9", "rozsah napětí kanálu L"},
        {"Edit12", "frekvence kanálu L", {}, true},
        {"Edit1", "napětí kanálu R", "velikost napětí ve druhém měřicím kanálu", true},
        {"ComboBox10", "rozsah napětí kanálu R"},
        {"Edit8", "frekvence kanálu R", "frekvence napětí ve druhém měřicím kanálu", true},
        {"ComboBox1", "časová osa"},
        {"Button2", {}, "kalibrační nastavení"},
        // The units of the voltage scales, above and below the centre row.
        {"Edit18", "jednotka kladné části stupnice kanálu R"},
        {"Edit2", "jednotka kladné části stupnice kanálu L"},
        {"Edit19", "jednotka záporné části stupnice kanálu R"},
        {"Edit5", "jednotka záporné části stupnice kanálu L"},
        // Generator 2 and the stepped run, which share a row above generator 1.
        {"ComboBox410", "rozsah amplitudy generátoru 2"},
        {"Edit403", "amplituda generátoru 2 v milivoltech"},
        {"Edit10", "jednotka amplitudy generátoru 2"},
        {"ScrollBar403", "amplituda generátoru 2"},
        {"ScrollBar406", "frekvence generátoru 2"},
        {"Edit409", "frekvence generátoru 2 v hertzích"},
        {"Edit9", "jednotka frekvence generátoru 2"},
        {"ComboBox411", "rozsah frekvence generátoru 2"},
        {"Edit225", "popis pole od frekvence automatického průběhu"},
        {"Edit206", "od frekvence automatického průběhu v hertzích"},
        {"Edit227", "popis pole do frekvence automatického průběhu"},
        {"Edit216", "do frekvence automatického průběhu v hertzích"},
        {"Edit224", "popis polí kroku změny frekvence"},
        {"ComboBox212", "krok změny frekvence, způsob"},
        {"Edit223", "krok změny frekvence v hertzích"},
        {"Edit229", "popis pole prodleva mezi kroky"},
        {"Edit222", "prodleva mezi kroky v sekundách"},
        {"Button203", {}, "spustí nebo zastaví automatický průběh frekvence"},
        {"Button204", {}, "zruší automatický průběh frekvence"},
        // Generator 1, with the swept run over its right half.
        {"ComboBox7", "rozsah amplitudy generátoru 1"},
        {"Edit13", "amplituda generátoru 1 v milivoltech", "potvrzení dvojklikem"},
        {"Edit6", "jednotka amplitudy generátoru 1"},
        {"ScrollBar4", "amplituda generátoru 1"},
        {"ScrollBar5", "frekvence generátoru 1"},
        {"Edit14", "frekvence generátoru 1 v hertzích nebo kilohertzích"},
        {"Edit3", "jednotka frekvence generátoru 1"},
        {"ComboBox8", "rozsah frekvence generátoru 1"},
        {"Edit130", "popis pole od frekvence rozmítaného průběhu"},
        {"Edit106", "od frekvence rozmítaného průběhu v hertzích"},
        {"Edit109", "popis pole do frekvence rozmítaného průběhu"},
        {"Edit110", "do frekvence rozmítaného průběhu v hertzích"},
        {"Button103", {}, "spustí rozmítaný průběh frekvence"},
        {"Button104", {}, "zruší rozmítaný průběh frekvence"},
        // The screen last: Shift+F10 or the Menu key opens its menu.
        {"Canvas", "obrazovka osciloskopu", "nabídka obrazovky: Shift+F10 nebo klávesa nabídky"},
    };
    return table;
}

} // namespace duoscope
