// The frequency response from the scope's window: the window's flow with a
// user's clicks, the run on fake devices and a clock the test moves.
#include "ResponseWindow.h"
#include "AccessibilityWalk.h"
#include "Announce.h"
#include "FakeBurstRecorder.h"
#include "FakeMixer.h"
#include "FakeRingPlayer.h"
#include "LoopbackBench.h"
#include "ModalBoxWatcher.h"
#include "ResponseFile.h"
#include "TForm1.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <tuple>

namespace {

using namespace duoscope;

class ResponseWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TForm1>(ScopeDevices{recorder, player, [this] { return nanos; }},
                                        mixer);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        Action("FrequencyResponseAction")->trigger();
        window = form->responseWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // A run started again after one ended plays through the cable anew.
        QObject::connect(&form->responseRun(), &ResponseRun::finished, window,
                         [this] { runHeard.reset(); });
        // The burst that the idle passes began ends before the run.
        while (recorder.running())
            recorder.deliver(std::vector<std::int16_t>(2 * kFrames));
    }

    QAction* Action(const char* name) {
        auto* a = form->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    // Searches below the response window and not the form, so a control of the scope with the same
    // name cannot be picked by mistake.
    template <class T> T* Child(const char* name) {
        T* child = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    void Type(const char* edit, const QString& text) {
        auto* box = Child<QLineEdit>(edit);
        box->selectAll();
        // The old text goes by a key of its own, not by typing over it: with an empty `text` no
        // key would follow, and the box would keep its old content instead of ending up empty.
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    void ClickStartStop() { QTest::mouseClick(Child<QPushButton>("StartStop"), Qt::LeftButton); }

    double Now() const { return nanos * 1e-9; }

    // The output's next block, heard once what it holds has played; while
    // the run plays, its samples go through the cable's circuit.
    void Play() {
        const bool run = form->responseRun().running();
        player.queued = std::max<std::int64_t>(std::llround((heardUntil - Now()) * kRate), 0);
        const double heard = Now() + static_cast<double>(player.queued) / kRate;
        player.fill();
        if (run && !runHeard) {
            runHeard = heard;
            cable.clear();
            bench.setCircuit(circuit);
        }
        if (!run)
            runHeard.reset();
        if (run)
            for (int i = 0; i < player.size / 2; ++i)
                cable.push_back(bench.Process(player.buffer[static_cast<std::size_t>(i)]));
        heardUntil = heard + player.size / 2 / kRate;
    }

    // What the cable brings in at `t`: the run's tone as it played, on R
    // itself and on L through the circuit, in step.
    std::pair<std::int16_t, std::int16_t> Heard(double t) const {
        if (!runHeard || t < *runHeard)
            return {0, 0};
        const auto i = static_cast<std::size_t>(std::llround((t - *runHeard) * kRate));
        if (i >= cable.size())
            return {0, 0};
        return {cable[i].first, cable[i].second};
    }

    // Time goes on by `seconds`: the output is filled as it plays, and the
    // input delivers every buffer that is whole by then.
    void Advance(double seconds) {
        nanos += std::llround(seconds * 1e9);
        while (heardUntil < Now() + 0.1)
            Play();
        if (!recorder.running()) {
            form->MyIdleEvent();
            recordedUntil = Now();
        }
        while (recorder.running() && recordedUntil + kFrames / kRate <= Now()) {
            std::vector<std::int16_t> b(2 * kFrames);
            for (int n = 0; n < kFrames; ++n)
                std::tie(b[2 * n], b[2 * n + 1]) = Heard(recordedUntil + n / kRate);
            recordedUntil += kFrames / kRate;
            recorder.deliver(b);
        }
    }
    // A whole run of six points, 100 Hz to 1 kHz at 5 a decade, and the one
    // added at the low-pass's corner.
    void RunSixPoints() {
        Type("FromHz", QStringLiteral("100"));
        Type("ToHz", QStringLiteral("1000"));
        Child<QComboBox>("Spacing")->setCurrentIndex(0);
        ClickStartStop();
        FinishRun();
    }

    // Until the next point is measured.
    void MeasurePoint() {
        ResponseRun& run = form->responseRun();
        const std::size_t before = run.points().size();
        for (int i = 0; i < 500 && run.running() && run.points().size() == before; ++i)
            Advance(0.01);
        ASSERT_EQ(run.points().size(), before + 1);
        QCoreApplication::processEvents();
    }

    // Until the run ends, whatever it measures.
    void FinishRun() {
        for (int i = 0; i < 6000 && form->responseRun().running(); ++i)
            Advance(0.01);
        ASSERT_FALSE(form->responseRun().running());
        QCoreApplication::processEvents();
    }

    static constexpr double kRate = 44100;
    static constexpr int kFrames = 8000;
    std::int64_t nanos = 0;
    double heardUntil = 0;
    double recordedUntil = 0;
    std::optional<double> runHeard; // when the run's first sample was heard
    // What the cable holds: R = 1 kΩ, C = 330 nF, the corner at 482.3 Hz.
    Circuit circuit = DefaultCircuit(CircuitKind::RcLowPass);
    LoopbackBench bench;
    std::vector<InputFrame> cable; // from the run's first sample on
    FakeBurstRecorder recorder;
    FakeRingPlayer player;
    FakeMixer mixer;
    std::unique_ptr<TForm1> form;
    ResponseWindow* window = nullptr;
};

TEST_F(ResponseWindowTest, RunsShowsProgressStopsAndGivesGenerator1Back) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Frekvenční charakteristika"));
    EXPECT_EQ(Child<QLineEdit>("FromHz")->text(), QStringLiteral("20"));
    EXPECT_EQ(Child<QComboBox>("Reference")->currentIndex(), 0);
    Type("FromHz", QStringLiteral("100"));
    Type("ToHz", QStringLiteral("1000"));
    Child<QComboBox>("Spacing")->setCurrentIndex(0); // 5 a decade: 100, 158, ... 1000
    ClickStartStop();
    ResponseRun& run = form->responseRun();
    ASSERT_TRUE(run.running());
    EXPECT_EQ(Child<QPushButton>("StartStop")->text(), QStringLiteral("&Zastavit"));
    EXPECT_FALSE(Child<QLineEdit>("FromHz")->isEnabled());

    // The output is the run's tone: 100 Hz at generator 1's 514 mV, in
    // short blocks, generator 2 silent.
    Play();
    EXPECT_EQ(player.size, 8820);
    EXPECT_EQ(player.buffer[0], 0);
    EXPECT_EQ(player.buffer[110], 8997); // a quarter period of 100 Hz
    EXPECT_EQ(form->state().Gen1Freq, 100);
    EXPECT_EQ(form->state().Gen2Amplitude, 0);

    MeasurePoint();
    MeasurePoint();
    auto* table = Child<QTableWidget>("PointsTable");
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("100"));
    EXPECT_EQ(table->item(1, 0)->text(), QStringLiteral("158"));
    EXPECT_EQ(table->item(1, 3)->text(), QStringLiteral("−0,437"));
    EXPECT_EQ(Child<QProgressBar>("Progress")->value(), 2);
    EXPECT_EQ(Child<QProgressBar>("Progress")->maximum(), 6);
    EXPECT_EQ(Child<QProgressBar>("Progress")->text(), QStringLiteral("33 %"));
    EXPECT_TRUE(Child<QLabel>("ProgressText")
                    ->text()
                    .startsWith(QStringLiteral("bod 3 z 6: 251 Hz, zbývá asi ")))
        << Child<QLabel>("ProgressText")->text().toStdString();
    EXPECT_EQ(window->plot()->cursorPoint(), 1);

    ClickStartStop();
    QCoreApplication::processEvents();
    EXPECT_FALSE(run.running());
    EXPECT_EQ(Child<QPushButton>("StartStop")->text(), QStringLiteral("&Spustit"));
    EXPECT_EQ(Child<QLabel>("ProgressText")->text(), QStringLiteral("zastaveno po 2 bodech z 6"));
    // A user's pause, in which the input's burst of the run before ends.
    Advance(0.5);
    ClickStartStop();
    MeasurePoint();
    ClickStartStop();
    QCoreApplication::processEvents();
    EXPECT_EQ(Child<QLabel>("ProgressText")->text(), QStringLiteral("zastaveno po 1 bodu z 6"));
    // Generator 1 as before the run, and its own blocks again.
    EXPECT_EQ(form->state().Gen1Freq, 100);
    EXPECT_EQ(form->state().Gen1Amplitude, 9000);
    player.fill();
    EXPECT_EQ(player.size, 44100);
    EXPECT_EQ(player.buffer[110], 9000);
}

