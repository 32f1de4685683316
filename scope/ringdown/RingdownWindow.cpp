/*
 * Shows the window that sets up a ring-down measurement, follows it and saves what it found.
 * Starting reads the controls and starts the run, which the window refers to but does not own; a
 * timer then asks for a fresh analysis every half second, giving it to the plot each time and to
 * the texts less often. The run's finished signal stops the timer, shows the final state and
 * announces it. The result texts, the saved tables and the clipboard read the run's last analysis,
 * so refresh has to come before them.
 */
#include "RingdownWindow.h"

#include "Announce.h"
#include "CopyShortcut.h"
#include "CzechText.h"
#include "GeneratorReadout.h"
#include "RingdownArguments.h"
#include "RingdownFiles.h"
#include "RingdownPlot.h"
#include "RoomyButton.h"
#include "Rounding.h"
#include "SaveDialog.h"
#include "SaveFile.h"
#include "StatusText.h"
#include "Utf8.h"
#include "WholeFile.h"
#include "WindowPlacement.h"
#include "WindowShortcut.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace duoscope {

namespace {

const QString kTitle = QStringLiteral("Tlumené kmity");
constexpr int kTickMs = 500;
// The texts a screen reader may read out change at most this often while a
// measurement runs: the progress every 2 s, the results every 3 s.
constexpr int kProgressEveryTicks = 4;
constexpr int kResultsEveryTicks = 6;
// Just below full scale: at 1750 counts for about 100 mV, 1872 mV come to about 32760 of 32767
// counts.
constexpr int kMaxAmplitudeMv = 1872;
constexpr int kDefaultAmplitudeMv = 100;

// The buddy lets the letter after & in the label move the focus to the field. The label has no
// parent until a layout takes it.
QLabel* Buddy(QWidget* field, const QString& text) {
    auto* label = new QLabel(text);
    label->setBuddy(field);
    return label;
}

// Czech needs three forms: the first for 1, the second for 2 to 4, the third for 0 and from 5 up.
QString EdgesText(int count) {
    return Utf8(CzechCount(count, "vzestupná hrana", "vzestupné hrany", "vzestupných hran"));
}

} // namespace

RingdownWindow::RingdownWindow(RingdownRun& run, QWidget* parent)
    : QWidget(parent, Qt::Window), run_(run) {
    setObjectName(QStringLiteral("RingdownWindow"));
    setWindowTitle(kTitle);
    // Closing only hides the window, so the last measurement is still there when it is shown
    // again.
    setAttribute(Qt::WA_DeleteOnClose, false);

    plot_ = new RingdownPlot;
    auto* left = new QWidget;
    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 0, 0);
    // Creates startStop_, step_, progress_ and warning_, which the connections and the first
    // showProgress below rely on; buildResults does the same for results_.
    column->addWidget(buildSettings());
    column->addWidget(buildResults());
    column->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addWidget(left);
    // The stretch factor gives the plot the extra width when the window grows.
    columns->addWidget(plot_, 1);

    // The accessible name is the visible text without its & mark, so "Za&vřít" becomes "Zavřít".
    const auto button = [](const char* name, const char* text, const char* tip) {
        QPushButton* b = new RoomyButton(QString::fromUtf8(text));
        b->setObjectName(QString::fromLatin1(name));
        b->setAccessibleName(QString(QString::fromUtf8(text)).remove(QLatin1Char('&')));
        b->setAccessibleDescription(QString::fromUtf8(tip));
        b->setToolTip(QString::fromUtf8(tip));
        return b;
    };
    saveRecord_ = button("SaveRecord", "Uložit &zákmit…",
                         "zprůměrovaný zákmit a proložená křivka jako soubor CSV (Ctrl+S)");
    saveResults_ = button("SaveResults", "Uložit výs&ledky…",
                          "výsledky s nejistotami jako soubor CSV (Ctrl+Shift+V)");
    savePlot_ =
        button("SavePlot", "Uložit &graf…", "graf jako obrázek PNG nebo SVG (Ctrl+Shift+S)");
    copyRecord_ = button("CopyRecord", "&Kopírovat zákmit",
                         "zákmit do schránky, k vložení do tabulkového procesoru (Ctrl+C)");
    auto* close = button("Close", "Za&vřít", "zavře okno; běžící měření se zastaví (Ctrl+W)");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {saveRecord_, saveResults_, savePlot_, copyRecord_, close})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(startStop_, &QPushButton::clicked, this, &RingdownWindow::startOrStop);
    connect(step_, &QPushButton::clicked, this, &RingdownWindow::stepOnce);
    connect(saveRecord_, &QPushButton::clicked, this, &RingdownWindow::saveRecordAs);
    connect(saveResults_, &QPushButton::clicked, this, &RingdownWindow::saveResultsAs);
    connect(savePlot_, &QPushButton::clicked, this, &RingdownWindow::savePlotAs);
    connect(copyRecord_, &QPushButton::clicked, this, &RingdownWindow::copyRecord);
    // The run queues this signal, so onFinished runs from the event loop after stop has returned,
    // not within it.
    connect(&run_, &RingdownRun::finished, this, &RingdownWindow::onFinished);
    tick_.setInterval(kTickMs);
    connect(&tick_, &QTimer::timeout, this, &RingdownWindow::refresh);
    addActions();
    LetCopyReachWindow(*this);
    showProgress();
    showResults();
    enableControls();
    PlaceOnScreen(*this, QSize(980, 620), QStringLiteral("ringdown"));
}

