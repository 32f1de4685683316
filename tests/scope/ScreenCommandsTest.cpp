// The screen's commands as a user gives them, with their shortcuts and
// save dialogs: the picture of the screen into a file and onto the
// clipboard, the last recorded block as WAV or CSV, and the frequency
// response's exact curve following the virtual circuit.
#include "BenchSettings.h"
#include "Canvas.h"
#include "LoopbackAudio.h"
#include "ModalBoxWatcher.h"
#include "ResponseWindow.h"
#include "SaveDialogAnswer.h"
#include "ScopeFormFixture.h"
#include "Signals.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QXYSeries>

#include <cmath>
#include <complex>
#include <cstring>
#include <numbers>
#include <vector>

namespace {

using namespace duoscope;

constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kYellow = 0xFFFFFF00u;
constexpr QRgb kAqua = 0xFF00FFFFu;
constexpr QRgb kGrid = 0xFF4B4B4Bu;

// `frames` frames, right sample first: a 1 kHz sine on L, 300 Hz on R.
std::vector<std::int16_t> Block(int frames, int left, int right) {
    return testsignals::Stereo(testsignals::Sine(300, right, frames),
                               testsignals::Sine(1000, left, frames));
}

class ScreenCommands : public ScopeFormFixture {
protected:
    // The keys pressed in the scope's window, wherever its focus is; the
    // window active again after a dialog, as a desktop makes it.
    void Press(Qt::Key key) {
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : form.get(), key, Qt::ControlModifier);
    }

    // The command of `key` with `name` typed into its save dialog; what the
    // dialog offered.
    const SaveDialogAnswer& SaveWith(Qt::Key key, const QString& name) {
        answer_ = std::make_unique<SaveDialogAnswer>(name);
        Press(key);
        EXPECT_TRUE(answer_->answered) << "no save dialog";
        return *answer_;
    }

    // A burst of two blocks, then one idle pass that draws it.
    void Record(const std::vector<std::int16_t>& block) {
        recorder.deliver(block);
        recorder.deliver(block);
        form->MyIdleEvent();
    }

    // Passes until the ranges have stepped to the signal and each pass
    // draws the picture before it.
    void Settle() {
        QImage before;
        for (int pass = 0; pass < 50; ++pass) {
            form->MyIdleEvent();
            const QImage now = form->canvas()->grab().toImage();
            if (now == before)
                return;
            before = now;
        }
        FAIL() << "the picture changes at every pass";
    }

    static int Count(const QImage& image, QRgb colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) == colour;
        return n;
    }

    QByteArray Read(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    }

    QTemporaryDir dir;
    std::unique_ptr<SaveDialogAnswer> answer_;
};

// "uložit obrázek…" writes the black screen as shown, with its grid and
// both traces; "kopírovat obrázek" puts the same picture on the clipboard.
TEST_F(ScreenCommands, PictureOfTheScreenIsSavedAndCopiedAsShown) {
    Record(Block(8000, 3000, 5000));
    Settle();
    // On no control: a caret or a focus frame would be drawn in one of the
    // pictures only, the window being active for the one and not the other.
    form->setFocus();
    // Typed without a suffix: the chosen type's is added.
    const SaveDialogAnswer& dialog = SaveWith(Qt::Key_S, dir.filePath(QStringLiteral("obrazovka")));
    EXPECT_EQ(dialog.title, QStringLiteral("Uložit obrázek"));
    EXPECT_EQ(dialog.types, QStringList{QStringLiteral("Obrázek PNG (*.png)")});
    const QString path = dir.filePath(QStringLiteral("obrazovka.png"));
    const QByteArray bytes = Read(path);
    ASSERT_TRUE(bytes.startsWith("\x89PNG\r\n\x1a\n"));
    const QImage saved = QImage::fromData(bytes, "PNG").convertToFormat(QImage::Format_RGB32);

    const QImage shown = form->canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(saved.size(), QSize(794, 526) * form->canvas()->devicePixelRatioF());
    EXPECT_EQ(saved, shown);
    EXPECT_GT(Count(saved, kBlack), saved.width() * saved.height() / 2);
    EXPECT_GT(Count(saved, kGrid), 1000);
    EXPECT_GT(Count(saved, kYellow), 500);
    EXPECT_GT(Count(saved, kAqua), 500);

    QApplication::clipboard()->clear();
    Press(Qt::Key_C);
    const QImage copied = QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(copied, saved);

    // Also with the focus in a box where nothing is selected; a selection
    // there is copied as text instead.
    QLineEdit* box = Child<QComboBox>("ComboBox4")->lineEdit();
    ASSERT_NE(box, nullptr);
    box->setFocus();
    box->deselect();
    QApplication::clipboard()->clear();
    Press(Qt::Key_C);
    EXPECT_EQ(QApplication::clipboard()->image().size(), saved.size());
    box->selectAll();
    Press(Qt::Key_C);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("automaticky"));
    EXPECT_TRUE(QApplication::clipboard()->image().isNull());
}

