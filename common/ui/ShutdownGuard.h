#pragma once

#include <QObject>

#include <functional>
#include <thread>

class QSocketNotifier;

// Makes sure the user's mixer levels go back however the program ends:
// on Ctrl+C, SIGTERM or SIGHUP the cleanup runs on the GUI thread and the
// program then ends by that signal; exitNow() runs it before a fatal exit;
// and exit() called on the GUI thread while the guard lives (as Qt does
// when the connection to the display breaks, at a logout) runs it too.
// One guard exists at a time.
class ShutdownGuard : public QObject {
    Q_OBJECT
public:
    explicit ShutdownGuard(std::function<void()> cleanup, QObject* parent = nullptr);
    ~ShutdownGuard() override;

    [[noreturn]] void exitNow(int code);

private:
    void onSignalByte();
    static void onExit();

    std::function<void()> cleanup_;
    std::thread::id thread_ = std::this_thread::get_id();
    QSocketNotifier* notifier_ = nullptr;
};
