// The frequency response from the scope's window: the window's flow with a
// user's clicks, the run on fake devices and a clock the test moves.
#include "ResponseWindow.h"
#include "AccessibilityWalk.h"
#include "Announce.h"
#include "FakeBurstRecorder.h"
#include "FakeMixer.h"
#include "FakeRingPlayer.h"
#include "ModalBoxWatcher.h"
#include "TForm1.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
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

using Filter = std::function<std::complex<double>(double)>;

// R = 1 kΩ, C = 330 nF: the corner at 482.3 Hz.
std::complex<double> LowPass(double hz) {
    return 1.0 / std::complex<double>(1.0, 2 * std::numbers::pi * hz * 1000 * 330e-9);
}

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
        // The burst that the idle passes began ends before the run.
        while (recorder.running())
            recorder.deliver(std::vector<std::int16_t>(2 * kFrames));
    }

    QAction* Action(const char* name) {
        auto* a = form->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    template <class T> T* Child(const char* name) {
        T* child = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    void Type(const char* edit, const QString& text) {
        auto* box = Child<QLineEdit>(edit);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    void ClickStartStop() { QTest::mouseClick(Child<QPushButton>("StartStop"), Qt::LeftButton); }

    double Now() const { return nanos * 1e-9; }

    // The output's next block, heard once what it holds has played.
    void Play() {
        const bool run = form->responseRun().running();
        player.queued = std::max<std::int64_t>(std::llround((heardUntil - Now()) * kRate), 0);
        const double heard = Now() + static_cast<double>(player.queued) / kRate;
        player.fill();
        if (run && !runHeard)
            runHeard = heard;
        if (!run)
            runHeard.reset();
        heardUntil = heard + player.size / 2 / kRate;
    }

    // What the cable brings in at `t`: the run's tone, through `h` to L.
    // The tone's frequencies follow the plan point by point, its phase
    // going on from one into the next.
    std::pair<std::int16_t, std::int16_t> Heard(double t, const Filter& h) const {
        const ResponseRun& run = form->responseRun();
        if (!runHeard || t < *runHeard)
            return {0, 0};
        double i = (t - *runHeard) * kRate;
        double turns = 0;
        std::int32_t hz = 0;
        for (const std::int32_t f : run.settings().plan) {
            hz = f;
            const auto n = static_cast<double>(run.timing(f).toneSamples);
            if (i < n || f == run.settings().plan.back())
                break;
            turns += f * n / kRate;
            i -= n;
        }
        const double w = 2 * std::numbers::pi * (turns + hz * i / kRate);
        const std::complex<double> g = h(hz);
        const double a = run.settings().amplitude;
        return {
            static_cast<std::int16_t>(std::lround(a * std::sin(w))),
            static_cast<std::int16_t>(std::lround(a * std::abs(g) * std::sin(w + std::arg(g))))};
    }

    // Time goes on by `seconds`: the output is filled as it plays, and the
    // input delivers every buffer that is whole by then.
    void Advance(double seconds, const Filter& h) {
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
                std::tie(b[2 * n], b[2 * n + 1]) = Heard(recordedUntil + n / kRate, h);
            recordedUntil += kFrames / kRate;
            recorder.deliver(b);
        }
    }
    // A whole run of six points, 100 Hz to 1 kHz at 5 a decade.
    void RunSixPoints() {
        Type("FromHz", QStringLiteral("100"));
        Type("ToHz", QStringLiteral("1000"));
        Child<QComboBox>("Spacing")->setCurrentIndex(0);
        ClickStartStop();
        for (int i = 0; i < 6; ++i)
            MeasurePoint(LowPass);
        QCoreApplication::processEvents();
        ASSERT_FALSE(form->responseRun().running());
    }

    // Until the next point is measured.
    void MeasurePoint(const Filter& h) {
        ResponseRun& run = form->responseRun();
        const std::size_t before = run.points().size();
        for (int i = 0; i < 500 && run.running() && run.points().size() == before; ++i)
            Advance(0.01, h);
        ASSERT_EQ(run.points().size(), before + 1);
        QCoreApplication::processEvents();
    }

    static constexpr double kRate = 44100;
    static constexpr int kFrames = 8000;
    std::int64_t nanos = 0;
    double heardUntil = 0;
    double recordedUntil = 0;
    std::optional<double> runHeard; // when the run's first sample was heard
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

    MeasurePoint(LowPass);
    MeasurePoint(LowPass);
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
    ClickStartStop();
    MeasurePoint(LowPass);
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
    for (int i = 0; i < 31; ++i)
        MeasurePoint(LowPass);
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->responseRun().running());
    EXPECT_EQ(form->state().Gen1Freq, 333);
    EXPECT_EQ(Child<QLabel>("ProgressText")->text(), QStringLiteral("hotovo: 31 bodů"));
    const ResponseSummary& s = window->summary();
    EXPECT_EQ(s.shape, ResponseShape::LowPass) << window->resultsText().toStdString();
    ASSERT_TRUE(s.cornerHz);
    EXPECT_NEAR(*s.cornerHz, 482.3, 5.0);
    EXPECT_TRUE(window->resultsText().contains(QStringLiteral("dolní propust, mezní frekvence")));

    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("a.csv"));
    ASSERT_TRUE(window->saveTable(csv));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_EQ(lines.size(), 33); // header, 31 rows, the empty rest after the last "\n"
    EXPECT_EQ(lines[0], QByteArray("f [Hz],UL [mV],UR [mV],zisk [dB],fáze [°]"));
    EXPECT_TRUE(lines[1].startsWith("20,")) << lines[1].toStdString();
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
    EXPECT_EQ(rows[0], QByteArray("f [Hz];UL [mV];UR [mV];přenos [dB];fázový posuv [°]"));
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const QList<QByteArray> fields = rows[i].split(';');
        const QList<QByteArray> dotted = lines[i].split(',');
        ASSERT_EQ(fields.size(), dotted.size()) << rows[i].toStdString();
        for (qsizetype k = 0; k < fields.size(); ++k) {
            bool ok = false;
            EXPECT_EQ(QLocale(QLocale::Czech).toDouble(QString::fromUtf8(fields[k]), &ok),
                      dotted[k].toDouble());
            EXPECT_EQ(ok, !fields[k].isEmpty()) << rows[i].toStdString();
        }
    }
    EXPECT_TRUE(rows[1].contains(',')) << rows[1].toStdString();

    // The clipboard's numbers as the desktop's spreadsheet reads them.
    window->copyTable();
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith(
        QStringLiteral("f [Hz]\tUL [mV]\tUR [mV]\tpřenos [dB]\tfázový posuv [°]\n20\t")))
        << copied.toStdString();
    const QStringList first = copied.split(QLatin1Char('\n')).value(1).split(QLatin1Char('\t'));
    ASSERT_EQ(first.size(), 5);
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
    for (int i = 0; i < 6; ++i)
        MeasurePoint(LowPass);
    QCoreApplication::processEvents();
    EXPECT_EQ(AnnouncementCount(*window), before + 2);
    const QString end = LastAnnouncement(*window);
    EXPECT_TRUE(
        end.startsWith(QStringLiteral("stav měření: hotovo: 6 bodů. výsledky měření: maximum: ")))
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
        {Qt::Key_Home, 0, 1}, {Qt::Key_Left, 0, 0}, {Qt::Key_Right, 1, 1}, {Qt::Key_End, 5, 1}};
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
    EXPECT_FALSE(form->responseRun().running());
    EXPECT_EQ(form->state().Gen1Freq, 100);

    form->responseWindow()->show();
    ClickStartStop();
    ASSERT_TRUE(form->responseRun().running());
    form->close();
    EXPECT_FALSE(form->responseRun().running());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(form->state().Gen1Amplitude, 9000);
}

} // namespace
