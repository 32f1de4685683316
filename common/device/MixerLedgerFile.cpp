/*
 * Runs read-change-write passes on a small file shared between processes, one at a time under an
 * exclusive flock. Update has openLocked check and lock the file, parses its text, prunes it, runs
 * the caller's change and writes the result back; closing the descriptor ends the lock. Where
 * openLocked yields -1, the change still runs, on an empty ledger that goes nowhere.
 */
#include "MixerLedgerFile.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

constexpr const char* kFileName = "mixer-levels";
// Far more than a ledger of every program a user could run.
constexpr off_t kMaxSize = 64 * 1024;
// A holder of the lock does a few quick calls on the sound server; one
// that is stopped must not freeze the others.
constexpr auto kLockWait = 3s;

std::string RuntimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // A relative path is refused like a missing one; the empty result makes openLocked return -1.
    if (runtime == nullptr || runtime[0] != '/')
        return {};
    return std::string(runtime) + "/soundlab";
}

// The user's own, and writable by no one else.
bool Private(int fd, bool directory) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() &&
           (directory ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode)) &&
           (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// A blocking flock has no time limit, so this polls: one try at least, then one about every 5 ms
// until the deadline. Errors other than a held lock or a signal end it at once.
bool Lock(int fd) {
    const auto deadline = std::chrono::steady_clock::now() + kLockWait;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) ||
            std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

std::string ReadAll(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size > kMaxSize)
        return {};
    std::string text(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n =
            ::pread(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        // Zero means the file is shorter than fstat said: half a ledger is not handed on.
        if (n <= 0)
            return {};
        done += static_cast<std::size_t>(n);
    }
    return text;
}

bool WriteAll(int fd, const std::string& text) {
    // Emptied first, so that a shorter text leaves no tail of the old one.
    if (::ftruncate(fd, 0) != 0)
        return false;
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n =
            ::pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

MixerLedgerFile::MixerLedgerFile(std::string folder, MixerLedger::Alive alive)
    : folder_(folder.empty() ? RuntimeFolder() : std::move(folder)), alive_(std::move(alive)) {}

int MixerLedgerFile::openLocked() const {
    if (folder_.empty())
        return -1;
    if (::mkdir(folder_.c_str(), 0700) != 0 && errno != EEXIST)
        return -1;
    const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0)
        return -1;
    int fd = -1;
    // The checks look at open descriptors, not paths, so what was checked is what gets used even
    // if a name is replaced meanwhile.
    if (Private(dir, true))
        fd = ::openat(dir, kFileName,
                      O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0600);
    ::close(dir);
    if (fd >= 0 && (!Private(fd, false) || !Lock(fd))) {
        ::close(fd);
        fd = -1;
    }
    return fd;
}

bool MixerLedgerFile::Update(const std::function<void(MixerLedger&)>& change) {
    const int fd = openLocked();
    MixerLedger ledger;
    std::string before;
    if (fd >= 0) {
        before = ReadAll(fd);
        if (std::optional<MixerLedger> kept = MixerLedger::Parse(before))
            ledger = std::move(*kept);
        ledger.Prune(alive_);
    }
    change(ledger);
    if (fd < 0)
        return false;
    const std::string after = ledger.Format();
    // Pruning alone can make the texts differ, so forgotten holders leave the file even when the
    // change did nothing.
    const bool kept = after == before || WriteAll(fd, after);
    ::close(fd);
    return kept;
}