RingdownWindow::~RingdownWindow() = default;

QWidget* RingdownWindow::buildSettings() {
    auto* box = new QGroupBox(QStringLiteral("Měření"));
    const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
    excitation_ = new QComboBox;
    // readSettings and enableControls go by the index: 0 is the square, 1 the single steps. Keep
    // the order when adding items.
    excitation_->addItem(QStringLiteral("obdélník"));
    excitation_->addItem(QStringLiteral("jednotlivé skoky"));
    squareHz_ = new QDoubleSpinBox;
    squareHz_->setLocale(czech);
    // The limits are the run's own, so start does not refuse a frequency set here.
    squareHz_->setRange(RingdownRun::kMinSquareHz, RingdownRun::kMaxSquareHz);
    squareHz_->setDecimals(1);
    squareHz_->setValue(10);
    squareHz_->setSuffix(QStringLiteral(" Hz"));
    amplitude_ = new QSpinBox;
    amplitude_->setRange(1, kMaxAmplitudeMv);
    amplitude_->setValue(kDefaultAmplitudeMv);
    amplitude_->setSuffix(QStringLiteral(" mV"));
    channel_ = new QComboBox;
    // readSettings takes index 1 as the right channel and anything else as the left.
    channel_->addItem(QStringLiteral("L (za obvodem)"));
    channel_->addItem(QStringLiteral("R"));
    edges_ = new QSpinBox;
    // Starts at 1, so the run's setting of 0, measuring until stopped, cannot be chosen here.
    edges_->setRange(1, 1000);
    edges_->setValue(20);

    struct Row {
        QWidget* field;
        const char* name;
        const char* label;
        const char* hint;
    };
    const Row rows[] = {
        {excitation_, "Excitation", "&buzení:", "obdélník na generátoru 1, nebo skok po skoku"},
        {squareHz_, "SquareHz", "&frekvence obdélníku:", "od 1 do 100 Hz"},
        {amplitude_, "AmplitudeMv",
         "&amplituda:", "amplituda obdélníku, jak ji ukazuje generátor 1"},
        {channel_, "Channel", "&měřený kanál:", "kanál, na kterém obvod doznívá"},
        {edges_, "Edges", "&počet hran:", "kolik vzestupných hran se zprůměruje"},
    };
    auto* form = new QFormLayout;
    for (const Row& row : rows) {
        QLabel* label = Buddy(row.field, QString::fromUtf8(row.label));
        row.field->setObjectName(QString::fromLatin1(row.name));
        // Drops the & mark and then the closing colon: "&buzení:" becomes "buzení". A label
        // without a colon would lose its last letter.
        row.field->setAccessibleName(label->text().remove(QLatin1Char('&')).chopped(1));
        row.field->setAccessibleDescription(QString::fromUtf8(row.hint));
        row.field->setToolTip(QString::fromUtf8(row.hint));
        form->addRow(label, row.field);
    }
    // Connected only after the items are in: the first addItem already changes the index, and
    // enableControls would then reach for buttons that do not exist yet.
    connect(excitation_, &QComboBox::currentIndexChanged, this, &RingdownWindow::enableControls);

    startStop_ = new QPushButton(QStringLiteral("&Spustit"));
    startStop_->setObjectName(QStringLiteral("StartStop"));
    startStop_->setAccessibleName(QStringLiteral("Spustit"));
    startStop_->setAccessibleDescription(QStringLiteral("spustí nebo zastaví měření"));
    step_ = new QPushButton(QStringLiteral("Sk&ok"));
    step_->setObjectName(QStringLiteral("Step"));
    step_->setAccessibleName(QStringLiteral("Skok"));
    step_->setAccessibleDescription(QStringLiteral("generátor 1 skočí na druhou úroveň (Ctrl+K)"));
    step_->setToolTip(step_->accessibleDescription());
    auto* startRow = new QHBoxLayout;
    startRow->addWidget(startStop_, 1);
    startRow->addWidget(step_);
    progress_ = new StatusText(QStringLiteral("stav měření"));
    progress_->setObjectName(QStringLiteral("Progress"));
    progress_->setWordWrap(true);
    warning_ = new StatusText(QStringLiteral("upozornění"));
    warning_->setObjectName(QStringLiteral("Warning"));
    warning_->setWordWrap(true);
    QPalette red = warning_->palette();
    red.setColor(QPalette::WindowText, QColor(180, 0, 0));
    warning_->setPalette(red);

    // The form sits in a widget of its own, so that a run can disable all the settings at once
    // while the start and step buttons below stay usable.
    settings_ = new QWidget;
    settings_->setLayout(form);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(settings_);
    layout->addLayout(startRow);
    layout->addWidget(progress_);
    layout->addWidget(warning_);
    return box;
}

