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
    // SOUNDLAB_TEST_SCREEN=1280x1024@1.5: the offscreen platform with the
    // screen of support/screen-1280x1024.json, at that scale.
    const QByteArray screen = qgetenv("SOUNDLAB_TEST_SCREEN");
    if (const qsizetype at = screen.indexOf('@'); at > 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" SOUNDLAB_TEST_SCREENS "/screen-" +
                                       screen.left(at) + ".json");
        qputenv("QT_SCALE_FACTOR", screen.mid(at + 1));
    }
    QApplication app(argc, argv);
    // Settings a test window keeps go to a test folder, never the user's.
    QStandardPaths::setTestModeEnabled(true);
    QApplication::setOrganizationName(QStringLiteral("soundlab-tests"));
    // Each test program its own, as the tests run side by side.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    // The programs' own fonts and control style, so that sizes are the real ones.
    SetUpLook(app);
    return RUN_ALL_TESTS();
}
