#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>

// Runs the event loop as a program's does, waiting in it for the next event,
// until `done` or `timeoutMs` have passed; false on the timeout.
// QTest::qWaitFor sleeps 10 ms between its passes instead: a sound server
// whose requests wait that long (PipeWire's) leaves gaps in a stream that
// keeps little queued. Header only.
inline bool WaitInEventLoop(const std::function<bool()>& done, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    QTimer look; // wakes the loop to look at `done` again
    look.start(5);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}
