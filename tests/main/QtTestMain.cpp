// Test programs run on Qt's offscreen platform unless told otherwise.
#include "Fonts.h"

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Settings a test window keeps go to a test folder, never the user's,
    // and one of this process's own: ctest runs tests side by side.
    QStandardPaths::setTestModeEnabled(true);
    const QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QApplication::setOrganizationName(QStringLiteral("soundlab-tests"));
    // The programs' own fonts and control style, so that sizes are the real ones.
    SetUpLook(app);
    return RUN_ALL_TESTS();
}