TEST_F(ResponseWindowTest, AWholeRunGivesTheCornerAndTheFiles) {
    // Generator 1 set elsewhere before the run comes back after it.
    form->state().Gen1Freq = 333;
    Type("FromHz", QStringLiteral("20"));
    Type("ToHz", QStringLiteral("20000"));
    Child<QComboBox>("Spacing")->setCurrentIndex(1);
    ClickStartStop();
    // The plan's 31, and those added near the corner.
    FinishRun();
    const std::size_t points = form->responseRun().points().size();
    EXPECT_GT(points, 31u);
    EXPECT_LE(points, 31u + 12);
    EXPECT_EQ(form->state().Gen1Freq, 333);
    EXPECT_EQ(Child<QLabel>("ProgressText")->text(), QStringLiteral("hotovo: %1 bodů").arg(points));
    const ResponseSummary& s = window->summary();
    EXPECT_EQ(s.shape, ResponseShape::LowPass) << window->resultsText().toStdString();
    ASSERT_EQ(s.corner().where, LevelCrossing::Inside);
    EXPECT_NEAR(s.corner().hz.value, 482.29, 0.002 * 482.29);
    EXPECT_TRUE(window->resultsText().contains(QStringLiteral("dolní propust, mezní frekvence")));

    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("a.csv"));
    ASSERT_TRUE(window->saveTable(csv));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    const ResponseFile saved = ReadResponseFile(csv);
    ASSERT_EQ(saved.rows.size(), points);
    EXPECT_EQ(saved.rows.front()[0], "20");
    EXPECT_NEAR(saved.result("mezní frekvence -3 dB [Hz]"), 482.29, 0.002 * 482.29);
    EXPECT_EQ(saved.settings.at("ustálení"), "automaticky");
    EXPECT_EQ(saved.settings.at("amplituda [mV]"), "514");
    // No circuit is known to the window on fake devices.
    EXPECT_EQ(saved.settings.count("obvod"), 0u);
    for (const char* name : {"a.png", "a.svg"}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(window->savePlot(path));
        QImage image(path);
        EXPECT_FALSE(image.isNull()) << name;
    }
    // For a spreadsheet: semicolons and decimal commas, the same numbers.
    const QString semicolons = dir.filePath(QStringLiteral("b.csv"));
    ASSERT_TRUE(window->saveTable(semicolons, kSpreadsheetCsv));
    QFile spreadsheet(semicolons);
    ASSERT_TRUE(spreadsheet.open(QIODevice::ReadOnly));
    const QList<QByteArray> rows = spreadsheet.readAll().split('\n');
    ASSERT_EQ(rows.size(), lines.size());
    EXPECT_EQ(rows[0], QByteArray("f [Hz];UL [mV];UR [mV];přenos [dB];u(přenos) [dB];fázový "
                                  "posuv [°];u(fázový posuv) [°];poznámka"));
    // The table's rows; the results and settings below them the same way.
    for (qsizetype i = 1; i <= static_cast<qsizetype>(points); ++i) {
        const QList<QByteArray> fields = rows[i].split(';');
        const QList<QByteArray> dotted = lines[i].split(',');
        ASSERT_EQ(fields.size(), dotted.size()) << rows[i].toStdString();
        for (qsizetype k = 0; k < fields.size(); ++k) {
            bool ok = false;
            EXPECT_EQ(QLocale(QLocale::Czech).toDouble(QString::fromUtf8(fields[k]), &ok),
                      dotted[k].toDouble());
            // The marks are words.
            EXPECT_EQ(ok, !fields[k].isEmpty() && k != 7) << rows[i].toStdString();
        }
    }
    EXPECT_TRUE(rows[1].contains(',')) << rows[1].toStdString();

    // The clipboard's numbers as the desktop's spreadsheet reads them.
    window->copyTable();
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith(
        QStringLiteral("f [Hz]\tUL [mV]\tUR [mV]\tpřenos [dB]\tu(přenos) [dB]\tfázový posuv "
                       "[°]\tu(fázový posuv) [°]\tpoznámka\n20\t")))
        << copied.toStdString();
    const QStringList first = copied.split(QLatin1Char('\n')).value(1).split(QLatin1Char('\t'));
    ASSERT_EQ(first.size(), 8);
    bool ok = false;
    EXPECT_NEAR(QLocale::system().toDouble(first[1], &ok), lines[1].split(',')[1].toDouble(), 1e-9);
    EXPECT_TRUE(ok) << first[1].toStdString();
}

