#pragma once

class QWidget;

// The programs' mixer command: opens the desktop's volume control, and
// tells the user in a Czech box over `parent` when it is not installed.
void OpenVolumeControl(QWidget* parent, const char* windowsName);
