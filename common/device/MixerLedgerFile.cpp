/*
 * Keeps a ledger in a small file that several processes share, each change being one read, edit
 * and write under an exclusive lock. Update asks openLocked for a descriptor; that tries up to
 * three folders, has OpenPlace check each one and the file in it, reports the refused ones and
 * then takes the lock. The text read is parsed and pruned, handed to the caller's change, and
 * written back only if it came out different.
 */
#include "MixerLedgerFile.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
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

// A relative XDG_RUNTIME_DIR is refused like a missing one; the empty result then makes openLocked
// fail, and changes run on a ledger that is not kept.
std::string RuntimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || runtime[0] != '/')
        return {};
    return std::string(runtime) + "/soundlab";
}

// The places tried in turn: the folder, then its fallbacks beside it.
constexpr int kPlaces = 3;

// Place 0 is the folder itself; the suffix is one more than the place, so place 1 of "soundlab" is
// "soundlab.2".
std::string PlaceFolder(const std::string& folder, int place) {
    return place == 0 ? folder : folder + '.' + std::to_string(place + 1);
}

// What makes `st` no private folder (`folder`) or file of this user.
std::optional<LedgerProblem> ProblemOf(const struct stat& st, bool folder,
                                       const std::string& path) {
    using Kind = LedgerProblem::Kind;
    // The first match wins, so the kind of thing comes before its owner and mode: a link counts as
    // a link whoever owns it.
    std::optional<Kind> kind;
    if (S_ISLNK(st.st_mode))
        kind = Kind::Link;
    else if (folder && !S_ISDIR(st.st_mode))
        kind = Kind::NotFolder;
    else if (!folder && S_ISDIR(st.st_mode))
        kind = Kind::Folder;
    else if (!folder && S_ISFIFO(st.st_mode))
        kind = Kind::Pipe;
    else if (!folder && (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)))
        kind = Kind::Device;
    else if (!folder && S_ISSOCK(st.st_mode))
        kind = Kind::Socket;
    else if (!folder && !S_ISREG(st.st_mode))
        kind = Kind::Device;
    else if (st.st_uid != ::geteuid())
        kind = Kind::Owner;
    else if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        kind = Kind::Writable;
    if (!kind)
        return std::nullopt;
    return LedgerProblem{*kind, path, static_cast<unsigned>(st.st_uid),
                         static_cast<unsigned>(st.st_mode & 07777), 0};
}

LedgerProblem Failed(const std::string& path, int error) {
    return {LedgerProblem::Kind::System, path, 0, 0, error};
}

// The ledger's file in `folder`, opened for reading and writing, or why
// the place cannot be used. Nothing that bears a name there is changed,
// and nothing but a regular file is ever opened.
int OpenPlace(const std::string& folder, LedgerProblem& problem) {
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) {
        // EEXIST means another program made the folder since the lstat; that is no failure, as the
        // checks below judge whatever is there now.
        if (errno != ENOENT || (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)) {
            problem = Failed(folder, errno);
            return -1;
        }
    }
    // Holding the folder open ties the checks and the openat below to one folder, even if its name
    // is moved to another meanwhile.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0) {
        // Saved first, because the lstat below may overwrite errno.
        const int error = errno;
        const std::optional<LedgerProblem> kind =
            ::lstat(folder.c_str(), &st) == 0 ? ProblemOf(st, true, folder) : std::nullopt;
        problem = kind ? *kind : Failed(folder, error);
        return -1;
    }
    const std::string file = folder + '/' + kFileName;
    std::optional<LedgerProblem> found;
    if (::fstat(dir, &st) != 0)
        found = Failed(folder, errno);
    else
        found = ProblemOf(st, true, folder);
    if (!found) {
        // Looked at before it is opened, since opening a pipe or device can itself have effects; a
        // missing file is fine and gets created below.
        if (::fstatat(dir, kFileName, &st, AT_SYMLINK_NOFOLLOW) == 0)
            found = ProblemOf(st, false, file);
        else if (errno != ENOENT)
            found = Failed(file, errno);
    }
    int fd = -1;
    if (!found) {
        // O_NOFOLLOW and O_NONBLOCK: whatever took the name meanwhile is
        // neither followed nor waited on.
        fd = ::openat(dir, kFileName,
                      O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0600);
        // The opened descriptor is checked again, since the name may have come to mean another
        // file after the check above.
        if (fd < 0)
            found = Failed(file, errno);
        else if (::fstat(fd, &st) != 0)
            found = Failed(file, errno);
        else
            found = ProblemOf(st, false, file);
    }
    ::close(dir);
    if (found) {
        if (fd >= 0)
            ::close(fd);
        problem = *found;
        return -1;
    }
    return fd;
}

// Polls every 5 ms instead of blocking in flock, so that the wait can end after three seconds; an
// error other than a busy lock or a signal ends it at once.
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

// Gives the whole text or none: a file over 64 KiB, a read error or a file that shrank meanwhile
// yields an empty string, never a partial ledger.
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
        if (n <= 0)
            return {};
        done += static_cast<std::size_t>(n);
    }
    return text;
}

bool WriteAll(int fd, const std::string& text) {
    // Without this, a shorter text would leave the tail of the old one behind it.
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

MixerLedgerFile::MixerLedgerFile(std::string folder, MixerLedger::Alive alive, Report report)
    : folder_(folder.empty() ? RuntimeFolder() : std::move(folder)), alive_(std::move(alive)),
      report_(std::move(report)) {}

int MixerLedgerFile::openLocked() {
    path_.clear();
    if (folder_.empty())
        return -1;
    std::vector<LedgerProblem> problems;
    int fd = -1;
    for (int place = 0; place < kPlaces && fd < 0; ++place) {
        LedgerProblem problem;
        const std::string folder = PlaceFolder(folder_, place);
        fd = OpenPlace(folder, problem);
        if (fd >= 0)
            path_ = folder + '/' + kFileName;
        else
            problems.push_back(problem);
    }
    if (!problems.empty())
        tell(problems);
    // A lock held too long is no fault of the place: no other is tried.
    if (fd >= 0 && !Lock(fd)) {
        ::close(fd);
        fd = -1;
        path_.clear();
    }
    return fd;
}

void MixerLedgerFile::tell(const std::vector<LedgerProblem>& problems) {
    const std::string text = LedgerProblemsText(problems, path_);
    if (std::find(told_.begin(), told_.end(), text) != told_.end())
        return;
    told_.push_back(text);
    if (report_)
        report_(text);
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
    // Runs even without a file, so the caller's work on the devices is still done.
    change(ledger);
    if (fd < 0)
        return false;
    const std::string after = ledger.Format();
    // The text before is the raw file, so forgetting a dead holder counts as a change if it alters
    // the text. The close that follows releases the lock, so the write has to come first.
    const bool kept = after == before || WriteAll(fd, after);
    ::close(fd);
    return kept;
}
