/*
 * Pairs names of the scope window's controls with Czech phrases that say what each control is for,
 * so that a reader of the interface need not guess from a value alone. The one function builds the
 * table and hands it out; nothing here touches a widget.
 */
#include "ScopeAccessibleNames.h"

namespace duoscope {

// The table is built on the first call, and later calls return the same object, so a reference to
// it stays good while the program runs.
const AccessibleNameTable& ScopeAccessibleNames() {
    // The keys have the form of the controls' object names, such as Edit14 for generator 1's
    // frequency readout, so a control that is renamed needs its row changed too. The groups follow
    // the rows of the form and are for the reader's benefit.
    static const AccessibleNameTable table{
        // The top bar.
        {"ComboBox4", "spouštění od kanálu"},
        {"Button3", "jednorázové nebo periodické spouštění"},
        {"RadioButton4", "zobrazit jen pravý kanál R"},
        {"RadioButton3", "zobrazit jen levý kanál L"},
        {"RadioButton5", "zobrazit oba kanály L+R"},
        {"Edit4", "napětí v prvním měřicím kanálu"},
        {"ComboBox9", "rozsah napětí prvního měřicího kanálu"},
        {"Edit12", "frekvence napětí v prvním měřicím kanálu"},
        {"Edit1", "napětí ve druhém měřicím kanálu"},
        {"ComboBox10", "rozsah napětí druhého měřicího kanálu"},
        {"Edit8", "frekvence napětí ve druhém měřicím kanálu"},
        {"ComboBox1", "časová osa"},
        {"Button2", "optimum, kalibrační nastavení"},
        // Generator 2 and the stepped run, which share a row above generator 1.
        {"ComboBox410", "rozsah amplitudy generátoru 2"},
        {"Edit403", "amplituda generátoru 2 v milivoltech"},
        {"ScrollBar403", "amplituda generátoru 2"},
        {"ScrollBar406", "frekvence generátoru 2"},
        {"Edit409", "frekvence generátoru 2 v hertzích"},
        {"ComboBox411", "rozsah frekvence generátoru 2"},
        {"Edit206", "automatický průběh od frekvence v hertzích"},
        {"Edit216", "automatický průběh do frekvence v hertzích"},
        {"ComboBox212", "způsob kroku změny frekvence"},
        {"Edit223", "krok změny frekvence v hertzích"},
        {"Edit222", "prodleva mezi kroky v sekundách"},
        {"Button203", "start nebo stop automatického průběhu"},
        {"Button204", "zrušit automatický průběh"},
        // Generator 1, with the swept run over its right half.
        {"ComboBox7", "rozsah amplitudy generátoru 1"},
        {"Edit13", "amplituda generátoru 1 v milivoltech, potvrzení dvojklikem"},
        {"ScrollBar4", "amplituda generátoru 1"},
        {"ScrollBar5", "frekvence generátoru 1"},
        {"Edit14", "frekvence generátoru 1, potvrzení dvojklikem"},
        {"ComboBox8", "rozsah frekvence generátoru 1"},
        {"Edit106", "rozmítaný průběh od frekvence"},
        {"Edit110", "rozmítaný průběh do frekvence"},
        {"Button103", "start rozmítaného průběhu"},
        {"Button104", "zrušit rozmítaný průběh"},
    };
    return table;
}

} // namespace duoscope
