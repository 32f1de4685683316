/*
 * Turns the user's settings into a measuring plan, starts and stops the run on it, and shows what
 * comes back as a plot, a table and lines of text. The run keeps the points; its signals only
 * prompt the window, which reads the points again, redraws them and derives a new summary. The
 * texts and the enabled controls follow from the run, the summary and the count of points shown,
 * so those have to be current before the show functions are called. Saving and copying work from
 * the same points and summary, together with the record of the settings made at the start.
 */
#include "ResponseWindow.h"

#include "Announce.h"
#include "CopyShortcut.h"
#include "CzechText.h"
#include "FrequencyPlan.h"
#include "GeneratorReadout.h"
#include "IntText.h"
#include "OverloadedPoints.h"
#include "ResponseTable.h"
#include "ResponseTexts.h"
#include "RoomyButton.h"
#include "Rounding.h"
#include "SaveDialog.h"
#include "SaveFile.h"
#include "StatusText.h"
#include "Utf8.h"
#include "WindowPlacement.h"
#include "WindowShortcut.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace duoscope {

namespace {

// Also the heading of the message boxes and of the reports on saving.
const QString kTitle = QStringLiteral("Frekvenční charakteristika");

// One entry of the spacing box. The box's index is used directly as the index into kSpacingItems,
// so the box has to be filled from this array, in its order.
struct SpacingItem {
    const char* text;
    Spacing spacing;
    // 0 for the linear entry, whose spacing comes from the step box instead.
    int pointsPerDecade;
};
constexpr SpacingItem kSpacingItems[] = {
    {"logaritmicky, 5 bodů na dekádu", Spacing::Logarithmic, 5},
    {"logaritmicky, 10 bodů na dekádu", Spacing::Logarithmic, 10},
    {"logaritmicky, 20 bodů na dekádu", Spacing::Logarithmic, 20},
    {"logaritmicky, 50 bodů na dekádu", Spacing::Logarithmic, 50},
    {"lineárně s krokem", Spacing::Linear, 0},
};
// An index into kSpacingItems, here the entry with 10 points per decade; it has to move along when
// the entries are reordered.
constexpr int kDefaultSpacing = 1;
// The box's upper limit only while the window is being built: setCalibration, called from the
// constructor, replaces it with the one that follows from the calibration.
constexpr int kMaxAmplitudeMv = 1872;

// The number in a box, or nothing when it holds none.
std::optional<int> Whole(const QLineEdit* edit) {
    // The bytes stay in a local of their own because the string_view only points into them; a view
    // of a temporary would dangle.
    const QByteArray text = edit->text().trimmed().toUtf8();
    return ParseIntText(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

// The buddy makes the label's mnemonic work: Alt with the letter after "&" moves the focus to the
// field.
QLabel* Buddy(QWidget* field, const QString& text) {
    auto* label = new QLabel(text);
    label->setBuddy(field);
    return label;
}

} // namespace

// Keeps a reference to the run, which therefore has to outlive the window. The two build functions
// come before the connections and the first show calls, because these use the widgets they create.
ResponseWindow::ResponseWindow(ResponseRun& run, QWidget* parent)
    : QWidget(parent, Qt::Window), run_(run) {
    setObjectName(QStringLiteral("ResponseWindow"));
    setWindowTitle(kTitle);
    // Closing only hides the window, so its settings, points and results are there when it is
    // shown again.
    setAttribute(Qt::WA_DeleteOnClose, false);

    plot_ = new BodePlot;
    // The number of columns comes from kResponseColumns, the headings from kResponseShownColumns
    // and the cells from ResponseShownCells, so the three have to agree in length and order.
    table_ = new QTableWidget(0, static_cast<int>(std::size(kResponseColumns)));
    table_->setObjectName(QStringLiteral("PointsTable"));
    table_->setAccessibleName(QStringLiteral("tabulka změřených bodů"));
    QStringList headers;
    for (const char* column : kResponseShownColumns)
        // The unit below the name: the columns stay narrow.
        headers << QString::fromUtf8(column).replace(QStringLiteral(" ["), QStringLiteral("\n["));
    table_->setHorizontalHeaderLabels(headers);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One Tab stop: the arrows move within it.
    table_->setTabKeyNavigation(false);
    table_->verticalHeader()->setVisible(false);
    // Every column as wide as its name or its numbers, the note the rest;
    // where the window is too narrow for them, the table scrolls.
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);

    auto* right = new QSplitter(Qt::Vertical);
    right->setObjectName(QStringLiteral("PlotAndTable"));
    right->addWidget(plot_);
    right->addWidget(table_);
    // Height gained when the window grows goes to the plot; the table's stretch factor stays 0.
    right->setStretchFactor(0, 1);
    table_->setMinimumHeight(140);

    auto* left = new QWidget;
    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(buildSettings());
    column->addWidget(buildResults());
    calibrationState_ = new StatusText(QStringLiteral("kalibrace napětí"));
    calibrationState_->setObjectName(QStringLiteral("CalibrationState"));
    column->addWidget(calibrationState_);
    // Has to follow buildSettings and the creation of the label above: it writes to both
    // amplitude_ and calibrationState_, which are null before that.
    setCalibration(calibration_);
    column->addStretch(1);

    // The settings take their width, the plot and the table the rest.
    auto* body = new QWidget;
    auto* columns = new QHBoxLayout(body);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->addWidget(left);
    columns->addWidget(right, 1);
    // On a screen too small for the settings, the plot and the table at
    // once (a 1280 × 1024 screen at 200 %), they scroll; the buttons stay.
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("Contents"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(body);
    // Scroll bars a screen reader can tell apart.
    const auto nameBars = [](QAbstractScrollArea* area, const QString& what) {
        area->horizontalScrollBar()->setAccessibleName(what + QStringLiteral(" vodorovně"));
        area->verticalScrollBar()->setAccessibleName(what + QStringLiteral(" svisle"));
    };
    nameBars(scroll, QStringLiteral("posouvání obsahu okna"));
    nameBars(table_, QStringLiteral("posouvání tabulky"));

    // The buttons are made without a parent; they become the window's children when their row is
    // added to the window's layout.
    const auto button = [](const char* name, const char* text, const char* tip) {
        QPushButton* b = new RoomyButton(QString::fromUtf8(text));
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QString::fromUtf8(tip));
        return b;
    };
    saveTable_ = button("SaveTable", "Uložit &tabulku…",
                        "tabulka bodů jako soubor CSV, i pro tabulkový procesor (Ctrl+S)");
    savePlot_ =
        button("SavePlot", "Uložit &graf…", "graf jako obrázek PNG nebo SVG (Ctrl+Shift+S)");
    copyTable_ = button("CopyTable", "Kopírovat ta&bulku",
                        "tabulka do schránky, k vložení do tabulkového procesoru (Ctrl+C)");
    auto* close = button("Close", "Za&vřít", "zavře okno; běžící měření se zastaví (Ctrl+W)");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {saveTable_, savePlot_, copyTable_, close})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons);
    // Goes through close(), as the shortcut does, so that closeEvent stops the run either way.
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    connect(startStop_, &QPushButton::clicked, this, &ResponseWindow::startOrStop);
    connect(remeasure_, &QPushButton::clicked, this, &ResponseWindow::remeasureOverloaded);
    connect(saveTable_, &QPushButton::clicked, this, &ResponseWindow::saveTableAs);
    connect(savePlot_, &QPushButton::clicked, this, &ResponseWindow::savePlotAs);
    connect(copyTable_, &QPushButton::clicked, this, &ResponseWindow::copyTable);
    connect(&run_, &ResponseRun::pointStarted, this, &ResponseWindow::onPointStarted);
    connect(&run_, &ResponseRun::pointMeasured, this, &ResponseWindow::onPointMeasured);
    connect(&run_, &ResponseRun::finished, this, &ResponseWindow::onFinished);
    // Points can take longer than a second, and the remaining time should count down between them.
    // The timer runs from a successful start or repeat until onFinished.
    tick_.setInterval(1000);
    connect(&tick_, &QTimer::timeout, this, &ResponseWindow::showProgress);
    addActions();
    LetCopyReachWindow(*this);
    // Never empty: an empty word-wrapped label asks for a width from the
    // font's average character, which the metric twins make hundreds.
    showProgress();
    showResults();
    enableControls();
    // Within a 1024 × 768 projector's screen, with a title bar and a panel,
    // the first time; later as the user left it.
    PlaceOnScreen(*this, QSize(960, 640), QStringLiteral("response"));
    // A first split of three to one. QSplitter treats the sizes as proportions when the real
    // height differs from their sum.
    right->setSizes({450, 150});
}