// Does `act` with each modal window Qt opens while `run` goes on: the
// file dialog and its question.
void WithModals(const std::function<void()>& run, const std::function<bool(QWidget*)>& act) {
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget();
            modal != nullptr && modal->isVisible())
            if (act(modal))
                return;
    });
    poll.start();
    run();
}

// The standard file dialog in Czech, started where the last table went,
// its question too; the type chosen there decides the file's format.
TEST_F(ResponseWindowTest, SavesThroughACzechFileDialogInTheFolderLastUsed) {
    QTemporaryDir first, second;
    QSettings().setValue(QStringLiteral("folders/table"), first.path());
    RunSixPoints();

    const QString target = second.filePath(QStringLiteral("tabulka.csv"));
    QStringList labels, questions, folders;
    const auto save = [&](bool replace) {
        WithModals(
            [&] { QTest::mouseClick(Child<QPushButton>("SaveTable"), Qt::LeftButton); },
            [&](QWidget* modal) {
                if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                    questions << box->text();
                    for (QAbstractButton* b : box->buttons())
                        if (b->text() == (replace ? QStringLiteral("&Ano") : QStringLiteral("&Ne")))
                            b->click();
                    return true;
                }
                auto* dialog = qobject_cast<QFileDialog*>(modal);
                if (dialog == nullptr || dialog->property("driven").toBool())
                    return false;
                dialog->setProperty("driven", true);
                folders << dialog->directory().absolutePath();
                labels << dialog->labelText(QFileDialog::LookIn)
                       << dialog->labelText(QFileDialog::FileName)
                       << dialog->labelText(QFileDialog::Accept);
                dialog->selectNameFilter(QStringLiteral("CSV pro tabulkový procesor (*.csv)"));
                // Typed, as a user does.
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                if (name == nullptr)
                    return false;
                name->setText(target);
                // Later: the question it may ask needs this poll again.
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
                return true;
            });
    };
    save(true);
    ASSERT_TRUE(QFileInfo::exists(target)) << folders.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Hledat v:"), QStringLiteral("Název &souboru:"),
                                   QStringLiteral("&Uložit")}));
    EXPECT_TRUE(questions.isEmpty());
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readLine().startsWith("f [Hz];UL [mV];")) << target.toStdString();
    file.close();

    // Again: the dialog opens where the table went and asks before it
    // replaces the file.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.close();
    save(true);
    EXPECT_EQ(folders, (QStringList{first.path(), second.path()}));
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0],
              QStringLiteral("Soubor tabulka.csv již existuje.\nChcete jej nahradit?"));
    EXPECT_GT(QFileInfo(target).size(), 0);
}

