#pragma once

#include "CommandLine.h"

#include <QString>

// Where a synthesizer started from the desktop's menu works, whatever
// folder the launcher had: $XDG_DATA_HOME/soundlab, or
// ~/.local/share/soundlab when that is unset, empty or not absolute.
QString UserFolder();

// "--user-folder": work in UserFolder() instead of the current folder.
OptionRow UserFolderRow();

// Makes UserFolder() if missing (private to the user, as the desktop's data
// folders are) and makes it the current folder. When it cannot, one line on
// standard error says why and the current folder stays; false then.
bool EnterUserFolder();
