/*
 * Replaces a file in one step: the name is checked with lstat, a file with a random name is made
 * beside it, filled, synced and closed, and a rename puts it in place. The QString and
 * FileProducer overloads convert or collect their input and end in the const char* one. Failed
 * calls report through errno, which SystemProblem reads, so it must run before another call can
 * change errno. CheckWritable takes the same path as far as making the new file, then removes it.
 */
#include "WholeFile.h"

#include <QBuffer>
#include <QFile>

#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <random>

#include <fcntl.h>

namespace {

// Folder and name of the new file's name, built in place: no allocation
// for a tone's file.
constexpr std::size_t kNameRoom = 200; // of the target's name, NAME_MAX being 255
constexpr std::size_t kSuffix = 1 + 8; // ".XXXXXXXX"
using FreshPath = std::array<char, PATH_MAX>;

// Repeats a call that a signal interrupted; other failures return with errno as the call left it.
// Not for close, whose descriptor may be gone already after EINTR.
template <typename Call> auto Retried(Call call) {
    for (;;) {
        const auto result = call();
        if (result >= 0 || errno != EINTR)
            return result;
    }
}

FileProblem SystemProblem(FileProblem::Stage stage) {
    return {FileProblem::Kind::System, errno, stage};
}

// What bears the name now; a mode of 0 when nothing does.
std::optional<FileProblem> CheckName(const char* path, FileCalls& calls, mode_t& found) {
    found = 0;
    const char* slash = std::strrchr(path, '/');
    const char* name = slash == nullptr ? path : slash + 1;
    if (*name == '\0' || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
        return FileProblem{FileProblem::Kind::System, EISDIR, FileProblem::Stage::Check};
    struct stat st {};
    // lstat looks at a link itself, not at its target, so a link to a device passes: the rename
    // will replace the link alone.
    if (Retried([&] { return calls.lstat(path, &st); }) != 0) {
        // Nothing there yet; a missing folder is told when the file is made.
        if (errno == ENOENT)
            return std::nullopt;
        return SystemProblem(FileProblem::Stage::Check);
    }
    using Kind = FileProblem::Kind;
    if (S_ISDIR(st.st_mode))
        return FileProblem{Kind::System, EISDIR, FileProblem::Stage::Check};
    if (S_ISFIFO(st.st_mode))
        return FileProblem{Kind::Pipe, 0, FileProblem::Stage::Check};
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return FileProblem{Kind::Device, 0, FileProblem::Stage::Check};
    if (S_ISSOCK(st.st_mode))
        return FileProblem{Kind::Socket, 0, FileProblem::Stage::Check};
    found = st.st_mode;
    return std::nullopt;
}

// ".NAME.XXXXXXXX" beside the target, the name cut (on a whole UTF-8
// character) so that the new name fits where the target's does.
bool MakeFreshName(const char* path, FreshPath& fresh) {
    static std::mt19937 random{std::random_device{}()};
    const char* slash = std::strrchr(path, '/');
    const std::size_t folder = slash == nullptr ? 0 : static_cast<std::size_t>(slash - path) + 1;
    const char* name = path + folder;
    std::size_t nameLength = std::strlen(name);
    if (nameLength > kNameRoom) {
        nameLength = kNameRoom;
        // name[nameLength] is the first byte left out. If it continues a character, the cut moves
        // back to where that character starts: with a two-byte one at 199 and 200, the length
        // becomes 199.
        while (nameLength > 0 && (static_cast<unsigned char>(name[nameLength]) & 0xC0) == 0x80)
            --nameLength;
    }
    if (folder + 1 + nameLength + kSuffix + 1 > fresh.size()) {
        errno = ENAMETOOLONG;
        return false;
    }
    char* p = fresh.data();
    std::memcpy(p, path, folder);
    p += folder;
    *p++ = '.';
    std::memcpy(p, name, nameLength);
    p += nameLength;
    static constexpr char kHex[] = "0123456789abcdef";
    std::uint32_t bits = random();
    *p++ = '.';
    // Four bits a digit, lowest first, use up all 32: 0x1234abcd becomes dcba4321.
    for (int i = 0; i < 8; ++i, bits >>= 4)
        *p++ = kHex[bits & 0xF];
    *p = '\0';
    return true;
}

// The new file, made where nothing is: a name planted there is left alone
// and another is drawn.
int MakeFreshFile(const char* path, FileCalls& calls, FreshPath& fresh) {
    int fd = -1;
    // Only a name already taken is worth another draw. After eight of them errno is still EEXIST,
    // which the caller reports.
    for (int attempt = 0; attempt < 8; ++attempt) {
        if (!MakeFreshName(path, fresh))
            return -1;
        fd = Retried([&] {
            return calls.open(fresh.data(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              0666);
        });
        if (fd >= 0 || errno != EEXIST)
            break;
    }
    return fd;
}

} // namespace

std::optional<FileProblem> WriteWholeFile(const char* path, std::string_view bytes,
                                          FileCalls& calls) {
    mode_t found = 0;
    if (auto problem = CheckName(path, calls, found))
        return problem;
    FreshPath fresh;
    int fd = MakeFreshFile(path, calls, fresh);
    if (fd < 0)
        return SystemProblem(FileProblem::Stage::Create);
    // The problem is taken first, since close and unlink may set errno themselves.
    const auto fail = [&](FileProblem::Stage stage) {
        const FileProblem problem = SystemProblem(stage);
        if (fd >= 0)
            calls.close(fd);
        calls.unlink(fresh.data());
        return problem;
    };
    // A file that is replaced keeps the permissions it was given.
    if (S_ISREG(found) && Retried([&] { return calls.fchmod(fd, found & 0777); }) != 0)
        return fail(FileProblem::Stage::Create);
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    // write may take fewer bytes than asked, so the rest is offered again. With no bytes at all
    // the loop is skipped and an empty file is placed.
    while (left > 0) {
        const ssize_t n = calls.write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of nothing sets no errno, so one is supplied for SystemProblem.
            if (n == 0)
                errno = EIO;
            return fail(FileProblem::Stage::Write);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // Before the rename, so that the name does not come to stand for data still unwritten.
    if (Retried([&] { return calls.fsync(fd); }) != 0)
        return fail(FileProblem::Stage::Write);
    const int closed = calls.close(fd);
    // Keeps fail from closing the descriptor a second time.
    fd = -1;
    // Linux has let the descriptor go on EINTR too, after a good fsync.
    if (closed != 0 && errno != EINTR)
        return fail(FileProblem::Stage::Write);
    if (Retried([&] { return calls.rename(fresh.data(), path); }) != 0)
        return fail(FileProblem::Stage::Place);
    return std::nullopt;
}

// A file already there is neither opened nor changed; what counts is whether its folder takes a
// new one.
std::optional<FileProblem> CheckWritable(const char* path, FileCalls& calls) {
    mode_t found = 0;
    if (auto problem = CheckName(path, calls, found))
        return problem;
    FreshPath fresh;
    const int fd = MakeFreshFile(path, calls, fresh);
    if (fd < 0)
        return SystemProblem(FileProblem::Stage::Create);
    calls.close(fd);
    calls.unlink(fresh.data());
    return std::nullopt;
}

std::optional<FileProblem> WriteWholeFile(const QString& path, const QByteArray& bytes,
                                          FileCalls& calls) {
    return WriteWholeFile(
        QFile::encodeName(path).constData(),
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), calls);
}

std::optional<FileProblem> WriteWholeFile(const QString& path, const FileProducer& produce,
                                          FileCalls& calls) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The target is not even looked at until the producer has succeeded.
    if (!produce(buffer))
        return FileProblem{FileProblem::Kind::NotProduced, 0, FileProblem::Stage::Check};
    buffer.close();
    return WriteWholeFile(path, buffer.data(), calls);
}

QString FileProblemMessage(const QString& path, const FileProblem& problem) {
    const QByteArray name = path.toUtf8();
    return QString::fromStdString(FileProblemText(
        std::string_view(name.constData(), static_cast<std::size_t>(name.size())), problem));
}
