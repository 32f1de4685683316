/*
 * Turns the outcome of a finished save into a yes or no, stopping for a warning box only on
 * failure.
 */
#include "SaveFile.h"

#include "WholeFile.h"

#include <QMessageBox>

bool ShowSaveProblem(QWidget* parent, const QString& title, const QString& path,
                     const std::optional<FileProblem>& problem) {
    if (!problem)
        return true;
    QMessageBox::warning(parent, title, FileProblemMessage(path, *problem) + QLatin1Char('.'));
    return false;
}