// As a screen reader hears the window: a window on the bus, every choice
// with what it sets and its item, the status, results and cursor as texts;
// the start button's words say whether a run goes. The run's start, its
// end with the results and each cursor move by the keys are announced
// once; the points between are not.
TEST_F(ResponseWindowTest, AScreenReaderHearsEveryChoiceAndResultOnce) {
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window)->role(), QAccessible::Window);
    accessibility::ExpectShownControlsNamedByCaptionNotByHint(window);
    const struct {
        const char* box;
        const char* name;
        const char* item;
    } boxes[] = {
        {"Spacing", "rozložení bodů", "logaritmicky, 10 bodů na dekádu"},
        {"Reference", "referenční kanál", "R (přímo z generátoru)"},
    };
    for (const auto& b : boxes) {
        QAccessibleInterface* iface =
            QAccessible::queryAccessibleInterface(Child<QComboBox>(b.box));
        EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(b.name));
        ASSERT_NE(iface->textInterface(), nullptr) << b.box;
        EXPECT_EQ(iface->textInterface()->text(0, iface->textInterface()->characterCount()),
                  QString::fromUtf8(b.item));
    }
    const auto heard = [this](const char* name) {
        return accessibility::Name(Child<QWidget>(name));
    };
    EXPECT_EQ(heard("ProgressText"), QStringLiteral("stav měření: připraveno"));
    EXPECT_EQ(heard("Results"), QStringLiteral("výsledky měření: zatím žádný změřený bod"));
    EXPECT_EQ(heard("CursorReadout"),
              QStringLiteral("hodnoty v místě kurzoru: kurzor: zatím žádný bod"));
    EXPECT_EQ(heard("StartStop"), QStringLiteral("Spustit"));

    Type("FromHz", QStringLiteral("100"));
    Type("ToHz", QStringLiteral("1000"));
    Child<QComboBox>("Spacing")->setCurrentIndex(0);
    const int before = AnnouncementCount(*window);
    ClickStartStop();
    EXPECT_EQ(heard("StartStop"), QStringLiteral("Zastavit"));
    EXPECT_EQ(AnnouncementCount(*window), before + 1);
    EXPECT_TRUE(
        LastAnnouncement(*window).startsWith(QStringLiteral("měření běží: bod 1 z 6: 100 Hz")))
        << LastAnnouncement(*window).toStdString();
    // Six on the plan, one added at the corner.
    FinishRun();
    const int points = static_cast<int>(form->responseRun().points().size());
    EXPECT_EQ(points, 7);
    EXPECT_EQ(AnnouncementCount(*window), before + 2);
    const QString end = LastAnnouncement(*window);
    EXPECT_TRUE(
        end.startsWith(QStringLiteral("stav měření: hotovo: 7 bodů. výsledky měření: maximum: ")))
        << end.toStdString();
    EXPECT_TRUE(end.contains(QStringLiteral("; dolní propust, mezní frekvence (−3 dB): 4")))
        << end.toStdString();
    EXPECT_EQ(heard("Results"),
              QStringLiteral("výsledky měření: ") +
                  window->resultsText().replace(QLatin1Char('\n'), QStringLiteral("; ")));

    // The cursor, moved by the keys on the plot.
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->plot()->setFocus(Qt::TabFocusReason);
    const struct {
        Qt::Key key;
        int point;
        int said;
    } moves[] = {
        {Qt::Key_Home, 0, 1}, {Qt::Key_Left, 0, 0}, {Qt::Key_Right, 1, 1}, {Qt::Key_End, 6, 1}};
    for (const auto& m : moves) {
        SCOPED_TRACE(m.key);
        const int said = AnnouncementCount(*window);
        QTest::keyClick(window->plot(), m.key);
        EXPECT_EQ(window->plot()->cursorPoint(), m.point);
        EXPECT_EQ(AnnouncementCount(*window), said + m.said);
        EXPECT_EQ(LastAnnouncement(*window), window->plot()->cursorText());
    }
    EXPECT_TRUE(
        window->plot()->cursorText().startsWith(QStringLiteral("kurzor: f = 1000 Hz, přenos = −")))
        << window->plot()->cursorText().toStdString();
}

