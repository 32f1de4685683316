#pragma once

// The loudest sample of a short recording of a monitor source of the test
// server, made while the event loop runs; -1 when the server does not
// answer or has no such source.
int LoudestOnMonitor(double seconds, const char* source = "cable.monitor");

// True once a short recording of the monitor holds a sample of at least
// `atLeast`, tried again until `ms` have passed.
bool HeardWithin(int ms, int atLeast, const char* source = "cable.monitor");
