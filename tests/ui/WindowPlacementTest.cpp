// A new window opens within the screen and at the size it was left at.
#include "WindowPlacement.h"
#include "SaveDialog.h"

#include <QDir>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class WindowPlacement : public ::testing::Test {
protected:
    void SetUp() override { QSettings().clear(); }
    void TearDown() override { QSettings().clear(); }
};

TEST_F(WindowPlacement, NeverLargerThanMostOfTheScreenAndKeepsTheSizeItWasLeftAt) {
    QWidget window;
    // A window has parts of its own; the size is kept all the same.
    new QTimer(&window);
    const QRect area = window.screen()->availableGeometry();
    PlaceOnScreen(window, QSize(20000, 20000), QStringLiteral("test"));
    EXPECT_LE(window.width(), area.width() * 0.9);
    EXPECT_LE(window.height(), area.height() * 0.9);
    EXPECT_TRUE(area.contains(window.frameGeometry()));

    window.show();
    window.resize(300, 200);
    window.close();
    QWidget again;
    PlaceOnScreen(again, QSize(500, 400), QStringLiteral("test"));
    EXPECT_EQ(again.size(), QSize(300, 200));
    QWidget other;
    PlaceOnScreen(other, QSize(500, 400), QStringLiteral("other"));
    EXPECT_EQ(other.size(), QSize(500, 400));
}

// A window with controls of its own, as every real one has, keeps its size
// too, however often it is placed.
TEST_F(WindowPlacement, AWindowWithControlsKeepsItsSize) {
    {
        QWidget window;
        new QWidget(&window);
        new QObject(&window);
        PlaceOnScreen(window, QSize(500, 400), QStringLiteral("controls"));
        PlaceOnScreen(window, QSize(500, 400), QStringLiteral("controls"));
        window.show();
        window.resize(320, 240);
        window.close();
    }
    QWidget again;
    new QWidget(&again);
    PlaceOnScreen(again, QSize(500, 400), QStringLiteral("controls"));
    EXPECT_EQ(again.size(), QSize(320, 240));
}

TEST_F(WindowPlacement, SaveDialogsStartInTheDocumentsFolderThenWhereTheLastFileWent) {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(SaveFolder(QStringLiteral("table")),
              QDir(documents).exists() ? documents : QDir::homePath());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QSettings().setValue(QStringLiteral("folders/table"), dir.path());
    EXPECT_EQ(SaveFolder(QStringLiteral("table")), dir.path());
    EXPECT_NE(SaveFolder(QStringLiteral("picture")), dir.path());
    // A folder that is gone is no start.
    QSettings().setValue(QStringLiteral("folders/table"), dir.path() + QStringLiteral("/gone"));
    EXPECT_NE(SaveFolder(QStringLiteral("table")), dir.path() + QStringLiteral("/gone"));
}

} // namespace
