#include "MessageBoxes.h"
#include "IntEntry.h"
#include "ModalBoxWatcher.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

TEST(MessageBoxes, KindsCaptionsIconsAndTheOneButton) {
    ModalBoxWatcher watcher;
    MessageBoxes::ShowInformation(nullptr, QStringLiteral("WaveErr_OpenFile"));
    MessageBoxes::ShowConfirmation(nullptr, QStringLiteral("Chyba startu"));
    ASSERT_EQ(watcher.seen().size(), 2u);
    const auto& info = watcher.seen()[0];
    EXPECT_EQ(info.caption, "Information");
    EXPECT_EQ(info.text, "WaveErr_OpenFile");
    EXPECT_EQ(info.icon, QMessageBox::Information);
    EXPECT_EQ(info.buttons, QStringList{"OK"});
    const auto& confirm = watcher.seen()[1];
    EXPECT_EQ(confirm.caption, "Confirm");
    EXPECT_EQ(confirm.text, "Chyba startu");
    EXPECT_EQ(confirm.icon, QMessageBox::Question);
    EXPECT_EQ(confirm.buttons, QStringList{"OK"});
}

TEST(MessageBoxes, ConversionErrorStopsTheHandlerWithTheTypedText) {
    ModalBoxWatcher watcher;
    QCoreApplication::setApplicationName(QStringLiteral("duoscope"));
    std::int32_t value = 123;
    EXPECT_FALSE(TextToIntOrReport(nullptr, QStringLiteral(" 4.0"), value));
    EXPECT_EQ(value, 123);
    ASSERT_EQ(watcher.seen().size(), 1u);
    EXPECT_EQ(watcher.seen()[0].text, "' 4.0' is not a valid integer value");
    EXPECT_EQ(watcher.seen()[0].caption, "duoscope");
    EXPECT_EQ(watcher.seen()[0].icon, QMessageBox::Critical);

    EXPECT_TRUE(TextToIntOrReport(nullptr, QStringLiteral("  -15"), value));
    EXPECT_EQ(value, -15);
    EXPECT_EQ(watcher.seen().size(), 1u);
}