QWidget* RingdownWindow::buildResults() {
    auto* box = new QGroupBox(QStringLiteral("Výsledky"));
    results_ = new StatusText(QStringLiteral("výsledky měření"));
    results_->setObjectName(QStringLiteral("Results"));
    results_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(results_);
    return box;
}

void RingdownWindow::addActions() {
    const auto action = [this](const char* name, const QKeySequence& keys) {
        return AddWindowShortcut(*this, name, keys);
    };
    // These actions are not disabled along with the buttons, so the slots check for themselves
    // whether there is a record or a run to act on.
    connect(action("SaveRecordAction", QKeySequence::Save), &QAction::triggered, this,
            &RingdownWindow::saveRecordAs);
    connect(action("SaveResultsAction", QKeySequence(QStringLiteral("Ctrl+Shift+V"))),
            &QAction::triggered, this, &RingdownWindow::saveResultsAs);
    connect(action("SavePlotAction", QKeySequence(QStringLiteral("Ctrl+Shift+S"))),
            &QAction::triggered, this, &RingdownWindow::savePlotAs);
    connect(action("CopyRecordAction", QKeySequence::Copy), &QAction::triggered, this,
            &RingdownWindow::copyRecord);
    connect(action("StepAction", QKeySequence(QStringLiteral("Ctrl+K"))), &QAction::triggered, this,
            &RingdownWindow::stepOnce);
    connect(action("CloseAction", QKeySequence::Close), &QAction::triggered, this, &QWidget::close);
}

// The source is asked once at each successful start, not at each refresh. Without one, the
// measurement goes on with no circuit and no exact curve.
void RingdownWindow::setCircuitSource(std::function<std::optional<Circuit>()> source) {
    circuitSource_ = std::move(source);
}

void RingdownWindow::complain(const QString& text) {
    QMessageBox::warning(this, kTitle, text);
}

// Turns the controls into the run's settings. The amplitude is converted to counts with the run's
// current calibration and raised to at least 1, because start refuses less.
std::optional<RingdownSettings> RingdownWindow::readSettings() {
    RingdownSettings s;
    s.excitation = excitation_->currentIndex() == 1 ? Excitation::Steps : Excitation::Square;
    s.squareHz = squareHz_->value();
    // Millivolts as generator 1's box shows them: the card's, once calibrated.
    s.amplitude =
        std::max(1, GeneratorCounts(amplitude_->value(), run_.calibration(), kGen1Millivolts));
    s.measured = channel_->currentIndex() == 1 ? Channel::Right : Channel::Left;
    s.edges = edges_->value();
    return s;
}

void RingdownWindow::startOrStop() {
    // On a stop, the timer, texts and controls are left to onFinished, which the run's queued
    // signal calls.
    if (run_.running()) {
        run_.stop();
        return;
    }
    const std::optional<RingdownSettings> settings = readSettings();
    if (!settings)
        return;
    if (!run_.start(*settings)) {
        complain(QStringLiteral("Generátor 1 právě ovládá jiné měření (frekvenční "
                                "charakteristika). Tlumené kmity lze spustit, až skončí."));
        return;
    }
    // Set only after start has agreed, since these fields describe the new run. measured_ takes
    // the texts out of their resting wording, and clearing ended_ forgets how the previous run
    // finished.
    shown_ = *settings;
    // Taken once, so the exact curve and the results' file both refer to the circuit as it was at
    // the start.
    circuit_ = circuitSource_ ? circuitSource_() : std::nullopt;
    measured_ = true;
    ended_.reset();
    ticks_ = 0;
    // Has to follow start, which sets the half period that run_.half() returns. Without a circuit
    // the plot gets an empty function.
    plot_->setExact(circuit_ ? ExactRingdown(*circuit_, shown_, run_.half(), run_.calibration())
                             : nullptr);
    tick_.start();
    // Runs as tick 0, so both texts appear at once instead of after the first interval, and
    // progress_ is up to date when it is announced below.
    refresh();
    enableControls();
    // The button now says "Zastavit"; Orca 43 speaks no new name of it.
    Announce(*this, QStringLiteral("měření běží: ") + progress_->text());
}