ResponseWindow::~ResponseWindow() = default;

// Makes the input fields with their first values, the start and repeat buttons and the progress
// display. The form goes into a widget of its own, apart from the buttons, so that it can be
// disabled alone.
QWidget* ResponseWindow::buildSettings() {
    auto* box = new QGroupBox(QStringLiteral("Měření"));
    auto* form = new QFormLayout;
    // A field is named by its label's words, as a screen reader reads the
    // label beside it; what more there is to know is its description.
    const auto field = [](QWidget* w, const char* name, const char* label, const char* more) {
        w->setObjectName(QString::fromLatin1(name));
        // Drops the mnemonic sign and the last character, so "&od frekvence [Hz]:" gives the name
        // "od frekvence [Hz]". Each label passed here needs its closing colon, or it loses a
        // letter.
        w->setAccessibleName(QString::fromUtf8(label).remove(QLatin1Char('&')).chopped(1));
        w->setAccessibleDescription(QString::fromUtf8(more));
        return w;
    };
    from_ = new QLineEdit(QStringLiteral("20"));
    to_ = new QLineEdit(QStringLiteral("20000"));
    spacing_ = new QComboBox;
    for (const SpacingItem& item : kSpacingItems)
        spacing_->addItem(QString::fromUtf8(item.text));
    spacing_->setCurrentIndex(kDefaultSpacing);
    step_ = new QLineEdit(QStringLiteral("10"));
    settleMode_ = new QComboBox;
    // The order matters: index 0 is read as automatic and index 1 as a fixed time, in readSettings
    // and enableControls.
    settleMode_->addItem(QStringLiteral("automaticky"));
    settleMode_->addItem(QStringLiteral("pevná doba"));
    settle_ = new QDoubleSpinBox;
    settle_->setRange(0.0, 10.0);
    settle_->setDecimals(2);
    settle_->setSingleStep(0.1);
    settle_->setValue(0.2);
    settle_->setSuffix(QStringLiteral(" s"));
    periods_ = new QSpinBox;
    periods_->setRange(1, 1000);
    periods_->setValue(10);
    amplitude_ = new QSpinBox;
    // The range has to be set before the value. A spin box clamps to its range, and with the
    // default maximum of 99 the 514 below would become 99.
    amplitude_->setRange(1, kMaxAmplitudeMv);
    amplitude_->setValue(514);
    amplitude_->setSuffix(QStringLiteral(" mV"));
    reference_ = new QComboBox;
    // Index 0 stands for the right channel and 1 for the left; readSettings and showChosenExact
    // test for index 1.
    reference_->addItem(QStringLiteral("R (přímo z generátoru)"));
    reference_->addItem(QStringLiteral("L"));

    // The settling's way and, when fixed, its time, side by side.
    auto* settling = new QWidget;
    auto* settlingRow = new QHBoxLayout(settling);
    settlingRow->setContentsMargins(0, 0, 0, 0);
    settlingRow->addWidget(settleMode_);
    settlingRow->addWidget(field(settle_, "SettleSeconds", "doba ustálení:",
                                 "pevná doba: čekání v každém bodě, než se obvod ustálí, v "
                                 "sekundách"));
    struct Row {
        QWidget* field;
        const char* name;
        const char* label;
        const char* more;
    };
    // The settling time is not listed, as it has no label of its own: it shares the row of the
    // settling mode and was named above.
    const Row rows[] = {
        {from_, "FromHz", "&od frekvence [Hz]:", "první bod měření, v celých hertzích"},
        {to_, "ToHz", "&do frekvence [Hz]:", "poslední bod měření, v celých hertzích"},
        {spacing_, "Spacing", "&rozložení bodů:", "jak hustě leží body na ose frekvence"},
        {step_, "StepHz", "kro&k [Hz]:", "vzdálenost bodů při lineárním rozložení"},
        {settleMode_, "SettleMode", "ust&álení:",
         "automaticky: každý bod se měří, dokud se dvě okna po sobě neshodují na 0,01 dB a "
         "0,05°; pevná doba: jak dlouho se v každém bodě čeká"},
        {periods_, "Periods", "počet měřených &period:", "v každém bodě"},
        {amplitude_, "AmplitudeMv", "&amplituda generátoru:", "generátor 1, v milivoltech"},
        {reference_, "Reference",
         "r&eferenční kanál:", "kanál, k němuž se vztahuje přenos a fázový posuv"},
    };
    // The label's buddy is the field itself. For the settling mode the form gets the container
    // with both widgets, while the mnemonic still leads to the mode box.
    for (const Row& row : rows)
        form->addRow(
            Buddy(field(row.field, row.name, row.label, row.more), QString::fromUtf8(row.label)),
            row.field == settleMode_ ? settling : row.field);
    // Connected only after the boxes are filled. Adding the first item already changes the current
    // index, and enableControls would then run into buttons that do not exist yet.
    connect(spacing_, &QComboBox::currentIndexChanged, this, &ResponseWindow::enableControls);
    connect(settleMode_, &QComboBox::currentIndexChanged, this, &ResponseWindow::enableControls);
    connect(reference_, &QComboBox::currentIndexChanged, this, &ResponseWindow::showChosenExact);

    // Named by its words, which say whether a run is going.
    startStop_ = new QPushButton(QStringLiteral("&Spustit"));
    startStop_->setObjectName(QStringLiteral("StartStop"));
    startStop_->setAccessibleDescription(QStringLiteral("spustí nebo zastaví měření"));
    remeasure_ = new QPushButton(QStringLiteral("Z&měřit přebuzené znovu"));
    remeasure_->setObjectName(QStringLiteral("RemeasureOverloaded"));
    remeasure_->setToolTip(QStringLiteral("změří přebuzené body znovu s amplitudou sníženou tak, "
                                          "aby byl nejsilnější z nich v polovině rozsahu"));
    progress_ = new QProgressBar;
    progress_->setObjectName(QStringLiteral("Progress"));
    progress_->setAccessibleName(QStringLiteral("průběh měření"));
    // An empty bar of one step. With a range of 0 to 0 Qt would show a moving busy indicator
    // instead.
    progress_->setRange(0, 1);
    progress_->setValue(0);
    // "9 %": a space before the per cent sign.
    progress_->setFormat(QStringLiteral("%p %"));
    progressText_ = new StatusText(QStringLiteral("stav měření"));
    progressText_->setObjectName(QStringLiteral("ProgressText"));

    // Holds the form alone: enableControls disables it during a run, and the start button, which
    // must then work as the stop button, stays outside.
    settings_ = new QWidget;
    settings_->setLayout(form);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(settings_);
    layout->addWidget(startStop_);
    layout->addWidget(remeasure_);
    layout->addWidget(progress_);
    layout->addWidget(progressText_);
    return box;
}

