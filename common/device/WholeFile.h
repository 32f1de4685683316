#pragma once

#include "FileCalls.h"
#include "FileProblem.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

class QIODevice;

// Writes a file whole or not at all. The bytes go into a new file beside
// `path` (".NAME.XXXXXXXX", created exclusively, so it follows no link);
// every write, the fsync and the close are checked, and only then does the
// new file take the name `path`: the name itself, so that a link there is
// replaced and what it points to stays as it was. On any failure the new
// file is removed and whatever bore the name before is kept. A folder, a
// pipe, a device or a socket under the name is refused. No problem: written.
std::optional<FileProblem> WriteWholeFile(const char* path, std::string_view bytes,
                                          FileCalls& calls = SystemFileCalls());
inline std::optional<FileProblem> WriteWholeFile(const char* path,
                                                 std::span<const std::uint8_t> bytes,
                                                 FileCalls& calls = SystemFileCalls()) {
    return WriteWholeFile(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), calls);
}

// The same checks and the new file made and removed again, with nothing
// written: whether `path` can take a file, before the work that makes it.
std::optional<FileProblem> CheckWritable(const char* path, FileCalls& calls = SystemFileCalls());

// For the windows and the command line, with the name as Qt has it.
std::optional<FileProblem> WriteWholeFile(const QString& path, const QByteArray& bytes,
                                          FileCalls& calls = SystemFileCalls());
// What `produce` writes into the device (QImage::save, QSvgGenerator) is
// collected and then written whole; when it returns false nothing is.
using FileProducer = std::function<bool(QIODevice&)>;
std::optional<FileProblem> WriteWholeFile(const QString& path, const FileProducer& produce,
                                          FileCalls& calls = SystemFileCalls());

// "Soubor PATH nelze zapsat: na disku není místo".
QString FileProblemMessage(const QString& path, const FileProblem& problem);
