#include "MessageBoxes.h"

#include "IntText.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace {

void show(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& text) {
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.exec();
}

} // namespace

namespace MessageBoxes {

void ShowInformation(QWidget* parent, const QString& text) {
    show(parent, QMessageBox::Information, QStringLiteral("Information"), text);
}

void ShowConfirmation(QWidget* parent, const QString& text) {
    show(parent, QMessageBox::Question, QStringLiteral("Confirm"), text);
}

void ShowConversionError(QWidget* parent, const QString& text) {
    const std::string message = NotValidIntegerMessage(text.toStdString());
    show(parent, QMessageBox::Critical, QCoreApplication::applicationName(),
         QString::fromStdString(message));
}

} // namespace MessageBoxes
