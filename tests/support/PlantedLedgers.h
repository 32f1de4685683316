#pragma once

#include <QString>

#include <vector>

// What may bear the names of the mixer ledger in a runtime folder, the
// folder "soundlab" and its file "mixer-levels", planted the way a user or
// an intruder leaves it.
namespace planted {

struct LedgerPlant {
    const char* what;
    // Plants it into the runtime folder `dir`; false where it cannot be
    // made here (another user's needs root).
    bool (*plant)(const QString& dir);
    // What the programs say of it, after the runtime folder's path.
    const char* says;
};

// A link as the folder or the file, a dangling link, a file as the folder,
// a pipe, a folder or a socket as the file, a folder or a file that others
// may write, another user's folder (mode 0777) or file.
const std::vector<LedgerPlant>& LedgerPlants();

// The whole line a program says of `plant` in `dir` when it keeps the
// ledger in the first place beside it.
QString LedgerReport(const QString& dir, const LedgerPlant& plant);

// What bears each name a plant may use in `dir`, as lstat() tells it, and
// what a regular file there holds: equal before and after when nothing of
// it was changed.
QString LedgerPlaces(const QString& dir);

} // namespace planted
