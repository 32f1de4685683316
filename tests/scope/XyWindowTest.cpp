// The XY window's flow as a user meets it: opened from the screen, fed by
// the input while it is open, its options, the log a line per "zapsat",
// the picture's files read back, and the failures a user runs into.
#include "XyWindow.h"
#include "AccessibilityWalk.h"
#include "FaultyFileCalls.h"
#include "ModalBoxWatcher.h"
#include "SaveDialogAnswer.h"
#include "ScopeFormFixture.h"
#include "Signals.h"
#include "SmallTmpfs.h"
#include "XyLog.h"
#include "XyScale.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QSvgRenderer>
#include <QTableWidget>
#include <QTemporaryDir>

#include <cmath>
#include <numbers>

namespace {

using namespace duoscope;

class XyWindowTest : public ScopeFormFixture {
protected:
    void SetUp() override {
        ScopeFormFixture::SetUp();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClick(form.get(), Qt::Key_L, Qt::ControlModifier);
        window = form->xyWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    // A second of the input in buffers of 8,000 frames, as a burst
    // delivers them: 300 Hz on R of peak 9000, on L of peak 6000 and 30°
    // ahead; then a reading.
    void Feed(double leftPhaseDeg = 30, double leftHz = 300) {
        const int frames = 48000;
        const auto block = testsignals::Stereo(
            testsignals::Sine(300, 9000, frames),
            testsignals::Sine(leftHz, 6000, frames, leftPhaseDeg * std::numbers::pi / 180));
        for (int at = 0; at + 8000 <= frames; at += 8000)
            recorder.deliver(block.data() + 2 * at, 32000);
        window->readNow();
        window->drawNow();
    }

    template <class T> T* In(const char* name) {
        T* child = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QString Readout(const char* name) { return In<QLabel>(name)->text(); }

    QByteArray Read(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    }

    XyWindow* window = nullptr;
    QTemporaryDir dir;
};

// Ctrl+L opens the window from the scope's; while it is open the input
// records without a break, and once it is closed (Ctrl+W) the scope's
// bursts end as before.
TEST_F(XyWindowTest, ListensWhileOpen) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("XY (Lissajousovy obrazce)"));
    EXPECT_TRUE(window->listening());
    const std::vector<std::int16_t> block(16000, 0);
    EXPECT_TRUE(recorder.deliver(block));
    EXPECT_EQ(Readout("Status"), QStringLiteral("Čeká se na záznam ze vstupu."));
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->listening());
    EXPECT_FALSE(recorder.deliver(block));
    // Opened again, it listens again, from an empty history.
    Menu("XyAction");
    EXPECT_TRUE(window->listening());
    EXPECT_TRUE(recorder.deliver(block));
}

