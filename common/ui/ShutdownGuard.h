#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// Makes sure the user's mixer levels go back however the program ends:
// on Ctrl+C, SIGTERM or SIGHUP the cleanup runs on the GUI thread and the
// program then ends by that signal; exitNow() runs it before a fatal exit.
// One guard exists at a time.
class ShutdownGuard : public QObject {
    Q_OBJECT
public:
    explicit ShutdownGuard(std::function<void()> cleanup, QObject* parent = nullptr);
    ~ShutdownGuard() override;

    [[noreturn]] void exitNow(int code);

private:
    void onSignalByte();

    std::function<void()> cleanup_;
    QSocketNotifier* notifier_ = nullptr;
};