// Tab stops once at the table and moves on; the arrows move within it.
TEST_F(ResponseWindowTest, TheTableIsOneTabStop) {
    RunSixPoints();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto* table = Child<QTableWidget>("PointsTable");
    table->setFocus(Qt::TabFocusReason);
    table->setCurrentCell(0, 0);
    QTest::keyClick(table, Qt::Key_Down);
    QTest::keyClick(table, Qt::Key_Right);
    EXPECT_EQ(table->currentRow(), 1);
    EXPECT_EQ(table->currentColumn(), 1);
    QTest::keyClick(table, Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("SaveTable"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), table);
}

// Settling automatically is the default; the fixed time's box waits for
// its choice. While the run goes on, the results name no kind of filter.
TEST_F(ResponseWindowTest, SettlingAndInterimResults) {
    auto* mode = Child<QComboBox>("SettleMode");
    auto* seconds = Child<QDoubleSpinBox>("SettleSeconds");
    EXPECT_EQ(mode->currentText(), QStringLiteral("automaticky"));
    EXPECT_FALSE(seconds->isEnabled());
    mode->setCurrentIndex(1);
    EXPECT_TRUE(seconds->isEnabled());
    mode->setCurrentIndex(0);
    ClickStartStop();
    ASSERT_TRUE(form->responseRun().running());
    EXPECT_TRUE(form->responseRun().settings().autoSettle);
    for (int i = 0; i < 8; ++i)
        MeasurePoint();
    const QString interim = window->resultsText();
    EXPECT_FALSE(interim.contains(QStringLiteral("propust"))) << interim.toStdString();
    ClickStartStop();
}