QWidget* ResponseWindow::buildResults() {
    auto* box = new QGroupBox(QStringLiteral("Výsledky"));
    results_ = new StatusText(QStringLiteral("výsledky měření"));
    results_->setObjectName(QStringLiteral("Results"));
    // Lets single figures be selected and copied with the mouse.
    results_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(results_);
    return box;
}

// The shortcuts lead to the same functions as the buttons, but enableControls switches off only
// the buttons. That is why the save and copy functions check for points themselves.
void ResponseWindow::addActions() {
    const auto action = [this](const char* name, const QKeySequence& keys) {
        return AddWindowShortcut(*this, name, keys);
    };
    connect(action("SaveTableAction", QKeySequence::Save), &QAction::triggered, this,
            &ResponseWindow::saveTableAs);
    connect(action("SavePlotAction", QKeySequence(QStringLiteral("Ctrl+Shift+S"))),
            &QAction::triggered, this, &ResponseWindow::savePlotAs);
    connect(action("CopyTableAction", QKeySequence::Copy), &QAction::triggered, this,
            &ResponseWindow::copyTable);
    connect(action("CloseAction", QKeySequence::Close), &QAction::triggered, this, &QWidget::close);
}

// The spin box clamps the value to between 1 and the maximum set by the calibration.
void ResponseWindow::setAmplitudeMillivolts(int millivolts) {
    amplitude_->setValue(millivolts);
}

