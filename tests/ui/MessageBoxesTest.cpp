/*
 * Opens the program's message boxes and compares what a ModalBoxWatcher recorded of each: caption,
 * text, icon and buttons. The watcher is created before the first box, and its list is checked for
 * length before it is indexed.
 */
#include "MessageBoxes.h"
#include "IntEntry.h"
#include "ModalBoxWatcher.h"

#include <QCoreApplication>

#include <iterator>

#include <gtest/gtest.h>

// Czech captions, and the icon the case calls for; the text as given.
TEST(MessageBoxes, KindsCaptionsIconsAndTheOneButton) {
    // The three functions share one signature, so a row can hold a pointer to its function beside
    // the box expected from it.
    const struct {
        void (*show)(QWidget*, const QString&);
        const char* text;
        const char* caption;
        QMessageBox::Icon icon;
    } cases[] = {
        {MessageBoxes::ShowInformation, "nápověda", "Informace", QMessageBox::Information},
        {MessageBoxes::ShowWarning, "Chyba startu", "Chyba", QMessageBox::Warning},
        {MessageBoxes::ShowError, "WaveErr_OpenFile", "Chyba", QMessageBox::Critical},
    };
    ModalBoxWatcher watcher;
    for (const auto& c : cases)
        c.show(nullptr, QString::fromUtf8(c.text));
    ASSERT_EQ(watcher.seen().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].text);
        const auto& seen = watcher.seen()[i];
        EXPECT_EQ(seen.caption, QString::fromUtf8(cases[i].caption));
        EXPECT_EQ(seen.text, QString::fromUtf8(cases[i].text));
        EXPECT_EQ(seen.icon, cases[i].icon);
        EXPECT_EQ(seen.buttons, QStringList{"OK"});
    }
}

TEST(MessageBoxes, ConversionErrorStopsTheHandlerWithTheTypedText) {
    ModalBoxWatcher watcher;
    // Even with an application name set, the caption must be the Czech one.
    QCoreApplication::setApplicationName(QStringLiteral("duoscope"));
    std::int32_t value = 123;
    EXPECT_FALSE(TextToIntOrReport(nullptr, QStringLiteral(" 4.0"), value));
    // A failed conversion leaves the caller's value as it was.
    EXPECT_EQ(value, 123);
    ASSERT_EQ(watcher.seen().size(), 1u);
    EXPECT_EQ(watcher.seen()[0].text, "' 4.0' is not a valid integer value");
    EXPECT_EQ(watcher.seen()[0].caption, "Chyba");
    EXPECT_EQ(watcher.seen()[0].icon, QMessageBox::Critical);

    // Leading blanks are accepted, so it was the \".0\" that made the first text fail. Success
    // adds no box: the count stays at 1.
    EXPECT_TRUE(TextToIntOrReport(nullptr, QStringLiteral("  -15"), value));
    EXPECT_EQ(value, -15);
    EXPECT_EQ(watcher.seen().size(), 1u);
}