// "uložit záznam…" as WAV: the header and the last block's frames exactly,
// none of the longer block before it.
TEST_F(ScreenCommands, RecordAsWaveHoldsTheLastBlock) {
    Record(Block(8000, 3000, 5000));
    const std::vector<std::int16_t> last = Block(3000, -7000, 1234);
    Record(last);
    const SaveDialogAnswer& dialog = SaveWith(Qt::Key_R, dir.filePath(QStringLiteral("blok")));
    EXPECT_EQ(dialog.title, QStringLiteral("Uložit záznam"));
    EXPECT_EQ(dialog.types, (QStringList{QStringLiteral("Zvuk WAV (*.wav)"),
                                         QStringLiteral("Tabulka CSV (*.csv)")}));
    const QByteArray wave = Read(dir.filePath(QStringLiteral("blok.wav")));
    const int data = 3000 * 4;
    ASSERT_EQ(wave.size(), 44 + data);
    const auto word = [&wave](int at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(wave[at]) |
                                          static_cast<unsigned char>(wave[at + 1]) << 8 |
                                          static_cast<unsigned char>(wave[at + 2]) << 16 |
                                          static_cast<unsigned char>(wave[at + 3]) << 24);
    };
    EXPECT_EQ(wave.left(4), QByteArray("RIFF"));
    EXPECT_EQ(word(4), static_cast<std::uint32_t>(36 + data));
    EXPECT_EQ(wave.mid(8, 8), QByteArray("WAVEfmt "));
    EXPECT_EQ(word(20), 0x00020001u); // PCM, two channels
    EXPECT_EQ(word(24), 44100u);
    EXPECT_EQ(word(32), 0x00100004u); // four bytes a frame, 16 bits a sample
    EXPECT_EQ(wave.mid(36, 4), QByteArray("data"));
    EXPECT_EQ(word(40), static_cast<std::uint32_t>(data));
    std::vector<std::int16_t> samples(last.size());
    std::memcpy(samples.data(), wave.constData() + 44, static_cast<std::size_t>(data));
    EXPECT_EQ(samples, last);
}

// As CSV, in the millivolts of the readouts' calibration, whichever set
// is in use: x counts are x · factor ÷ √2 mV.
struct ReadoutFactors {
    const char* name;
    const char* button; // what sets it, nullptr for the start's
    double left, right;
};
void PrintTo(const ReadoutFactors& factors, std::ostream* out) {
    *out << factors.name;
}
class RecordAsCsv : public ScreenCommands, public ::testing::WithParamInterface<ReadoutFactors> {};
INSTANTIATE_TEST_SUITE_P(Calibrations, RecordAsCsv,
                         ::testing::Values(ReadoutFactors{"AtStart", nullptr, 0.066465, 0.066424},
                                           ReadoutFactors{"Optimum", "Button2", 0.02644596, 0.035}),
                         [](const auto& info) { return std::string(info.param.name); });