void ResponseWindow::setCalibration(const Calibration& calibration) {
    calibration_ = calibration;
    // 32767 counts is the full scale of a signed 16-bit sample, so the maximum is the amplitude
    // shown for full scale. If the box holds more than the new maximum, Qt lowers its value.
    amplitude_->setMaximum(GeneratorReadoutMv(32767, calibration_, kGen1Millivolts));
    calibrationState_->setStatus(calibration_.measured
                                     ? QStringLiteral("napětí kalibrováno")
                                     : QStringLiteral("napětí nekalibrováno (výchozí hodnoty)"));
}

// The curve is drawn anew at once, so a change of source shows without waiting for the next start.
void ResponseWindow::setExactSource(std::function<KnownCircuit()> source) {
    exactSource_ = std::move(source);
    showChosenExact();
}

void ResponseWindow::showChosenExact() {
    // A run in progress keeps its reference; the box is closed meanwhile.
    showExact(run_.running()                    ? run_.settings().reference
              : reference_->currentIndex() == 1 ? Reference::Left
                                                : Reference::Right);
}

// Asks the source again on each call, so the curve belongs to the circuit as it is now. Without a
// source an empty response goes to the plot.
void ResponseWindow::showExact(Reference reference) {
    ExactResponse exact = exactSource_ ? exactSource_().response : ExactResponse();
    if (exact && reference == Reference::Left)
        exact = [h = exact](double hz) { return 1.0 / h(hz); };
    plot_->setExact(exact);
}

