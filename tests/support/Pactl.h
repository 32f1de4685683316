#pragma once

#include <QByteArray>
#include <QStringList>

// Runs pactl against the tests' sound server; true when it succeeded.
// `out` receives what it printed.
bool Pactl(const QStringList& args, QByteArray* out = nullptr);