TEST_P(RecordAsCsv, IsInTheReadoutsMillivolts) {
    if (GetParam().button != nullptr)
        Click(GetParam().button);
    const std::vector<std::int16_t> last = Block(3000, -7000, 1234);
    Record(last);
    SaveWith(Qt::Key_R, dir.filePath(QStringLiteral("blok.csv")));
    const QList<QByteArray> lines = Read(dir.filePath(QStringLiteral("blok.csv"))).split('\n');
    ASSERT_EQ(lines.size(), 3000 + 2); // the header, a row a frame, nothing after the last "\n"
    EXPECT_EQ(lines[0], QByteArray("t [ms],L [mV],R [mV]"));
    EXPECT_EQ(lines.back(), QByteArray());
    const double left = GetParam().left / std::sqrt(2.0);
    const double right = GetParam().right / std::sqrt(2.0);
    for (const int frame : {0, 1, 11, 1500, 2999}) {
        SCOPED_TRACE(frame);
        const QList<QByteArray> cells = lines[frame + 1].split(',');
        ASSERT_EQ(cells.size(), 3);
        // Four decimals, rounded.
        EXPECT_NEAR(cells[0].toDouble(), frame / 44.1, 0.5e-4 + 1e-9);
        EXPECT_NEAR(cells[1].toDouble(), last[2 * frame + 1] * left, 0.5e-4 + 1e-9);
        EXPECT_NEAR(cells[2].toDouble(), last[2 * frame] * right, 0.5e-4 + 1e-9);
    }
}

struct Refusal {
    const char* name;
    bool recorded;
    const char* typed;
    const char* message;
};
void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.name;
}
class RecordRefused : public ScreenCommands, public ::testing::WithParamInterface<Refusal> {};
INSTANTIATE_TEST_SUITE_P(
    Reasons, RecordRefused,
    ::testing::Values(Refusal{"NothingRecordedYet", false, "blok.wav",
                              "Ze vstupu zatím nepřišel žádný záznam."},
                      Refusal{"NeitherWaveNorCsv", true, "blok.txt",
                              "Záznam se ukládá jako zvuk (.wav) nebo jako tabulka (.csv)."}),
    [](const auto& info) { return std::string(info.param.name); });
TEST_P(RecordRefused, SaysWhyAndWritesNothing) {
    if (GetParam().recorded)
        Record(Block(8000, 3000, 5000));
    ModalBoxWatcher boxes;
    SaveWith(Qt::Key_R, dir.filePath(QString::fromLatin1(GetParam().typed)));
    ASSERT_EQ(boxes.seen().size(), 1u);
    EXPECT_EQ(boxes.seen()[0].caption, form->windowTitle());
    EXPECT_EQ(boxes.seen()[0].text, QString::fromUtf8(GetParam().message));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// In loopback mode the dashed curve of the window "Frekvenční
// charakteristika" is the connected circuit's, redrawn at each change.
class ExactCurve : public ScreenCommands {
protected:
    void SetUp() override {
        ScreenCommands::SetUp();
        form->OfferVirtualCircuits(cable, BenchSettings{});
        Press(Qt::Key_F);
        window = form->responseWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    // The curve drawn on a chart, as (log10 f, value) points.
    QList<QPointF> Drawn(const char* chart) {
        auto* view = window->findChild<QChartView*>(QString::fromLatin1(chart));
        EXPECT_NE(view, nullptr) << chart;
        if (view == nullptr)
            return {};
        for (QAbstractSeries* series : view->chart()->series())
            if (series->name() == QStringLiteral("vypočtená charakteristika"))
                return qobject_cast<QXYSeries*>(series)->points();
        ADD_FAILURE() << "no exact curve on " << chart;
        return {};
    }

    // Both charts show the connected circuit's textbook response (R against
    // L when turned over) over the whole axis: the gain in dB and the phase
    // in degrees, give or take whole turns.
    void ExpectCircuitDrawn(bool turnedOver) {
        const QList<QPointF> gain = Drawn("GainChart");
        const QList<QPointF> phase = Drawn("PhaseChart");
        ASSERT_GE(gain.size(), 100);
        ASSERT_EQ(phase.size(), gain.size());
        EXPECT_LE(gain.front().x(), std::log10(20.0));
        EXPECT_GE(gain.back().x(), std::log10(20000.0));
        for (qsizetype i = 0; i < gain.size(); ++i) {
            std::complex<double> h =
                AnalogResponse(cable.bench().model().circuit(), std::pow(10.0, gain[i].x()));
            if (turnedOver)
                h = 1.0 / h;
            ASSERT_NEAR(gain[i].y(), 20 * std::log10(std::abs(h)), 1e-9) << i;
            const double turns = (phase[i].y() - std::arg(h) * 180 / std::numbers::pi) / 360;
            ASSERT_NEAR(turns, std::round(turns), 1e-9) << i;
        }
    }

    void Connect(const char* circuit) { Menu(circuit); }

    void ChooseReference(const char* item) {
        auto* box = window->findChild<QComboBox*>(QStringLiteral("Reference"));
        ASSERT_NE(box, nullptr);
        const int index = box->findText(QString::fromUtf8(item));
        ASSERT_GE(index, 0) << item;
        box->setCurrentIndex(index);
    }

    // "parametry…": one value typed and confirmed.
    void SetValue(const char* field, const QString& value) {
        Menu("CircuitParameters");
        auto* dialog = form->findChild<QDialog*>(QStringLiteral("CircuitDialog"));
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        auto* edit = dialog->findChild<QLineEdit*>(QString::fromLatin1(field));
        ASSERT_NE(edit, nullptr) << field;
        edit->selectAll();
        QTest::keyClicks(edit, value);
        QPointer<QDialog> closing(dialog);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("CircuitOk")),
                          Qt::LeftButton);
        ASSERT_FALSE(dialog->isVisible());
        // Gone before the next one opens, as it is by a user's next click.
        ASSERT_TRUE(QTest::qWaitFor([&closing] { return closing.isNull(); }));
    }

    std::int64_t now = 0;
    LoopbackAudio cable{[this] { return now; }};
    ResponseWindow* window = nullptr;
};