void RingdownWindow::stepOnce() {
    if (run_.running() && run_.settings().excitation == Excitation::Steps)
        run_.step();
}

void RingdownWindow::refresh() {
    // Averages and fits anew, then keeps the outcome in the run. The texts and the tables read it
    // through analysis(), which does not compute anything, so they agree with each other until the
    // next refresh.
    const RingdownRun::Analysis& a = run_.analyse();
    plot_->setRecord(a.millivolts, a.fit);
    // Counting from 0, ticks 0, 4 and 8 show the progress and ticks 0, 6 and 12 the results. Once
    // the run has ended, both are shown whatever the tick.
    const int tick = ticks_++;
    if (!run_.running() || tick % kProgressEveryTicks == 0)
        showProgress();
    if (!run_.running() || tick % kResultsEveryTicks == 0)
        showResults();
}

void RingdownWindow::onFinished(RingdownEnd end) {
    tick_.stop();
    // Set before refresh, because progressText chooses its closing words by it. With the run over,
    // refresh takes the last edges into the analysis and updates every text.
    ended_ = end;
    refresh();
    showResults();
    enableControls();
    // Once, the end and what came of it, and a warning with it.
    QString told = progress_->spoken() + QStringLiteral(". ") + results_->spoken();
    if (!warning_->text().isEmpty())
        told += QStringLiteral(". ") + warning_->spoken();
    Announce(*this, told);
    // Comes last because the message box waits for an answer, which would hold back the
    // announcement. The text gives 5000 / 1000 = 5 s.
    if (end == RingdownEnd::NoInput)
        complain(QStringLiteral("Ze vstupu nepřišel žádný záznam po dobu %1 s; měření bylo "
                                "zastaveno. Běží zvukový server?")
                     .arg(RingdownRun::kNoInputMs / 1000));
}

QString RingdownWindow::progressText() const {
    if (!measured_)
        return QStringLiteral("připraveno");
    // During a run this live count is shown, with the whole periods of a square's open stretch in
    // it. Afterwards the analysis's own edge count is used, the same one the results carry.
    const int edges = run_.risingEdges();
    if (run_.running()) {
        if (run_.settings().excitation == Excitation::Steps)
            return QStringLiteral("měří se: ") + EdgesText(edges) +
                   QStringLiteral(" z %1; skok tlačítkem „Skok“ (Ctrl+K)").arg(shown_.edges);
        return QStringLiteral("měří se: ") + EdgesText(edges) +
               QStringLiteral(" z %1, obdélník %2")
                   .arg(shown_.edges)
                   .arg(Utf8(CzechQuantity(run_.squareHz(), 2, "Hz")));
    }
    if (ended_ == RingdownEnd::Completed)
        return QStringLiteral("hotovo: ") + EdgesText(run_.analysis().results.edges);
    // Reached for a stop by hand and for missing input alike; onFinished explains the latter in a
    // message of its own.
    return QStringLiteral("zastaveno: ") + EdgesText(run_.analysis().results.edges);
}

QString RingdownWindow::warningText() const {
    if (!measured_)
        return {};
    QStringList lines;
    // No warning leaves the list empty, and the joined text is then empty too, which showProgress
    // takes as the sign to hide the label.
    if (const auto warning = ResultWarning(run_.analysis().results))
        lines << Utf8(*warning);
    return lines.join(QLatin1Char('\n'));
}

void RingdownWindow::showProgress() {
    progress_->setStatus(progressText());
    warning_->setStatus(warningText());
    // Hidden while empty, so it takes no room in the column. onFinished tests the same text to
    // decide whether to speak a warning.
    warning_->setVisible(!warning_->text().isEmpty());
}

QString RingdownWindow::resultsText() const {
    if (!measured_)
        return QStringLiteral("zatím nic nezměřeno");
    QStringList lines;
    for (const std::string& line : ResultLines(run_.analysis().results))
        lines << Utf8(line);
    return lines.join(QLatin1Char('\n'));
}

void RingdownWindow::showResults() {
    results_->setStatus(resultsText());
}