// Modal: the caller goes on only when the message is dismissed, while events are still handled.
// State should be in order before this is called.
void ResponseWindow::complain(const QString& text) {
    QMessageBox::warning(this, kTitle, text);
}

// On success it also replaces record_, from which the saved table takes its description of the
// run. On a wrong setting it returns nothing and leaves record_ alone.
std::optional<ResponseSettings> ResponseWindow::readSettings() {
    // A combo box with nothing selected has index -1, which is taken as the first entry.
    const SpacingItem& item = kSpacingItems[std::max(spacing_->currentIndex(), 0)];
    PlanSettings plan;
    plan.spacing = item.spacing;
    plan.pointsPerDecade = item.pointsPerDecade;
    const auto from = Whole(from_);
    const auto to = Whole(to_);
    const auto step = Whole(step_);
    // A box without a number says so as a value out of range would.
    plan.fromHz = from.value_or(0);
    plan.toHz = to.value_or(0);
    plan.stepHz = step.value_or(0);
    // A missing limit overrides whatever CheckPlan found in the 0 put in its place. A missing step
    // is reported only for linear spacing, the one case in which its box is enabled, and only when
    // nothing else is wrong.
    std::optional<PlanError> error = CheckPlan(plan);
    if (!from)
        error = PlanError::FromOutOfRange;
    else if (!to)
        error = PlanError::ToOutOfRange;
    else if (!step && plan.spacing == Spacing::Linear && !error)
        error = PlanError::Step;
    if (error) {
        // The length is passed along because the text is a view, which need not end in a null
        // character.
        complain(QString::fromUtf8(PlanErrorText(*error).data(),
                                   static_cast<qsizetype>(PlanErrorText(*error).size())));
        return std::nullopt;
    }
    ResponseSettings s;
    const std::vector<std::int32_t> hz = MakePlan(plan);
    s.plan.assign(hz.begin(), hz.end());
    s.autoSettle = settleMode_->currentIndex() == 0;
    s.settleSeconds = settle_->value();
    s.periods = periods_->value();
    // The box holds whole millivolts, and its maximum turned back into counts need not land
    // exactly on full scale; the limit keeps it from going past 32767.
    s.amplitude =
        std::min(GeneratorCounts(amplitude_->value(), calibration_, kGen1Millivolts), 32767);
    s.reference = reference_->currentIndex() == 1 ? Reference::Left : Reference::Right;
    // The circuit is filled in by startOrStop once the run has started, the repeat amplitude by
    // saveTable at the time of saving.
    record_ = RunRecord{plan, s, static_cast<double>(amplitude_->value()), 0, {}};
    return s;
}

