/*
 * Gives each test a fresh window on three fake devices, shown and exposed before the test body
 * runs. Widgets are looked up by object name in the live form, and typing, clicks and list choices
 * go through QTest events, so handlers run as they do for a user; Menu alone triggers its action
 * directly. Lookups and waits report their own failures, so tests can chain helpers without checks
 * of their own.
 */
#pragma once

// The oscilloscope's window on fake devices, and the ways a user reaches
// its controls: by name, through menus, list boxes and buttons.
#include "FakeBurstRecorder.h"
#include "FakeMixer.h"
#include "FakeRingPlayer.h"
#include "TForm1.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

class ScopeFormFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the window starts, because it saves the levels it finds and puts them back on
        // closing: device 0 goes to 0x0000FFFF and returns to 0x80004000.
        mixer.device(0) = 0x80004000u;
        for (int n = 1; n <= 5; ++n)
            mixer.device(n) = 0x1000u * static_cast<unsigned>(n);
        form = std::make_unique<duoscope::TForm1>(recorder, player, mixer);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    // A missing name, or one whose widget is not a T, records a failure and still returns null.
    template <class T> T* Child(const char* name) {
        T* child = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QString Text(const char* edit) { return Child<QLineEdit>(edit)->text(); }
    // Select and delete come first, so the new text replaces the old one and an empty text leaves
    // the box empty.
    void Type(const char* edit, const QString& text) {
        auto* box = Child<QLineEdit>(edit);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    bool Shown(const char* widget) { return Child<QWidget>(widget)->isVisible(); }
    duoscope::ScopeState& s() { return form->state(); }

    void Click(const char* button) {
        QTest::mouseClick(Child<QPushButton>(button), Qt::LeftButton);
    }

    // A user's choice: open the list and click the item.
    void Choose(const char* box, const QString& item) {
        // The asserts here leave only this helper; the calling test goes on after a failure.
        auto* combo = Child<QComboBox>(box);
        const int index = combo->findText(item);
        ASSERT_GE(index, 0) << item.toStdString();
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        const QPoint at = view->visualRect(view->model()->index(index, 0)).center();
        QTest::mouseMove(view->viewport(), at);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        ASSERT_EQ(combo->currentIndex(), index);
        ASSERT_FALSE(view->isVisible());
    }

    // An item of a drop-down menu.
    void Menu(const char* item) {
        auto* action = form->findChild<QAction*>(QString::fromLatin1(item));
        ASSERT_NE(action, nullptr) << item;
        action->trigger();
    }

    // An item of the menu bar itself, clicked where it is drawn.
    void ClickMenu(const char* item) {
        QMenuBar* bar = form->menuBar();
        auto* action = bar->findChild<QAction*>(QString::fromLatin1(item));
        ASSERT_NE(action, nullptr) << item;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action).center());
    }

    void ExpectBar(const char* name, int minimum, int maximum, int value) {
        auto* bar = Child<QScrollBar>(name);
        EXPECT_EQ(bar->minimum(), minimum) << name;
        EXPECT_EQ(bar->maximum(), maximum) << name;
        EXPECT_EQ(bar->value(), value) << name;
    }

    // Declared before the form: members are destroyed in reverse order, so the window goes while
    // its devices still exist.
    FakeBurstRecorder recorder;
    FakeRingPlayer player;
    FakeMixer mixer;
    std::unique_ptr<duoscope::TForm1> form;
};
