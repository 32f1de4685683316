// Test programs run on Qt's offscreen platform unless told otherwise.
#include "Fonts.h"

#include <QApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Settings a test window keeps go to a test folder, never the user's.
    QStandardPaths::setTestModeEnabled(true);
    QApplication::setOrganizationName(QStringLiteral("soundlab-tests"));
    // The programs' own fonts and control style, so that sizes are the real ones.
    SetUpLook(app);
    return RUN_ALL_TESTS();
}
