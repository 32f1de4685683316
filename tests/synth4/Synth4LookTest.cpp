// ovtone4's panel as a user sees it: every caption and readout whole.
#include "ColorPanel.h"
#include "LookCheck.h"
#include "Synth4Window.h"

#include <QScrollBar>

namespace {

using Synth4Look = Synth4Window;

// Two captions are wider than their panels in the very fonts the form was
// laid out for: Panel3's by 4 pixels of its 143, and Panel5's, centred in a
// panel that reaches 8 pixels past Panel1, ends 5 pixels past Panel1's
// bevel. Their texts and places are the form's; they show as they did.
struct Overhang {
    const char* panel;
    int advance; // the caption's advance in "MS Sans Serif"
};
constexpr Overhang kOverhangs[] = {{"Panel3", 147}, {"Panel5", 225}};

bool IsKnownOverhang(const TextCut& cut) {
    for (const Overhang& o : kOverhangs)
        if (cut.control == QLatin1String(o.panel) && cut.advance == o.advance)
            return true;
    return false;
}

TEST_F(Synth4Look, EveryTextFitsItsControl) {
    struct Case {
        const char* name;
        int position; // of every slider, clamped to its range
    };
    const QStringList expected = {"Button1", "Button2", "Button3", "Button4", "Panel4", "Panel6",
                                  "Panel2",  "Panel3",  "Panel5",  "Edit10",  "Edit1",  "Edit2",
                                  "Edit3",   "Edit4",   "Edit5",   "Edit6",   "Edit7",  "Edit8"};
    for (const Case& c : {Case{"start", -1}, Case{"top", 0}, Case{"bottom", 1000}}) {
        SCOPED_TRACE(c.name);
        if (c.position >= 0)
            for (QScrollBar* bar : window->findChildren<QScrollBar*>())
                bar->setValue(c.position);
        QStringList checked;
        for (const TextCut& cut : CutTexts(*window, &checked))
            if (!IsKnownOverhang(cut))
                ADD_FAILURE() << cut;
        for (const QString& control : expected)
            EXPECT_TRUE(checked.contains(control)) << control.toStdString();
    }
}

TEST_F(Synth4Look, WideCaptionsOverhangOnlyAsInTheForm) {
    auto* panel1 = window->findChild<ColorPanel*>(QStringLiteral("Panel1"));
    ASSERT_NE(panel1, nullptr);
    for (const Overhang& o : kOverhangs) {
        SCOPED_TRACE(o.panel);
        auto* panel = window->findChild<ColorPanel*>(QString::fromLatin1(o.panel));
        ASSERT_NE(panel, nullptr);
        const QRect text = panel->captionTextRect();
        EXPECT_EQ(text.width(), o.advance);
        // Centred with the trailing blanks counted, cut alike on both sides
        // or only at Panel1's edge.
        EXPECT_EQ(text.left(),
                  panel->captionRect().left() + (panel->captionRect().width() - o.advance) / 2);
        EXPECT_LE(panel->x() + text.right(), panel1->width() - 2 + 5);
    }
}

// Buttons, captions and readouts: as at 100 %, only larger.
TEST_F(Synth4Look, TextsAreDrawnAtTheScreensScale) {
    // Not Button1, which has the focus and its dotted frame.
    for (const char* name : {"Button2", "Button4"}) {
        QWidget* button = control<QWidget>(name);
        ExpectDrawnToScale(*button, button->rect().adjusted(3, 3, -3, -3), Qt::black,
                           button->palette().color(QPalette::Button));
    }
    for (const char* name : {"Panel4", "Panel6", "Panel2"}) {
        auto* panel = control<ColorPanel>(name);
        ExpectDrawnToScale(*panel, panel->captionTextRect() & panel->captionRect(),
                           panel->captionColor(), panel->color());
    }
    for (const char* name : {"Edit10", "Edit1", "Edit2", "Edit3"}) {
        QWidget* edit = control<QWidget>(name);
        ExpectDrawnToScale(*edit, edit->rect().adjusted(2, 2, -2, -2), Qt::black,
                           edit->palette().color(QPalette::Base));
    }
}

TEST_F(Synth4Look, CaptionPanelsHaveTheDefaultBevel) {
    // A raised one-pixel ring: white at the top left, grey at the bottom right.
    for (const char* name : {"Panel2", "Panel3", "Panel4", "Panel5", "Panel6"}) {
        SCOPED_TRACE(name);
        auto* panel = window->findChild<ColorPanel*>(QString::fromLatin1(name));
        ASSERT_NE(panel, nullptr);
        // In device pixels, on a scaled screen too.
        const QImage picture = panel->grab().toImage();
        EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 255, 255));
        EXPECT_EQ(picture.pixel(picture.width() - 1, picture.height() - 1), qRgb(128, 128, 128));
        EXPECT_EQ(panel->captionRect(), panel->rect().adjusted(1, 1, -1, -1));
    }
}

} // namespace
