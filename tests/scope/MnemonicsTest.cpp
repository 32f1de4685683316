// Alt with an underlined letter reaches one control of a window: two
// controls that share a letter make the key cycle between them, which a
// keyboard user hears as the key doing the wrong thing.
#include "ScopeFormFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMap>

namespace {

// The letter after a lone '&', lower-cased; none for "&&" or no '&'.
QChar Mnemonic(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return {};
}

// Every shown control's letter, with the names of those that carry it.
QMap<QChar, QStringList> Letters(QWidget& window) {
    QMap<QChar, QStringList> letters;
    const auto add = [&](QWidget* w, const QString& text) {
        const QChar letter = Mnemonic(text);
        if (!letter.isNull() && w->isVisibleTo(&window))
            letters[letter] << (w->objectName().isEmpty() ? text : w->objectName());
    };
    for (auto* button : window.findChildren<QAbstractButton*>())
        add(button, button->text());
    for (auto* label : window.findChildren<QLabel*>())
        if (label->buddy() != nullptr)
            add(label, label->text());
    for (auto* group : window.findChildren<QGroupBox*>())
        add(group, group->title());
    return letters;
}

class Mnemonics : public ScopeFormFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(Mnemonics, EachLetterReachesOneControl) {
    Menu(GetParam());
    QWidget* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != form.get() && w->isVisible() && w->isWindow() && !w->inherits("QMenu"))
            window = w;
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    const QMap<QChar, QStringList> letters = Letters(*window);
    EXPECT_GE(letters.size(), 3) << "a window reached by Alt and its letters";
    for (auto it = letters.cbegin(); it != letters.cend(); ++it)
        EXPECT_EQ(it.value().size(), 1)
            << window->objectName().toStdString() << ": Alt+" << QString(it.key()).toStdString()
            << " on " << it.value().join(QStringLiteral(", ")).toStdString();
    window->close();
}

INSTANTIATE_TEST_SUITE_P(NewWindows, Mnemonics,
                         ::testing::Values("FrequencyResponseAction", "RingdownAction",
                                           "SpectrumAction", "XyAction", "CalibrationAction"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
