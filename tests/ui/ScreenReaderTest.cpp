// What a screen reader is told of the shared controls, as Qt's accessible
// interfaces and events give it to the AT-SPI bridge that Orca reads.
#include "AccessibilityWalk.h"
#include "AccessibleNames.h"
#include "Announce.h"
#include "LiveReadout.h"
#include "ScreenMenu.h"
#include "StatusText.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

QAccessibleInterface* Of(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

QString TextOf(QAccessibleInterface* iface) {
    QAccessibleTextInterface* text = iface->textInterface();
    return text != nullptr ? text->text(0, text->characterCount()) : QStringLiteral("(none)");
}

// A drop-down box says what it sets (its name) and its chosen item (its
// text, which Orca speaks as the box's value), also after a change; the
// field of an editable box is named as the box.
TEST(ScreenReader, ADropDownBoxIsHeardWithWhatItSetsAndItsChosenItem) {
    for (const bool editable : {false, true}) {
        SCOPED_TRACE(editable ? "editable" : "list");
        QWidget window;
        auto* box = new QComboBox(&window);
        box->setObjectName(QStringLiteral("Box"));
        box->setEditable(editable);
        box->addItems({QStringLiteral("automaticky"), QStringLiteral("od kanálu L")});
        ApplyAccessibleNames(&window, {{QStringLiteral("Box"), QStringLiteral("spouštění")}});
        QAccessibleInterface* iface = Of(box);
        EXPECT_EQ(iface->role(), QAccessible::ComboBox);
        EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("spouštění"));
        EXPECT_EQ(iface->text(QAccessible::Value), QStringLiteral("automaticky"));
        box->setCurrentIndex(1);
        EXPECT_EQ(iface->text(QAccessible::Value), QStringLiteral("od kanálu L"));
        if (editable) {
            ASSERT_EQ(iface->childCount(), 2);
            EXPECT_EQ(iface->child(1)->text(QAccessible::Name), QStringLiteral("spouštění"));
            EXPECT_EQ(TextOf(iface->child(1)), QStringLiteral("od kanálu L"));
        } else {
            EXPECT_EQ(TextOf(iface), QStringLiteral("od kanálu L"));
        }
    }
}

// A status text reads as what it is and what it says, lines joined; a
// change told is one notification, the same text again none.
TEST(ScreenReader, AStatusTextReadsWholeAndAnnouncesEachChangeOnce) {
    QWidget window;
    auto* status = new StatusText(QStringLiteral("stav měření"), &window);
    status->setStatus(QStringLiteral("připraveno"));
    QAccessibleInterface* iface = Of(status);
    EXPECT_EQ(iface->role(), QAccessible::StaticText);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("stav měření: připraveno"));
    EXPECT_EQ(TextOf(iface), QStringLiteral("stav měření: připraveno"));

    const struct {
        const char* text;
        StatusText::Tell tell;
        int said;
    } steps[] = {
        {"bod 1 z 6", StatusText::Tell::Quietly, 0},
        {"hotovo: 6 bodů\nmaximum: 0,00 dB", StatusText::Tell::Announce, 1},
        {"hotovo: 6 bodů\nmaximum: 0,00 dB", StatusText::Tell::Announce, 1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.text);
        status->setStatus(QString::fromUtf8(step.text), step.tell);
        EXPECT_EQ(AnnouncementCount(window), step.said);
    }
    EXPECT_EQ(iface->text(QAccessible::Name),
              QStringLiteral("stav měření: hotovo: 6 bodů; maximum: 0,00 dB"));
    EXPECT_EQ(LastAnnouncement(window), QStringLiteral("hotovo: 6 bodů; maximum: 0,00 dB"));
}