bool RingdownWindow::haveRecord() const {
    // measured_ alone is not enough: a start clears the run's analysis, and the record is empty
    // until the next analyse fills it.
    return measured_ && !run_.analysis().millivolts.empty();
}

void RingdownWindow::enableControls() {
    const bool running = run_.running();
    // Disabling this widget disables every field in the form. The frequency box keeps its own
    // state besides, so with single steps chosen it stays disabled when the form comes back.
    settings_->setEnabled(!running);
    squareHz_->setEnabled(excitation_->currentIndex() == 0);
    // Goes by the running measurement's settings and not by the box, matching the check in
    // stepOnce.
    step_->setEnabled(running && run_.settings().excitation == Excitation::Steps);
    startStop_->setText(running ? QStringLiteral("&Zastavit") : QStringLiteral("&Spustit"));
    startStop_->setAccessibleName(running ? QStringLiteral("Zastavit") : QStringLiteral("Spustit"));
    // The four buttons wait for the end of the run, so that what they save is the finished average
    // and not a passing state.
    const bool any = haveRecord() && !running;
    for (QPushButton* b : {saveRecord_, saveResults_, savePlot_, copyRecord_})
        b->setEnabled(any);
}

bool RingdownWindow::saveRecord(const QString& path, FileCalls& calls) {
    const RingdownRun::Analysis& a = run_.analysis();
    // The offset of 0.5 is also the plot's default, so file and chart give a sample the same time:
    // sample 0 lies at 0.5 / 44100 s, about 11.3 µs after the edge. Change them together, here and
    // in copyRecord.
    const std::string text = RingdownTableText(a.millivolts, a.fit, RingdownRun::kRate, 0.5, ',');
    return ShowSaveProblem(this, kTitle, path,
                           WriteWholeFile(path, QByteArray::fromStdString(text), calls));
}

bool RingdownWindow::saveResults(const QString& path, FileCalls& calls) {
    // Uses the circuit stored at the start, not the one the source would give now.
    const std::string text = RingdownResultsCsv(run_.analysis().results, run_.context(circuit_));
    return ShowSaveProblem(this, kTitle, path,
                           WriteWholeFile(path, QByteArray::fromStdString(text), calls));
}

bool RingdownWindow::savePlot(const QString& path, FileCalls& calls) {
    return ShowSaveProblem(this, kTitle, path, plot_->save(path, calls));
}

void RingdownWindow::copyRecord() {
    // Checks only for a record, so Ctrl+C during a run copies the average as of the last refresh.
    // Tabs part the columns here, so that a spreadsheet splits them on pasting.
    if (!haveRecord())
        return;
    const RingdownRun::Analysis& a = run_.analysis();
    QApplication::clipboard()->setText(QString::fromStdString(
        RingdownTableText(a.millivolts, a.fit, RingdownRun::kRate, 0.5, '\t')));
}

void RingdownWindow::saveRecordAs() {
    // Checked here because Ctrl+S comes this way too, even while the button is disabled. The same
    // holds for the two methods below.
    if (!haveRecord() || run_.running())
        return;
    const QString path =
        AskSavePath(this, QStringLiteral("Uložit zákmit"), QStringLiteral("zakmit.csv"),
                    {QStringLiteral("Tabulka CSV (*.csv)")}, QStringLiteral("table"));
    if (!path.isEmpty())
        saveRecord(path);
}

void RingdownWindow::saveResultsAs() {
    if (!haveRecord() || run_.running())
        return;
    const QString path =
        AskSavePath(this, QStringLiteral("Uložit výsledky"), QStringLiteral("zakmit-vysledky.csv"),
                    {QStringLiteral("Tabulka CSV (*.csv)")}, QStringLiteral("table"));
    if (!path.isEmpty())
        saveResults(path);
}

void RingdownWindow::savePlotAs() {
    if (!haveRecord() || run_.running())
        return;
    // Offers both formats, but plot_->save goes by the ending of the path: a name ending in ".svg"
    // gives SVG, and any other gives PNG.
    const QString path =
        AskSavePath(this, QStringLiteral("Uložit graf"), QStringLiteral("zakmit.png"),
                    {QStringLiteral("Obrázek PNG (*.png)"), QStringLiteral("Obrázek SVG (*.svg)")},
                    QStringLiteral("plot"));
    if (!path.isEmpty())
        savePlot(path);
}

void RingdownWindow::closeEvent(QCloseEvent* event) {
    // Without this the run would go on playing and holding the output behind a hidden window. The
    // finished signal still arrives after the close, and onFinished then stops the timer.
    run_.stop();
    QWidget::closeEvent(event);
}

} // namespace duoscope
