#include "SaveFile.h"

#include "WholeFile.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>

bool ShowSaveProblem(QWidget* parent, const QString& title, const QString& path,
                     const std::optional<FileProblem>& problem) {
    if (!problem)
        return true;
    QMessageBox::warning(parent, title, FileProblemMessage(path, *problem) + QLatin1Char('.'));
    return false;
}

QString AskSavePath(QWidget* parent, const QString& title, const QString& suggested,
                    const QStringList& types) {
    QString chosen = types.value(0);
    QString path = QFileDialog::getSaveFileName(parent, title, suggested,
                                                types.join(QStringLiteral(";;")), &chosen);
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    const QRegularExpressionMatch suffix =
        QRegularExpression(QStringLiteral("\\*(\\.\\w+)")).match(chosen);
    return suffix.hasMatch() ? path + suffix.captured(1) : path;
}