// A dialog's announcement is said from the window it belongs to: within
// the dialog Orca would say the dialog's title and labels with it.
TEST(ScreenReader, ADialogAnnouncesFromItsWindowWithoutTakingTheFocus) {
    QWidget window;
    auto* field = new QLineEdit(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    field->setFocus();
    auto* dialog = new QDialog(&window);
    Announce(*dialog, QStringLiteral("R musí být kladné číslo."));
    EXPECT_EQ(AnnouncementCount(window), 1);
    // A notification, which Orca speaks as it appears.
    auto* notice = window.findChild<QWidget*>(QStringLiteral("Announcement"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(Of(notice)->role(), QAccessible::Notification);
    EXPECT_EQ(LastAnnouncement(*dialog), QStringLiteral("R musí být kladné číslo."));
    EXPECT_EQ(LastAnnouncement(window), QStringLiteral("R musí být kladné číslo."));
    EXPECT_EQ(QApplication::focusWidget(), field);
}

// A readout that changes each frame is told at once, then at most once a
// quiet spell, with the text it holds by then; its box's own text events
// find no text to pass on.
TEST(ScreenReader, ALiveReadoutIsToldAtMostOncePerQuietSpell) {
    QWidget window;
    auto* box = new QLineEdit(QStringLiteral(" 298mV"), &window);
    box->setObjectName(QStringLiteral("Readout"));
    box->setReadOnly(true);
    ApplyAccessibleNames(&window, {{QStringLiteral("Readout"), QStringLiteral("napětí kanálu R")}});
    QuietLiveReadout(*box, 300);
    QAccessibleInterface* iface = Of(box);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("napětí kanálu R: 298mV"));
    EXPECT_EQ(iface->textInterface(), nullptr);

    const LiveReadout* live = LiveReadout::Of(*box);
    ASSERT_NE(live, nullptr);
    for (int frame = 0; frame < 60; ++frame)
        box->setText(QStringLiteral(" %1mV").arg(299 + frame % 3));
    EXPECT_EQ(live->told(), 1);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("napětí kanálu R: 299mV"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return live->told() == 2; }));
    // The last frame's text, 299 + 59 % 3.
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("napětí kanálu R: 301mV"));
    // Nothing new, nothing told.
    QTest::qWait(400);
    EXPECT_EQ(live->told(), 2);
}

// A plain widget is a window while it is one: also one made before it
// went into a window, as a plot is.
TEST(ScreenReader, PlainWindowsAreWindowsOnTheBus) {
    QWidget window(nullptr, Qt::Window);
    auto* part = new QWidget;
    EXPECT_EQ(Of(part)->role(), QAccessible::Window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(part);
    EXPECT_EQ(Of(&window)->role(), QAccessible::Window);
    EXPECT_EQ(Of(part)->role(), QAccessible::Client);
}

// The screen is a Tab stop; Shift+F10 and the Menu key open its menu with
// the first item chosen, and the open menu is among the application's
// windows on the bus with its items.
TEST(ScreenReader, TheScreensMenuOpensFromTheKeyboardAndIsOnTheBus) {
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_F10, Qt::ShiftModifier}, std::pair{Qt::Key_Menu, Qt::NoModifier}}) {
        SCOPED_TRACE(key);
        QWidget window;
        auto* screen = new QWidget(&window);
        screen->resize(200, 100);
        ScreenMenu menu(screen);
        menu.addGroup()->addAction(QStringLiteral("frekvenční charakteristika…"));
        menu.addGroup()->addAction(QStringLiteral("uložit obrázek…"));
        EXPECT_EQ(screen->focusPolicy(), Qt::TabFocus);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        screen->setFocus(Qt::TabFocusReason);
        QTest::keyClick(screen, key, modifiers);
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu.menu()->isVisible(); }));
        ASSERT_NE(menu.menu()->activeAction(), nullptr);
        EXPECT_EQ(menu.menu()->activeAction()->text(),
                  QStringLiteral("frekvenční charakteristika…"));

        QAccessibleInterface* app = Of(qApp);
        QAccessibleInterface* found = nullptr;
        for (int i = 0; i < app->childCount(); ++i)
            if (app->child(i)->object() == menu.menu())
                found = app->child(i);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(app->indexOfChild(found) >= 0, true);
        QStringList items;
        for (int i = 0; i < found->childCount(); ++i)
            if (found->child(i)->role() == QAccessible::MenuItem)
                items << found->child(i)->text(QAccessible::Name);
        EXPECT_EQ(items, (QStringList{QStringLiteral("frekvenční charakteristika…"),
                                      QStringLiteral("uložit obrázek…")}));
        menu.menu()->hide();
    }
}

} // namespace