// One button for both actions. Stopping changes nothing on the screen here; the window is brought
// up to date in onFinished.
void ResponseWindow::startOrStop() {
    if (run_.running()) {
        run_.stop();
        return;
    }
    const std::optional<ResponseSettings> settings = readSettings();
    if (!settings)
        return;
    // The table, the plot and the summary are touched only after the run has started, so a refused
    // start leaves the previous results in view.
    if (!run_.start(*settings)) {
        if (run_.outputRefused())
            complain(QStringLiteral("Generátor 1 právě ovládá jiné měření (tlumené kmity). "
                                    "Frekvenční charakteristiku lze spustit, až skončí."));
        else if (run_.sharedWith())
            complain(SharedOutputMessage(*run_.sharedWith(), false));
        return;
    }
    // The run's points come through queued signals, after this.
    const double from = settings->plan.front();
    const double to = settings->plan.back();
    // The axis spans the whole plan from the beginning, so it does not shift as the points come
    // in.
    plot_->setRange(from, to);
    showExact(settings->reference);
    // What the files say the run measured on.
    record_.circuit = exactSource_ ? exactSource_().record : std::vector<RecordField>();
    table_->setRowCount(0);
    // The count and the summary are cleared before showResults and enableControls below, which
    // would otherwise show the last run's results and offer its overloaded points again.
    measured_ = 0;
    summary_ = ResponseSummary();
    progress_->setRange(0, static_cast<int>(settings->plan.size()));
    progress_->setValue(0);
    tick_.start();
    showProgress();
    // The button now says "Zastavit"; Orca 43 speaks no new name of it.
    Announce(*this, QStringLiteral("měření běží: ") + progressText_->text());
    showResults();
    enableControls();
}

// The index is not needed, as progressText asks the run where it is.
void ResponseWindow::onPointStarted(int /*index*/) {
    showProgress();
}

// The count and showPoints come first: the rows have to exist before one can be scrolled to, and
// the results, the progress and the buttons depend on the count and on the summary made there.
void ResponseWindow::onPointMeasured(int /*index*/, const ResponsePoint& p) {
    measured_ = static_cast<int>(run_.points().size());
    showPoints();
    // The newest point in view.
    for (int row = 0; row < table_->rowCount(); ++row)
        if (static_cast<std::size_t>(row) < run_.points().size() &&
            run_.points()[static_cast<std::size_t>(row)].hz == p.hz)
            table_->scrollToItem(table_->item(row, 0));
    // The number of points is read again each time, as points can be added to the plan. At least
    // 1, so that the bar does not turn into a busy indicator.
    progress_->setRange(0, std::max(run_.pointCount(), 1));
    // Limited to the maximum because QProgressBar ignores a value outside its range and would stay
    // where it was.
    progress_->setValue(std::min(measured_, run_.pointCount()));
    showResults();
    showProgress();
    enableControls();
}

// Rewrites the whole table instead of appending a row, since a new point need not belong at the
// end and a repeated one changes a row already there. The plot and the summary are renewed from
// the same points.
void ResponseWindow::showPoints() {
    const std::vector<ResponsePoint>& points = run_.points();
    table_->setRowCount(static_cast<int>(points.size()));
    for (int row = 0; row < static_cast<int>(points.size()); ++row) {
        int column = 0;
        for (const std::string& cell : ResponseShownCells(points[static_cast<std::size_t>(row)])) {
            QTableWidgetItem* item = table_->item(row, column);
            // A cell is created once and then only gets new text; the table owns it from setItem
            // on, and setRowCount deletes the cells of rows it removes.
            if (item == nullptr) {
                item = new QTableWidgetItem;
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                table_->setItem(row, column, item);
            }
            item->setText(QString::fromStdString(cell));
            ++column;
        }
    }
    plot_->setPoints(points);
    // While the run is going the summary is marked as not final; onFinished makes the final one.
    summary_ = Summarize(points, !run_.running());
    plot_->setSummary(summary_);
}

