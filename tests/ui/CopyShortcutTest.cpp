// A window's Ctrl+C with the focus in one of its boxes: the window's copy
// while the box has nothing selected, the box's own copy of a selection.
#include "CopyShortcut.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Each Focus row names a box, says whether its text is selected, and gives the clipboard text
// expected after one Ctrl+C. The test builds a fresh window with all three boxes and a copy action
// that writes a fixed marker. The clipboard text therefore tells who answered the key: the marker
// means the window's action, a box's own text means the box.
struct Focus {
    const char* box;
    bool selected;
    const char* copied; // what the clipboard then holds
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Focus.
void PrintTo(const Focus& focus, std::ostream* out) {
    *out << focus.box << (focus.selected ? " with a selection" : " with none");
}

class CopyShortcut : public ::testing::TestWithParam<Focus> {};

INSTANTIATE_TEST_SUITE_P(
    Boxes, CopyShortcut,
    ::testing::Values(Focus{"Edit", false, "the window's"}, Focus{"Edit", true, "12.5 Hz"},
                      Focus{"Combo", false, "the window's"}, Focus{"Combo", true, "automaticky"},
                      Focus{"Spin", false, "the window's"}, Focus{"Spin", true, "7 s"}),
    [](const auto& info) {
        // Test names allow no spaces, so PrintTo's wording will not do here; {"Edit", true}
        // becomes EditSelected.
        return std::string(info.param.box) + (info.param.selected ? "Selected" : "Empty");
    });

TEST_P(CopyShortcut, GoesToTheWindowUnlessTheBoxHasASelection) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new QLineEdit(QStringLiteral("12.5 Hz"));
    edit->setObjectName(QStringLiteral("Edit"));
    auto* combo = new QComboBox;
    combo->setObjectName(QStringLiteral("Combo"));
    combo->setEditable(true);
    combo->addItem(QStringLiteral("automaticky"));
    auto* spin = new QSpinBox;
    spin->setObjectName(QStringLiteral("Spin"));
    spin->setSuffix(QStringLiteral(" s"));
    spin->setValue(7);
    // Adding a box to the layout makes it the window's child, which lets findChild reach it and
    // the window delete it.
    for (QWidget* w :
         {static_cast<QWidget*>(edit), static_cast<QWidget*>(combo), static_cast<QWidget*>(spin)})
        layout->addWidget(w);
    auto* copy = new QAction(&window);
    copy->setShortcut(QKeySequence::Copy);
    // A shortcut is live only once its action belongs to a widget.
    window.addAction(copy);
    QObject::connect(copy, &QAction::triggered,
                     [] { QApplication::clipboard()->setText(QStringLiteral("the window's")); });
    LetCopyReachWindow(window);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    auto* box = window.findChild<QWidget*>(QString::fromLatin1(GetParam().box));
    ASSERT_NE(box, nullptr);
    box->setFocus();
    // Edit is itself the line edit; the combo and the spin box hold theirs as a child.
    QLineEdit* text = qobject_cast<QLineEdit*>(box);
    if (text == nullptr)
        text = box->findChild<QLineEdit*>();
    ASSERT_NE(text, nullptr);
    if (GetParam().selected)
        text->selectAll();
    else
        text->deselect();
    // Text left from before the key press must not pass for a copy.
    QApplication::clipboard()->clear();
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8(GetParam().copied));
}

} // namespace
