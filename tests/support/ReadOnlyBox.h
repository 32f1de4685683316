#pragma once

#include <QImage>
#include <QLineEdit>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

// A readout box takes no typing and looks as a typeable edit box does.
inline void ExpectReadOnlyAndUnchangedByTyping(QLineEdit* edit, const QString& typed) {
    EXPECT_TRUE(edit->isReadOnly());
    const QString shown = edit->text();
    const QImage look = edit->grab().toImage();
    edit->setReadOnly(false);
    EXPECT_EQ(edit->grab().toImage(), look);
    edit->setReadOnly(true);

    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), shown);
}