// The summary, the texts and the buttons are updated before any message box, which holds this
// function up until it is dismissed.
void ResponseWindow::onFinished(RunEnd end) {
    tick_.stop();
    // Now the kind of filter may be named.
    summary_ = Summarize(run_.points(), true);
    plot_->setSummary(summary_);
    showResults();
    showProgress();
    enableControls();
    if (end == RunEnd::Shared && run_.sharedWith())
        complain(SharedOutputMessage(*run_.sharedWith(), true));
    // Once, the end and what came of it.
    Announce(*this, progressText_->spoken() + QStringLiteral(". ") + results_->spoken());
    // The limit is given in whole seconds; the integer division drops a remainder, so 5500 ms
    // would read as 5.
    if (end == RunEnd::NoInput)
        complain(QStringLiteral("Ze vstupu nepřišel žádný záznam po dobu %1 s; měření bylo "
                                "zastaveno. Běží zvukový server?")
                     .arg(ResponseRun::kNoInputMs / 1000));
}

// Tells three states apart: running, not yet started (a plan without points), and ended, which is
// either complete or stopped early.
QString ResponseWindow::progressText() const {
    const int total = static_cast<int>(run_.settings().plan.size());
    if (run_.running()) {
        const int index = run_.index();
        const double hz = run_.hzOf(index);
        // The index counts from 0, the text from 1. A whole frequency has no decimals and another
        // has three: 20 gives "20", 31.6228 gives "31,623". The time is rounded up, so 0.2 s left
        // reads as 1 and not as 0.
        return QStringLiteral("bod %1 z %2: %3 Hz, zbývá asi %4 s")
            .arg(index + 1)
            .arg(run_.pointCount())
            .arg(NumberText(hz, hz == std::floor(hz) ? 0 : 3))
            .arg(static_cast<int>(std::ceil(run_.secondsLeft())));
    }
    if (total == 0)
        return QStringLiteral("připraveno");
    // The plan's points and those added to it.
    if (measured_ >= total)
        return QStringLiteral("hotovo: %1").arg(Utf8(CzechCount(measured_, "bod", "body", "bodů")));
    // With 31 points planned, one measured gives "zastaveno po 1 bodu z 31" and three give
    // "zastaveno po 3 bodech z 31".
    return QStringLiteral("zastaveno po %1 %2 z %3")
        .arg(measured_)
        .arg(Utf8(CzechPlural(measured_, "bodu", "bodech", "bodech")))
        .arg(total);
}

void ResponseWindow::showProgress() {
    progressText_->setStatus(progressText());
}

QString ResponseWindow::resultsText() const {
    return SummaryLines(summary_).join(QLatin1Char('\n'));
}

void ResponseWindow::showResults() {
    results_->setStatus(resultsText());
}

// Works everything out from the current state, so it can be called at any time once the widgets
// exist, and has to be called after a change to the run, the count or the summary.
void ResponseWindow::enableControls() {
    const bool running = run_.running();
    settings_->setEnabled(!running);
    step_->setEnabled(kSpacingItems[std::max(spacing_->currentIndex(), 0)].spacing ==
                      Spacing::Linear);
    settle_->setEnabled(settleMode_->currentIndex() == 1);
    remeasure_->setEnabled(!running && summary_.overloadedPoints > 0);
    startStop_->setText(running ? QStringLiteral("&Zastavit") : QStringLiteral("&Spustit"));
    // The count is set to 0 at a start, which keeps these buttons off until the first point of the
    // new run is shown. From then on saving and copying work during the run too.
    const bool any = !run_.points().empty() && measured_ > 0;
    for (QPushButton* b : {saveTable_, savePlot_, copyTable_})
        b->setEnabled(any);
}

bool ResponseWindow::saveTable(const QString& path, FileCalls& calls) {
    return saveTable(path, kCsvFile, calls);
}

