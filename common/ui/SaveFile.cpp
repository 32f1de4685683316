#include "SaveFile.h"

#include <QSaveFile>

namespace {

void Tell(QString* error, const QString& path, const QString& why) {
    if (error != nullptr)
        *error = QStringLiteral("Soubor %1 nelze zapsat: %2").arg(path, why);
}

} // namespace

bool SaveFileWhole(const QString& path, const std::function<bool(QIODevice&)>& write,
                   QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        Tell(error, path, file.errorString());
        return false;
    }
    if (!write(file)) {
        file.cancelWriting();
        Tell(error, path, file.errorString());
        return false;
    }
    if (!file.commit()) {
        Tell(error, path, file.errorString());
        return false;
    }
    return true;
}

bool SaveFileWhole(const QString& path, const QByteArray& bytes, QString* error) {
    return SaveFileWhole(
        path, [&bytes](QIODevice& file) { return file.write(bytes) == bytes.size(); }, error);
}

bool CanSaveFile(const QString& path, QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        Tell(error, path, file.errorString());
        return false;
    }
    file.cancelWriting();
    return true;
}