// What the input delivers is read: the readouts in Czech, the dashed
// ellipse from them; the axes swap, take equal scales or the scope's ranges.
TEST_F(XyWindowTest, ReadsTheInputAndDrawsItsAxes) {
    Feed();
    ASSERT_TRUE(window->hasReadings());
    EXPECT_EQ(Readout("Phase"), QStringLiteral("30,0°"));
    EXPECT_EQ(Readout("FrequencyRatio"), QStringLiteral("fL : fR = 1 : 1"));
    EXPECT_EQ(Readout("Frequencies"), QStringLiteral("fL = 300,00 Hz, fR = 300,00 Hz"));
    EXPECT_EQ(Readout("Status"), QStringLiteral("Měření je v pořádku."));
    // The screen reader's names carry the values.
    EXPECT_EQ(In<QLabel>("Phase")->accessibleName(), QStringLiteral("fáze L proti R: 30,0°"));

    const Calibration c{};
    const double right = 9000 * c.rightFactor / std::numbers::sqrt2; // 423 mV
    const double left = 6000 * c.leftFactor / std::numbers::sqrt2;   // 282 mV
    const XyView* view = &window->figure()->view();
    EXPECT_EQ(view->across, Across::Right);
    EXPECT_EQ(view->xRange, 500.0);
    EXPECT_EQ(view->yRange, 500.0);
    ASSERT_TRUE(view->ellipse);
    EXPECT_NEAR(view->ellipseX, right, 0.5);
    EXPECT_NEAR(view->ellipseY, left, 0.5);
    EXPECT_NEAR(view->ellipseLead, M_PI / 6, 1e-3);
    EXPECT_GT(view->traceCount, 100);

    Choose("Axes", QStringLiteral("L vodorovně, R svisle"));
    view = &window->figure()->view();
    EXPECT_EQ(view->across, Across::Left);
    EXPECT_NEAR(view->ellipseX, left, 0.5);
    EXPECT_NEAR(view->ellipseLead, -M_PI / 6, 1e-3);

    // Smaller on L: its own range until the scales are to be equal.
    Feed(30);
    QTest::mouseClick(In<QCheckBox>("PredictedEllipse"), Qt::LeftButton);
    EXPECT_FALSE(window->figure()->view().ellipse);
    // The scope's own ranges, chosen in its boxes, and followed as they change.
    Choose("Ranges", QStringLiteral("jako osciloskop"));
    form->MyIdleEvent();
    window->drawNow();
    EXPECT_EQ(window->figure()->view().yRange, RangeMillivolts(s().LeftRange));
    Choose("ComboBox9", QStringLiteral("   200 mV"));
    Choose("ComboBox10", QStringLiteral("        1 V"));
    form->MyIdleEvent();
    ASSERT_EQ(s().LeftRange, VoltRange::mV200);
    ASSERT_EQ(s().RightRange, VoltRange::V1);
    window->drawNow();
    // L across now.
    EXPECT_EQ(window->figure()->view().xRange, 200.0);
    EXPECT_EQ(window->figure()->view().yRange, 1000.0);
    In<QCheckBox>("EqualScales")->click();
    EXPECT_EQ(window->figure()->view().xRange, 1000.0);
    EXPECT_EQ(window->figure()->view().yRange, 1000.0);
}

// Each "zapsat" adds one line to the log, which the first press asks for;
// the file is written whole each time and keeps the lines before; the
// rows copy as a table.
TEST_F(XyWindowTest, EachPressAddsALineToTheLog) {
    Feed();
    const QString path = dir.filePath(QStringLiteral("trida.csv"));
    {
        SaveDialogAnswer dialog(path);
        QTest::mouseClick(In<QPushButton>("Record"), Qt::LeftButton);
        EXPECT_TRUE(dialog.answered);
        EXPECT_EQ(dialog.title, QStringLiteral("Soubor záznamu"));
        EXPECT_EQ(dialog.types,
                  (QStringList{QStringLiteral("Tabulka CSV (*.csv)"),
                               QStringLiteral("CSV pro tabulkový procesor (*.csv)")}));
    }
    Feed(-60);
    QTest::mouseClick(In<QPushButton>("Record"), Qt::LeftButton);
    const QList<QByteArray> lines = Read(path).split('\n');
    ASSERT_EQ(lines.size(), 4); // header, two lines, and the last one's end
    EXPECT_EQ(lines[0] + '\n', QByteArray::fromStdString(XyLogHeader()));
    EXPECT_TRUE(lines[3].isEmpty());
    const auto phase = [&](int line) { return lines[line].split(',')[7].toDouble(); };
    EXPECT_NEAR(phase(1), 30.0, 0.01);
    EXPECT_NEAR(phase(2), -60.0, 0.01);
    EXPECT_EQ(lines[1].split(',')[9], QByteArray("1:1"));
    EXPECT_EQ(In<QTableWidget>("LogTable")->rowCount(), 2);
    EXPECT_TRUE(In<QLabel>("LogInfo")->text().endsWith(QStringLiteral("v souboru jsou 2 řádky.")))
        << In<QLabel>("LogInfo")->text().toStdString();

    QApplication::clipboard()->clear();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
    const QStringList copied = QApplication::clipboard()->text().split(QLatin1Char('\n'));
    ASSERT_EQ(copied.size(), 4);
    EXPECT_TRUE(copied[0].startsWith(QStringLiteral("čas\tfL [Hz]\t")));
    EXPECT_EQ(copied[2].split(QLatin1Char('\t'))[7], QStringLiteral("-60.00"));

    // A log from another lesson goes on where it ended, in its own style.
    window->setLogPath(path, kXyLogSpreadsheet);
    QTest::mouseClick(In<QPushButton>("Record"), Qt::LeftButton);
    EXPECT_EQ(Read(path).count('\n'), 4);
    EXPECT_EQ(Read(path).count(';'), 0);
    // A new one for a spreadsheet: semicolons and decimal commas.
    const QString sheet = dir.filePath(QStringLiteral("tabulka.csv"));
    window->setLogPath(sheet, kXyLogSpreadsheet);
    QTest::mouseClick(In<QPushButton>("Record"), Qt::LeftButton);
    const QList<QByteArray> sheetLines = Read(sheet).split('\n');
    ASSERT_EQ(sheetLines.size(), 3);
    EXPECT_EQ(sheetLines[0] + '\n', QByteArray::fromStdString(XyLogHeader(kXyLogSpreadsheet)));
    EXPECT_EQ(sheetLines[1].split(';')[7], QByteArray("-60,00"));
    // The window's table in Czech: decimal commas and the minus sign.
    EXPECT_EQ(In<QTableWidget>("LogTable")->item(1, 7)->text(), QStringLiteral("−60,00"));
}