bool ResponseWindow::saveTable(const QString& path, const TableStyle& style, FileCalls& calls) {
    // A copy, so that the repeat amplitude, converted with the present calibration, goes into the
    // file without changing the record of the start. It is 0 when there was no repeat.
    RunRecord record = record_;
    record.repeatMillivolts =
        run_.repeatAmplitude() > 0 ? GeneratorMillivolts(run_.repeatAmplitude(), calibration_) : 0;
    const std::string text = ResponseFileText(run_.points(), summary_, record, style);
    return ShowSaveProblem(this, kTitle, path,
                           WriteWholeFile(path, QByteArray::fromStdString(text), calls));
}

bool ResponseWindow::savePlot(const QString& path, FileCalls& calls) {
    return ShowSaveProblem(this, kTitle, path, plot_->save(path, calls));
}

void ResponseWindow::copyTable() {
    if (run_.points().empty())
        return;
    // Numbers as the desktop's spreadsheet reads them.
    const QString decimal = QLocale::system().decimalPoint();
    TableStyle style{'\t', '.', true};
    // The style has room for one char, so only a single ASCII decimal sign is taken over; with any
    // other the point stays. A decimal comma is no trouble, as tabs separate the columns.
    if (decimal.size() == 1 && decimal.at(0).unicode() < 0x80)
        style.decimal = decimal.at(0).toLatin1();
    QApplication::clipboard()->setText(
        QString::fromStdString(ResponseTableText(run_.points(), style)));
}

// Unlike a new start, this keeps the table, the count and the record; the repeated points come in
// through onPointMeasured.
void ResponseWindow::remeasureOverloaded() {
    if (run_.running())
        return;
    // A further repeat starts from the last repeat's amplitude: after a run at 20000 counts and a
    // repeat at 9000, the next one has to go below 9000.
    const std::int32_t current =
        run_.repeatAmplitude() > 0 ? run_.repeatAmplitude() : run_.settings().amplitude;
    const std::int32_t lowered = AmplitudeForOverloaded(run_.points(), current);
    // Without a lower amplitude the points would be overloaded again, so nothing is started.
    if (lowered >= current)
        return;
    if (!run_.remeasureOverloaded(lowered)) {
        if (run_.outputRefused())
            complain(QStringLiteral("Generátor 1 právě ovládá jiné měření (tlumené kmity). "
                                    "Přebuzené body lze změřit znovu, až skončí."));
        else if (run_.sharedWith())
            complain(SharedOutputMessage(*run_.sharedWith(), false));
        return;
    }
    // The box follows the lowered amplitude, which the next full run then uses unless it is
    // changed. At least 1, the lowest value the box takes.
    amplitude_->setValue(std::max(1, GeneratorReadoutMv(lowered, calibration_, kGen1Millivolts)));
    tick_.start();
    showProgress();
    enableControls();
}

// The check for points is needed because Ctrl+S gets here even when the button is disabled.
void ResponseWindow::saveTableAs() {
    if (run_.points().empty())
        return;
    const QString csv = QStringLiteral("Tabulka CSV (*.csv)");
    const QString spreadsheet = QStringLiteral("CSV pro tabulkový procesor (*.csv)");
    // Both kinds of table have the extension .csv, so the path cannot tell them apart; the filter
    // chosen in the dialog decides the style. An empty path means there is nothing to save.
    QString chosen;
    const QString path =
        AskSavePath(this, QStringLiteral("Uložit tabulku"), QStringLiteral("charakteristika.csv"),
                    {csv, spreadsheet}, QStringLiteral("table"), &chosen);
    if (!path.isEmpty())
        saveTable(path, chosen == spreadsheet ? kSpreadsheetCsv : kCsvFile);
}

void ResponseWindow::savePlotAs() {
    if (run_.points().empty())
        return;
    const QString path =
        AskSavePath(this, QStringLiteral("Uložit graf"), QStringLiteral("charakteristika.png"),
                    {QStringLiteral("Obrázek PNG (*.png)"), QStringLiteral("Obrázek SVG (*.svg)")},
                    QStringLiteral("plot"));
    if (!path.isEmpty())
        savePlot(path);
}

// The run does not belong to the window and would go on measuring behind a hidden one, so it is
// stopped here.
void ResponseWindow::closeEvent(QCloseEvent* event) {
    run_.stop();
    QWidget::closeEvent(event);
}

} // namespace duoscope
