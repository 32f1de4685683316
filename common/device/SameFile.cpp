/*
 * Decides whether two paths lead to one file. Device and inode are compared first, which catches
 * hard links when both exist. Otherwise each path is expanded into the names its symbolic links
 * pass through, and one shared name is enough, so files not yet made can match too.
 */
#include "SameFile.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Symbolic links followed before giving up, as the kernel does.
constexpr int kMaxLinks = 40;

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The folder resolved, the name as it is.
std::string Resolved(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    char real[PATH_MAX];
    // A folder that realpath cannot resolve, such as a missing one, stays as spelled.
    const std::string folder =
        ::realpath(FolderOf(path).c_str(), real) != nullptr ? real : FolderOf(path);
    return (folder == "/" ? "" : folder) + "/" + name;
}

// Every name that a write to `path` through its links would reach.
std::vector<std::string> Reached(const std::string& path) {
    std::vector<std::string> names;
    std::string at = Resolved(path);
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        // Kept before lstat, so a name where nothing exists still counts.
        names.push_back(at);
        struct stat st {};
        char target[PATH_MAX];
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            break;
        const ssize_t n = ::readlink(at.c_str(), target, sizeof target);
        // readlink cuts a long target silently; a full buffer may hold only part of one.
        if (n <= 0 || n >= static_cast<ssize_t>(sizeof target))
            break;
        const std::string next(target, static_cast<std::size_t>(n));
        // A relative target starts from the link's folder: "../b" in "/d/a" becomes "/d/../b",
        // then "/b".
        at = Resolved(next.front() == '/' ? next : FolderOf(at) + "/" + next);
    }
    return names;
}

} // namespace

bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
        sa.st_ino == sb.st_ino)
        return true;
    const std::vector<std::string> fromA = Reached(a);
    const std::vector<std::string> fromB = Reached(b);
    return std::any_of(fromA.begin(), fromA.end(), [&](const std::string& name) {
        return std::find(fromB.begin(), fromB.end(), name) != fromB.end();
    });
}