// The class's log is never some other file: that one stays as it was; a
// log that cannot be written, also on a full disk, says so, stays as it
// was and gains no row; nothing is written before anything was read.
TEST_F(XyWindowTest, FailuresAreToldAndNothingIsLost) {
    ModalBoxWatcher boxes;
    QTest::mouseClick(In<QPushButton>("Record"), Qt::LeftButton);
    ASSERT_EQ(boxes.seen().size(), 1u);
    EXPECT_TRUE(boxes.seen()[0].text.startsWith(QStringLiteral("Zatím není co zapsat")));

    Feed();
    const QString other = dir.filePath(QStringLiteral("jine.csv"));
    {
        QFile file(other);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("f [Hz],UL [mV]\n100,2\n");
    }
    window->setLogPath(other);
    QTest::mouseClick(In<QPushButton>("Record"), Qt::LeftButton);
    ASSERT_EQ(boxes.seen().size(), 2u);
    EXPECT_TRUE(boxes.seen()[1].text.contains(QStringLiteral("není záznam z okna XY")));
    EXPECT_EQ(Read(other), QByteArray("f [Hz],UL [mV]\n100,2\n"));

    window->setLogPath(dir.filePath(QStringLiteral("chybi/log.csv")));
    QTest::mouseClick(In<QPushButton>("Record"), Qt::LeftButton);
    ASSERT_EQ(boxes.seen().size(), 3u);
    EXPECT_TRUE(boxes.seen()[2].text.contains(QStringLiteral("nelze zapsat")));
    EXPECT_EQ(In<QTableWidget>("LogTable")->rowCount(), 0);

    // A disk that fails at any one call of the writing: the log as it was,
    // no row for the line, and the box says why.
    const QString log = dir.filePath(QStringLiteral("plny.csv"));
    window->setLogPath(log);
    QTest::mouseClick(In<QPushButton>("Record"), Qt::LeftButton);
    const QByteArray before = Read(log);
    ASSERT_EQ(before.count('\n'), 2);
    for (std::size_t n = 0; n < 7; ++n) {
        SCOPED_TRACE(n);
        FaultyFileCalls calls;
        calls.failAt = n;
        calls.error = ENOSPC;
        boxes.clear();
        window->record(calls);
        ASSERT_EQ(boxes.seen().size(), 1u);
        EXPECT_EQ(boxes.seen()[0].text,
                  QStringLiteral("Soubor %1 nelze zapsat: na disku není místo.").arg(log));
        EXPECT_EQ(Read(log), before);
    }
    EXPECT_EQ(In<QTableWidget>("LogTable")->rowCount(), 1);

    // And a disk that has run full, where one can be made.
    SmallTmpfs disk;
    if (!disk.mounted())
        return;
    const QString full = disk.filePath(QStringLiteral("log.csv"));
    window->setLogPath(full);
    QTest::mouseClick(In<QPushButton>("Record"), Qt::LeftButton);
    disk.fill();
    const QByteArray kept = Read(full);
    boxes.clear();
    QTest::mouseClick(In<QPushButton>("Record"), Qt::LeftButton);
    ASSERT_EQ(boxes.seen().size(), 1u);
    EXPECT_TRUE(boxes.seen()[0].text.endsWith(QStringLiteral("na disku není místo.")));
    EXPECT_EQ(Read(full), kept);
}