// Q 31.6 across C at the default amplitude clips near its resonance: the
// points are marked, the results say so, and "Změřit přebuzené znovu"
// measures them again at a lower amplitude, which the amplitude's box
// then shows.
TEST_F(ResponseWindowTest, OverloadedPointsAreMeasuredAgainLower) {
    circuit = {CircuitKind::RlcC, {10, 0.1, 1e-6}};
    Type("FromHz", QStringLiteral("400"));
    Type("ToHz", QStringLiteral("630"));
    Child<QComboBox>("Spacing")->setCurrentIndex(3); // 50 a decade
    auto* again = Child<QPushButton>("RemeasureOverloaded");
    EXPECT_FALSE(again->isEnabled());
    ClickStartStop();
    FinishRun();
    EXPECT_GT(window->summary().overloadedPoints, 0);
    EXPECT_TRUE(window->resultsText().contains(QStringLiteral("přebuzený vstup: snižte amplitudu")))
        << window->resultsText().toStdString();
    auto* table = Child<QTableWidget>("PointsTable");
    int marked = 0;
    for (int row = 0; row < table->rowCount(); ++row)
        marked += table->item(row, 7)->text().contains(QStringLiteral("přebuzený"));
    EXPECT_EQ(marked, window->summary().overloadedPoints);
    ASSERT_TRUE(again->isEnabled());

    QTest::mouseClick(again, Qt::LeftButton);
    ASSERT_TRUE(form->responseRun().running());
    // 31.6 × 8997 counts clip; half of full scale needs about 520.
    EXPECT_LT(Child<QSpinBox>("AmplitudeMv")->value(), 40);
    FinishRun();
    EXPECT_EQ(window->summary().overloadedPoints, 0);
    EXPECT_FALSE(again->isEnabled());
    for (int row = 0; row < table->rowCount(); ++row)
        EXPECT_FALSE(table->item(row, 7)->text().contains(QStringLiteral("přebuzený"))) << row;
    EXPECT_NEAR(window->summary().q->value, std::sqrt(0.1 / 1e-6) / 10, 0.3);
}

struct BadInput {
    const char* from;
    const char* to;
    const char* message;
};
// Test names by the texts typed, not by the pointers' bytes.
void PrintTo(const BadInput& b, std::ostream* os) {
    *os << (*b.from != '\0' ? b.from : "-") << ' ' << b.to;
}
class ResponseWindowBadInput : public ResponseWindowTest,
                               public ::testing::WithParamInterface<BadInput> {};
