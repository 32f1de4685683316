/*
 * Runs the cleanup on three ways out. A signal handler writes the signal's number into a pipe; a
 * socket notifier reads it in the event loop, cleans up and raises the signal again. exitNow()
 * cleans up and leaves at once, and an atexit hook covers exit(). The pipe and the current guard
 * are file-wide because neither the handler nor the hook is given an object.
 */
#include "ShutdownGuard.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
int gPipe[2] = {-1, -1};
ShutdownGuard* gGuard = nullptr;

void onSignal(int sig) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(sig);
    // Only wake the GUI thread; nothing else is safe in a handler.
    [[maybe_unused]] ssize_t n = ::write(gPipe[1], &byte, 1);
    errno = saved;
}

} // namespace

ShutdownGuard::ShutdownGuard(std::function<void()> cleanup, QObject* parent)
    : QObject(parent), cleanup_(std::move(cleanup)) {
    gGuard = this;
    // Static, so that guards made one after another register the hook once.
    static const bool atExit = std::atexit(&ShutdownGuard::onExit) == 0;
    (void)atExit;
    if (::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        gPipe[0] = gPipe[1] = -1;
        return;
    }
    notifier_ = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &ShutdownGuard::onSignalByte);
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : kSignals)
        sigaction(sig, &sa, nullptr);
}

ShutdownGuard::~ShutdownGuard() {
    gGuard = nullptr;
    // The handlers go before the pipe closes, or a late signal would write to a closed descriptor.
    for (int sig : kSignals)
        std::signal(sig, SIG_DFL);
    delete notifier_;
    for (int& fd : gPipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void ShutdownGuard::exitNow(int code) {
    if (cleanup_)
        cleanup_();
    // _Exit() skips both the atexit hooks and the stdio buffers: the cleanup does not run twice,
    // but output must be flushed by hand.
    std::fflush(nullptr);
    std::_Exit(code);
}

void ShutdownGuard::onExit() {
    ShutdownGuard* guard = gGuard;
    if (guard == nullptr || guard->thread_ != std::this_thread::get_id())
        return;
    gGuard = nullptr;
    if (guard->cleanup_)
        guard->cleanup_();
}

void ShutdownGuard::onSignalByte() {
    unsigned char byte = 0;
    if (::read(gPipe[0], &byte, 1) != 1)
        return;
    if (cleanup_)
        cleanup_();
    std::fflush(nullptr);
    // End the way the signal would have ended us, so the caller sees it.
    std::signal(byte, SIG_DFL);
    std::raise(byte);
    // Reached only if the signal did not end the process; SIGTERM, 15, then gives exit code 143.
    std::_Exit(128 + byte);
}
