#pragma once

#include "QtPulseLoop.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>

struct pa_context;
struct pa_operation;

// The program's connection to the sound server for its streams, run on the
// GUI thread's event loop. It connects once a device uses it; when the
// server goes away it tries again a few times a second until the server
// answers, and says so each time the connection is ready, so that the
// devices open their streams again. It also says when outputs or inputs
// appear or the defaults change, and when streams or connections come, go
// or change. Each outage and each return is told once
// on standard error. Nothing here waits for the server, except finish().
class PulseClient final : public QObject {
    Q_OBJECT
public:
    // The one client of the program, made when the first device asks.
    static std::shared_ptr<PulseClient> shared();
    ~PulseClient() override;
    PulseClient(const PulseClient&) = delete;
    PulseClient& operator=(const PulseClient&) = delete;

    // A device streams through the connection: connect, and stay connected.
    void use();
    // The ready connection, or null.
    pa_context* context() const;
    // True when the connection is ready or on its way, or is sought again
    // after the server went away. With no attempt under way one is made at
    // once: where no server ever listened it is refused at once.
    bool reachable();
    // True from a failed attempt or a loss until the connection is ready.
    bool outage() const { return outage_; }
    // For a program that does not wait for a server (the measurement from
    // the command line): the first failed attempt is not told on standard
    // error, the program tells it itself, with serverProblem().
    void leaveUnreachableToCaller() { callerTells_ = true; }
    // During an outage, why no server answers, in Czech; else nothing.
    std::optional<QString> serverProblem() const;
    // Sends what waits for the server now.
    void sendNow() { loop_.runDeferred(); }
    // Waits, without the event loop, until the server has carried out the
    // operation or `timeoutMs` have passed; takes the reference.
    void finish(pa_operation* op, int timeoutMs);

signals:
    // The connection is ready: `again` after it had been lost.
    void ready(bool again);
    // The connection went away, and every stream with it.
    void lost();
    // No server answered, with no connection lost before: the first failed
    // attempt of an outage.
    void unreachable();
    // An output or an input appeared, or a default changed.
    void devicesChanged();
    // A stream or a connection came, went or changed: who plays may have
    // changed.
    void playersChanged();

private:
    PulseClient();
    void connectNow();
    void drop();
    void failed(int code, const char* why);
    void wentAway();
    void service();
    void retry();
    void subscribe();

    QtPulseLoop loop_; // outlives the context
    pa_context* context_ = nullptr;
    bool announced_ = false;
    bool everReady_ = false;
    bool used_ = false;
    bool outage_ = false;
    bool callerTells_ = false;
    int failure_ = 0; // PA_ERR_*, of the outage
    QTimer service_;
    QTimer retry_;
    QTimer devices_;
    QTimer players_;
};