INSTANTIATE_TEST_SUITE_P(
    Texts, ResponseWindowBadInput,
    ::testing::Values(
        BadInput{"1000", "1000", "Počáteční frekvence musí být menší než koncová."},
        BadInput{"2000", "100", "Počáteční frekvence musí být menší než koncová."},
        BadInput{"5", "100", "Počáteční frekvence musí být celé číslo od 10 do 20000 Hz."},
        BadInput{"100", "30000", "Koncová frekvence musí být celé číslo od 10 do 20000 Hz."},
        BadInput{"abc", "100", "Počáteční frekvence musí být celé číslo od 10 do 20000 Hz."},
        BadInput{"100", "1e3", "Koncová frekvence musí být celé číslo od 10 do 20000 Hz."},
        BadInput{"", "100", "Počáteční frekvence musí být celé číslo od 10 do 20000 Hz."}));
TEST_P(ResponseWindowBadInput, SaysWhatIsWrongAndStartsNothing) {
    Type("FromHz", QString::fromUtf8(GetParam().from));
    Type("ToHz", QString::fromUtf8(GetParam().to));
    ModalBoxWatcher boxes;
    ClickStartStop();
    ASSERT_EQ(boxes.seen().size(), 1u);
    EXPECT_EQ(boxes.seen()[0].caption, QStringLiteral("Frekvenční charakteristika"));
    EXPECT_EQ(boxes.seen()[0].text, QString::fromUtf8(GetParam().message));
    EXPECT_FALSE(form->responseRun().running());
    player.fill();
    EXPECT_EQ(player.size, 44100);
}

TEST_F(ResponseWindowTest, ClosingEitherWindowStopsTheRun) {
    ClickStartStop();
    ASSERT_TRUE(form->responseRun().running());
    window->close();
    // Checked without processing events first, so the run has to stop within close() itself and
    // not in some later event.
    EXPECT_FALSE(form->responseRun().running());
    EXPECT_EQ(form->state().Gen1Freq, 100);

    // The closed window can be shown again and can start a second run, now to be ended by closing
    // the form.
    form->responseWindow()->show();
    ClickStartStop();
    ASSERT_TRUE(form->responseRun().running());
    form->close();
    EXPECT_FALSE(form->responseRun().running());
    // Closing the form takes the response window with it; left open, it would offer a run on a
    // scope that is gone from the screen.
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(form->state().Gen1Amplitude, 9000);
}

// Another program of ours on the output: the run does not start while it
// plays, and one that begins to play ends the run at the next buffer, the
// points measured before it kept.
TEST_F(ResponseWindowTest, AnotherProgramOnTheOutputKeepsTheRunFromMeasuring) {
    Type("FromHz", QStringLiteral("100"));
    Type("ToHz", QStringLiteral("1000"));
    Child<QComboBox>("Spacing")->setCurrentIndex(0);
    player.other = "ovtone30 (proces 4242)";
    {
        ModalBoxWatcher boxes;
        ClickStartStop();
        ASSERT_EQ(boxes.seen().size(), 1u);
        EXPECT_EQ(boxes.seen()[0].text,
                  QStringLiteral("Na týž zvukový výstup hraje i ovtone30 (proces 4242). Jeho "
                                 "zvuk by se přičetl k měřenému a výsledek by byl chybný. "
                                 "Zastavte jeho tón nebo jej zavřete a spusťte měření znovu."));
    }
    EXPECT_FALSE(form->responseRun().running());
    Play();
    EXPECT_EQ(player.size, 44100); // the generator's own block

    player.other.reset();
    ClickStartStop();
    ASSERT_TRUE(form->responseRun().running());
    MeasurePoint();
    player.other = "duoscope (proces 77)";
    ModalBoxWatcher boxes;
    for (int i = 0; i < 100 && form->responseRun().running(); ++i)
        Advance(0.01);
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->responseRun().running());
    ASSERT_EQ(boxes.seen().size(), 1u);
    EXPECT_EQ(boxes.seen()[0].text,
              QStringLiteral("Na týž zvukový výstup začal hrát i duoscope (proces 77). Měření "
                             "bylo zastaveno, aby jeho zvuk nezkreslil výsledek; body změřené "
                             "předtím platí."));
    EXPECT_EQ(Child<QTableWidget>("PointsTable")->rowCount(), 1);
    EXPECT_EQ(form->state().Gen1Freq, 100);
}

} // namespace