// The figure as PNG (Ctrl+S, its dialog) and as SVG, read back: the PNG
// holds the trace where the figure draws it, the SVG draws the same.
TEST_F(XyWindowTest, PictureAsPngAndSvg) {
    // The trace alone, without the dashes over it.
    In<QCheckBox>("PredictedEllipse")->click();
    Feed(90);
    const QString png = dir.filePath(QStringLiteral("obrazec"));
    {
        SaveDialogAnswer dialog(png);
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(dialog.answered);
        EXPECT_EQ(dialog.types, (QStringList{QStringLiteral("Obrázek PNG (*.png)"),
                                             QStringLiteral("Obrázek SVG (*.svg)")}));
    }
    QImage picture;
    ASSERT_TRUE(picture.load(png + QStringLiteral(".png")));
    EXPECT_EQ(picture.width(), 800);
    EXPECT_GT(picture.height(), 800);
    const QString svg = dir.filePath(QStringLiteral("obrazec.svg"));
    ASSERT_TRUE(window->savePicture(svg));
    EXPECT_TRUE(Read(svg).contains("<svg"));
    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.viewBox(), QRect(QPoint(0, 0), picture.size()));
    QImage drawn(picture.size(), QImage::Format_RGB32);
    drawn.fill(Qt::black);
    QPainter painter(&drawn);
    renderer.render(&painter);
    painter.end();
    // An ellipse of R 423 mV across and L 282 mV up, 90° apart: its top
    // and its right end carry the trace's green in both.
    const XyView& view = window->figure()->view();
    const Calibration c{};
    ASSERT_FALSE(view.ellipse);
    const double x = 9000 * c.rightFactor / std::numbers::sqrt2;
    const double y = 6000 * c.leftFactor / std::numbers::sqrt2;
    const QRectF plot = XyPlotRect(QRectF(0, 0, 800, 800), window->figure()->font());
    for (const QPointF mv : {QPointF(0, y), QPointF(x, 0), QPointF(0, -y)}) {
        const QPoint at = XyToPlot(view, plot, mv).toPoint();
        for (const QImage* image : {&picture, &drawn}) {
            int green = 0;
            for (int dy = -3; dy <= 3; ++dy)
                for (int dx = -3; dx <= 3; ++dx)
                    green = std::max(green, qGreen(image->pixel(at + QPoint(dx, dy))) -
                                                qRed(image->pixel(at + QPoint(dx, dy))));
            EXPECT_GT(green, 100) << (image == &picture ? "png" : "svg");
        }
    }
    // A file that cannot be made is told, and an old one is kept.
    ModalBoxWatcher boxes;
    EXPECT_FALSE(window->savePicture(dir.filePath(QStringLiteral("chybi/obrazec.png"))));
    EXPECT_EQ(boxes.seen().size(), 1u);
}

// Every control has its Czech name, Tab walks them in reading order, and
// the readouts are reached by the keyboard too.
TEST_F(XyWindowTest, NamedAndReachableByKeyboard) {
    Feed();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    accessibility::ExpectShownControlsNamedByCaptionNotByHint(window);
    accessibility::ExpectNamedAndInReadingOrder(window, 19, false);
    // Each Alt+letter reaches one control only.
    QStringList keys;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        QString text;
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            text = button->text();
        else if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy())
            text = label->text();
        const qsizetype at = text.indexOf(QLatin1Char('&'));
        if (at >= 0 && at + 1 < text.size())
            keys << text.mid(at + 1, 1).toLower();
    }
    EXPECT_EQ(keys.size(), 9);
    EXPECT_EQ(keys.removeDuplicates(), 0) << keys.join(' ').toStdString();
}

} // namespace