struct CircuitChange {
    const char* circuit; // an item of "virtuální obvod", or nullptr
    const char* field;   // else a field of "parametry…" and its new value
    const char* value;
    Circuit connected;
};

TEST_F(ExactCurve, FollowsTheCircuitAndItsValues) {
    ExpectCircuitDrawn(false);
    Circuit rlc = DefaultCircuit(CircuitKind::RlcC);
    const Circuit rlcDefault = rlc;
    rlc.values.L = 47e-3;
    const CircuitChange changes[] = {
        {"Circuit-rc-lowpass", nullptr, nullptr, {CircuitKind::RcLowPass, {1e3, 0.0, 330e-9}}},
        {nullptr, "CircuitC", "100n", {CircuitKind::RcLowPass, {1e3, 0.0, 100e-9}}},
        {nullptr, "CircuitR", "2,2k", {CircuitKind::RcLowPass, {2.2e3, 0.0, 100e-9}}},
        {"Circuit-rlc-c", nullptr, nullptr, rlcDefault},
        {nullptr, "CircuitL", "47m", rlc},
        {"Circuit-wire", nullptr, nullptr, DefaultCircuit(CircuitKind::Wire)},
    };
    for (const CircuitChange& change : changes) {
        SCOPED_TRACE(change.circuit != nullptr ? change.circuit : change.value);
        const QList<QPointF> before = Drawn("GainChart");
        if (change.circuit != nullptr)
            Connect(change.circuit);
        else
            SetValue(change.field, QString::fromUtf8(change.value));
        const Circuit& connected = cable.bench().model().circuit();
        ASSERT_EQ(connected.kind, change.connected.kind);
        const CircuitValues& want = change.connected.values;
        for (const auto& [value, wanted] :
             {std::pair{connected.values.R, want.R}, std::pair{connected.values.L, want.L},
              std::pair{connected.values.C, want.C}})
            ASSERT_NEAR(value, wanted, 1e-12 * wanted);
        EXPECT_NE(Drawn("GainChart"), before);
        ExpectCircuitDrawn(false);
    }
}

// With L as the reference the curve is R against L: the circuit's
// response turned over, from the moment L is chosen.
TEST_F(ExactCurve, IsTurnedOverForTheLeftReference) {
    Connect("Circuit-rc-lowpass");
    ChooseReference("L");
    ExpectCircuitDrawn(true);
    Connect("Circuit-rc-highpass");
    ExpectCircuitDrawn(true);
    ChooseReference("R (přímo z generátoru)");
    ExpectCircuitDrawn(false);
}

} // namespace
