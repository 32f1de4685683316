/*
 * Builds the modal boxes: each public function picks an icon and a caption and passes them down to
 * one helper, which blocks in exec() until the user has closed the box.
 */
#include "MessageBoxes.h"

#include "IntText.h"

#include <QMessageBox>

namespace {

constexpr char kInformationCaption[] = "Informace";
constexpr char kErrorCaption[] = "Chyba";

void show(QWidget* parent, QMessageBox::Icon icon, const char* caption, const QString& text) {
    QMessageBox box(icon, QString::fromUtf8(caption), text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.exec();
}

} // namespace

namespace MessageBoxes {

void ShowInformation(QWidget* parent, const QString& text) {
    show(parent, QMessageBox::Information, kInformationCaption, text);
}

void ShowWarning(QWidget* parent, const QString& text) {
    show(parent, QMessageBox::Warning, kErrorCaption, text);
}

void ShowError(QWidget* parent, const QString& text) {
    show(parent, QMessageBox::Critical, kErrorCaption, text);
}

void ShowConversionError(QWidget* parent, const QString& text) {
    // Both conversions use UTF-8, so neither loses accented letters in the user's text.
    ShowError(parent, QString::fromStdString(NotValidIntegerMessage(text.toStdString())));
}

} // namespace MessageBoxes
