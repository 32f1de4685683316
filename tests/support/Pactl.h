#pragma once

#include <QByteArray>
#include <QStringList>

#include <map>
#include <string>

// Runs pactl against the tests' sound server; true when it succeeded.
// `out` receives what it printed.
bool Pactl(const QStringList& args, QByteArray* out = nullptr);

// The properties of the stream of `kind` ("sink-inputs", "source-outputs")
// that the process `pid` has open on the server now; empty when it has none.
// Read from pactl's text: its JSON writes every non-ASCII value as "(null)".
std::map<std::string, std::string> PactlStreamOf(const char* kind, qint64 pid);
