/*
 * Turns a save request into a path. The start folder comes from the settings for the kind, the
 * dialog runs, and the folder of the accepted path is written back for the next dialog of that
 * kind. A cancelled dialog leaves both the settings and `chosenType` untouched.
 */
#include "SaveDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

namespace {

QString FolderKey(const QString& kind) {
    return QStringLiteral("folders/%1").arg(kind);
}

} // namespace

QString SaveFolder(const QString& kind) {
    const QString kept = QSettings().value(FolderKey(kind)).toString();
    // A folder kept from an earlier save may be gone by now, so it counts only while it is still a
    // directory.
    if (!kept.isEmpty() && QFileInfo(kept).isDir())
        return kept;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

QString AskSavePath(QWidget* parent, const QString& title, const QString& suggested,
                    const QStringList& types, const QString& kind, QString* chosenType,
                    ExistingFile existing) {
    QString chosen = types.value(0);
    // An absolute suggestion overrides the kept folder; a bare name is joined to it.
    const QString start =
        QFileInfo(suggested).isAbsolute() ? suggested : QDir(SaveFolder(kind)).filePath(suggested);
    const QFileDialog::Options options = existing == ExistingFile::AddTo
                                             ? QFileDialog::DontConfirmOverwrite
                                             : QFileDialog::Options();
    QString path = QFileDialog::getSaveFileName(parent, title, start,
                                                types.join(QStringLiteral(";;")), &chosen, options);
    if (path.isEmpty())
        return path;
    QSettings().setValue(FolderKey(kind), QFileInfo(path).absolutePath());
    if (chosenType != nullptr)
        *chosenType = chosen;
    if (!QFileInfo(path).suffix().isEmpty())
        return path;
    // The first pattern of the chosen filter gives the suffix: with "Obrázek PNG (*.png)" the name
    // "graf" becomes "graf.png". A filter such as "(*)" does not match, and the path stays as
    // typed.
    const QRegularExpressionMatch suffix =
        QRegularExpression(QStringLiteral("\\*(\\.\\w+)")).match(chosen);
    return suffix.hasMatch() ? path + suffix.captured(1) : path;
}
