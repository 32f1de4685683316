/*
 * Starts the mixer program and, only if that reports failure, shows a modal box that names the
 * missing package and how to install it.
 */
#include "VolumeControl.h"

#include "MixerProgram.h"

#include <QMessageBox>

void OpenVolumeControl(QWidget* parent, const char* windowsName) {
    if (StartMixerProgram(windowsName))
        return;
    // Built here because the shared boxes take neither this caption nor a second, informative
    // text.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Mixážní pult"),
                    QStringLiteral("Mixážní pult nelze otevřít: program pavucontrol "
                                   "není nainstalován."),
                    QMessageBox::Ok, parent);
    box.setInformativeText(QStringLiteral("Správce počítače jej nainstaluje z balíčku pavucontrol "
                                          "(sudo apt-get install pavucontrol)."));
    box.setObjectName(QStringLiteral("MessageBox"));
    box.exec();
}
