/*
 * Builds the spectrum window and connects its controls, views and buttons with the engine that
 * does the measuring. A changed control leads either to applySettings, which configures the
 * engine, or to applyAxes, which touches only the plot's axes; both then redraw. Measuring runs
 * only between showEvent and hideEvent: while shown, the window is a listener of the host's input
 * and a timer calls tick. The builders have to run before the tab order and the first
 * applySettings, which use the widgets they create.
 */
#include "SpectrumWindow.h"

#include "CopyShortcut.h"
#include "CzechText.h"
#include "RoomyButton.h"
#include "SpectrogramView.h"
#include "SpectrumTexts.h"
#include "SpectrumView.h"
#include "StatusText.h"
#include "WindowPlacement.h"
#include "WindowShortcut.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QShowEvent>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace duoscope {

namespace {

const QString kTitle = QStringLiteral("Spektrum");

// The drop-down boxes' items and what they set.
constexpr int kLengths[] = {4096, 8192, 16384, 32768, 65536};
// An index into kLengths, not a length: entry 2 is 16384.
constexpr int kDefaultLength = 2;
// The box is filled in the order of kWindows and applySettings looks the kind up by the box's
// index, so entries can be moved or added in the table alone. The first entry is what a new window
// starts with.
struct WindowItem {
    const char* text;
    WindowKind kind;
};
constexpr WindowItem kWindows[] = {
    {"s plochým vrcholem (flat-top)", WindowKind::FlatTop},
    {"Hannovo", WindowKind::Hann},
    {"Blackmanovo-Harrisovo", WindowKind::BlackmanHarris},
};
// Works by index like WindowItem. The count shows in the label only for Kind::Last; AveragingText
// does not read it for the other two kinds.
struct AveragingItem {
    Averaging::Kind kind;
    int count;
};
constexpr AveragingItem kAveragings[] = {
    {Averaging::Kind::Off, 1},   {Averaging::Kind::Last, 2},        {Averaging::Kind::Last, 4},
    {Averaging::Kind::Last, 8},  {Averaging::Kind::Last, 16},       {Averaging::Kind::Last, 32},
    {Averaging::Kind::Last, 64}, {Averaging::Kind::Exponential, 1},
};
// The order has to match the cells HarmonicCells returns, and the length sets the table's number
// of columns.
const char* const kColumns[] = {"n", "f [Hz]", "U [mV]", "podíl [%]", "podíl [dB]", "fáze [°]"};

QString LengthText(int length) {
    return QString::fromStdString(CzechGrouped(length, 0)) + QStringLiteral(" bodů");
}

QString AveragingText(const AveragingItem& a) {
    switch (a.kind) {
    case Averaging::Kind::Off:
        return QStringLiteral("vypnuto");
    case Averaging::Kind::Exponential:
        return QStringLiteral("exponenciální (1 s)");
    default:
        // Czech needs a different noun form after 1, after 2 to 4 and from 5 on, so all three are
        // passed: 4 spektra, but 8 spekter.
        return QString::fromStdString(CzechCount(a.count, "spektrum", "spektra", "spekter"));
    }
}

// Returns the widget with its own type, so that creating, naming and storing it fit in one
// expression. Accessible texts are read as UTF-8 because they hold Czech letters; object names are
// plain ASCII.
template <class W>
W* Named(W* w, const char* name, const char* accessible, const char* description = nullptr) {
    w->setObjectName(QString::fromLatin1(name));
    w->setAccessibleName(QString::fromUtf8(accessible));
    if (description != nullptr)
        w->setAccessibleDescription(QString::fromUtf8(description));
    return w;
}

// The buddy gives the field the focus when the label's Alt letter is pressed. The label has no
// parent yet; it gets one when the form layout takes it in.
QLabel* Buddy(QWidget* field, const char* text) {
    auto* label = new QLabel(QString::fromUtf8(text));
    label->setBuddy(field);
    return label;
}

} // namespace

SpectrumWindow::SpectrumWindow(SpectrumHost& host, QWidget* parent)
    : QWidget(parent, Qt::Window), host_(host), engine_(std::make_unique<SpectrumEngine>()) {
    setObjectName(QStringLiteral("SpectrumWindow"));
    setWindowTitle(kTitle);
    // Closing only hides the window, so the settings and the engine are kept for the next time it
    // is shown.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Started before the engine gets its timing functions, as one of them reads this clock.
    // lastBuffer_ is in nanoseconds on the same clock.
    clock_.start();
    // Both functions capture this, which holds because the window owns the engine.
    engine_->setTiming([this] { return host_.inputAgeFrames(); },
                       [this] { return clock_.nsecsElapsed(); });

    plot_ = Named(new SpectrumView, "SpectrumPlot", "graf spektra",
                  "kurzor šipkami vlevo a vpravo, s Ctrl posun, plus a minus zvětšení, "
                  "Home celé pásmo");
    spectrogram_ = Named(new SpectrogramView, "Spectrogram", "spektrogram",
                         "frekvence nahoru, čas doprava, barva podle úrovně; zeleně "
                         "základní frekvence");
    auto* top = new QWidget;
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(plot_, 1);
    topLayout->addWidget(buildReadouts());
    auto* plots = new QSplitter(Qt::Vertical);
    plots->setObjectName(QStringLiteral("Plots"));
    plots->addWidget(top);
    plots->addWidget(spectrogram_);
    // Height gained by enlarging the window is shared 3 to 2: of 500 pixels more, the plot with
    // its readouts takes about 300 and the spectrogram 200.
    plots->setStretchFactor(0, 3);
    plots->setStretchFactor(1, 2);

    auto* left = new QWidget;
    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(buildSettings());
    column->addWidget(buildHarmonics(), 1);

    auto* columns = new QHBoxLayout;
    columns->addWidget(left);
    // Only the plots have a stretch factor, so added width goes to them and not to the settings
    // and the table.
    columns->addWidget(plots, 1);

    // The keys named in the tooltips are only text here; addActions binds them, so a change has to
    // be made in both places.
    const auto button = [](const char* name, const char* text, const char* tip) {
        QPushButton* b = new RoomyButton(QString::fromUtf8(text));
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QString::fromUtf8(tip));
        return b;
    };
    saveSpectrum_ = button("SaveSpectrum", "Uložit &spektrum…",
                           "spektrum obou kanálů jako soubor CSV (Ctrl+S)");
    saveHarmonics_ =
        button("SaveHarmonics", "Uložit &harmonické…", "tabulka harmonických jako soubor CSV");
    copyHarmonics_ = button("CopyHarmonics", "&Kopírovat harmonické",
                            "tabulka harmonických do schránky, k vložení do tabulkového "
                            "procesoru (Ctrl+C)");
    savePlot_ = button("SavePlot", "Uložit &graf…",
                       "graf spektra jako obrázek PNG nebo SVG "
                       "(Ctrl+Shift+S)");
    saveSpectrogram_ =
        button("SaveSpectrogram", "Uložit spek&trogram…", "spektrogram jako obrázek PNG nebo SVG");
    auto* close = button("Close", "Za&vřít", "zavře okno (Ctrl+W)");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b :
         {saveSpectrum_, saveHarmonics_, copyHarmonics_, savePlot_, saveSpectrogram_, close})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);

    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(saveSpectrum_, &QPushButton::clicked, this, &SpectrumWindow::saveSpectrumAs);
    connect(saveHarmonics_, &QPushButton::clicked, this, &SpectrumWindow::saveHarmonicsAs);
    connect(copyHarmonics_, &QPushButton::clicked, this, &SpectrumWindow::copyHarmonics);
    connect(savePlot_, &QPushButton::clicked, this, &SpectrumWindow::savePlotAs);
    connect(saveSpectrogram_, &QPushButton::clicked, this, &SpectrumWindow::saveSpectrogramAs);
    connect(plot_, &SpectrumView::cursorMoved, this, &SpectrumWindow::showPeakAndCursor);
    // Panning or zooming the plot redraws the spectrogram too, without waiting for a tick.
    connect(plot_, &SpectrumView::viewChanged, this, &SpectrumWindow::showSpectrogram);
    addActions();
    LetCopyReachWindow(*this);
    // Tab from the settings down the left, then the plot and its readouts,
    // then the buttons.
    QWidget* order[] = {channels_,        analysed_,     length_,        window_,        unit_,
                        scale_,           averaging_,    seconds_,       peakHold_,      freeze_,
                        summary_,         table_,        plot_,          status_,        peak_,
                        cursor_,          saveSpectrum_, saveHarmonics_, copyHarmonics_, savePlot_,
                        saveSpectrogram_, close};
    // setTabOrder links one pair at a time and needs both widgets in the same window, so this runs
    // after the layouts have taken them all in. Going front to back keeps the pairs in one chain.
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    // Only the interval is set here; showEvent starts the timer.
    ticks_.setInterval(kTickMs);
    connect(&ticks_, &QTimer::timeout, this, &SpectrumWindow::tick);
    // Filling the boxes ran no slots, so the first state is applied by hand, in the same way as a
    // later change by the user.
    applySettings();
    applyAxes();
    // With 16384 points at 44100 frames a second the wait is 0.37 s, shown as 0,4 s.
    showStatus(WaitingText(0.0, engine_->settings().length / 44100.0));
    showPeakAndCursor();
    showHarmonics();
    enableFiles();
}

// Takes the window off the host's list, so that no buffer is sent to a destroyed object. A
// hideEvent may have done so already, so the host has to accept being told twice.
SpectrumWindow::~SpectrumWindow() {
    host_.listenToInput(*this, false);
}

QWidget* SpectrumWindow::buildSettings() {
    auto* box = new QGroupBox(QStringLiteral("Nastavení"));
    channels_ = Named(new QComboBox, "Channels", "zobrazené kanály");
    channels_->addItems({QStringLiteral("L a R"), QStringLiteral("L"), QStringLiteral("R")});
    analysed_ = Named(new QComboBox, "Analysed", "rozbor kanálu",
                      "kanál nejvyšší špičky, tabulky harmonických a spektrogramu");
    analysed_->addItems({QStringLiteral("L"), QStringLiteral("R")});
    length_ = Named(new QComboBox, "Length", "délka transformace");
    for (int length : kLengths)
        length_->addItem(LengthText(length));
    // Set before the signals are connected further down, so it does not run applySettings.
    length_->setCurrentIndex(kDefaultLength);
    window_ = Named(new QComboBox, "WindowFunction", "okno");
    for (const WindowItem& w : kWindows)
        window_->addItem(QString::fromUtf8(w.text));
    unit_ = Named(new QComboBox, "LevelUnit", "úroveň");
    unit_->addItems({QStringLiteral("dBV"), QStringLiteral("mV (efektivní hodnota)")});
    scale_ = Named(new QComboBox, "FrequencyScale", "frekvenční osa");
    scale_->addItems({QStringLiteral("logaritmická"), QStringLiteral("lineární")});
    averaging_ = Named(new QComboBox, "Averaging", "průměrování");
    for (const AveragingItem& a : kAveragings)
        averaging_->addItem(AveragingText(a));
    seconds_ = Named(new QSpinBox, "SpectrogramSeconds", "délka spektrogramu v sekundách");
    seconds_->setRange(10, 60);
    seconds_->setSingleStep(5);
    seconds_->setValue(20);
    seconds_->setSuffix(QStringLiteral(" s"));
    peakHold_ = Named(new QCheckBox(QStringLiteral("držet &špičky")), "PeakHold", "držet špičky");
    freeze_ = Named(new QCheckBox(QStringLiteral("&zastavit")), "Freeze", "zastavit");

    auto* form = new QFormLayout;
    // The letters after the ampersands differ among these rows, the two check boxes and the
    // buttons below. A repeated one would make Alt with that letter only move between the fields
    // that share it.
    form->addRow(Buddy(channels_, "ka&nály:"), channels_);
    form->addRow(Buddy(analysed_, "&rozbor kanálu:"), analysed_);
    form->addRow(Buddy(length_, "&délka transformace:"), length_);
    form->addRow(Buddy(window_, "&okno:"), window_);
    form->addRow(Buddy(unit_, "úrov&eň:"), unit_);
    form->addRow(Buddy(scale_, "&frekvenční osa:"), scale_);
    form->addRow(Buddy(averaging_, "&průměrování:"), averaging_);
    form->addRow(Buddy(seconds_, "spektrogra&m:"), seconds_);
    auto* checks = new QHBoxLayout;
    checks->addWidget(peakHold_);
    checks->addWidget(freeze_);
    checks->addStretch(1);
    auto* layout = new QVBoxLayout(box);
    layout->addLayout(form);
    layout->addLayout(checks);

    // Connected after the boxes are filled: filling changes the current index and would run
    // applySettings before the harmonics table exists. applySettings does not read channels_; the
    // box is listed for the redraw at its end.
    for (QComboBox* c : {channels_, analysed_, length_, window_, averaging_})
        connect(c, &QComboBox::currentIndexChanged, this, &SpectrumWindow::applySettings);
    // The unit and the scale change only how results are shown, so the engine keeps its averages.
    for (QComboBox* c : {unit_, scale_})
        connect(c, &QComboBox::currentIndexChanged, this, &SpectrumWindow::applyAxes);
    connect(seconds_, &QSpinBox::valueChanged, this, &SpectrumWindow::showSpectrogram);
    // The held peaks are dropped on switching on as well as off, so holding starts from the
    // present and leaves nothing behind.
    connect(peakHold_, &QCheckBox::toggled, this, [this] {
        engine_->resetPeaks();
        showSpectrum();
    });
    // Only switching on acts here. After switching off, the word in the status stays until
    // something else sets it.
    connect(freeze_, &QCheckBox::toggled, this, [this](bool frozen) {
        if (frozen) {
            showStatus(QStringLiteral("zastaveno"));
            showPeakAndCursor(); // the readouts of the picture kept
        }
    });
    return box;
}

QWidget* SpectrumWindow::buildReadouts() {
    auto* box = new QWidget;
    const auto readout = [](const char* name, const char* accessible) {
        auto* l = Named(new QLabel, name, accessible);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        l->setWordWrap(true);
        // Has to follow setTextInteractionFlags, which sets a focus policy of its own for
        // selectable text. In the other order Tab would skip the label. The status and the summary
        // are set up in the same order.
        l->setFocusPolicy(Qt::TabFocus);
        return l;
    };
    status_ = new StatusText(QStringLiteral("stav"));
    status_->setObjectName(QStringLiteral("Status"));
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    status_->setFocusPolicy(Qt::TabFocus);
    peak_ = readout("Peak", "nejvyšší špička");
    cursor_ = readout("Cursor", "kurzor");
    auto* form = new QFormLayout(box);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(QStringLiteral("stav:"), status_);
    form->addRow(QStringLiteral("nejvyšší špička:"), peak_);
    form->addRow(QStringLiteral("kurzor:"), cursor_);
    return box;
}

QWidget* SpectrumWindow::buildHarmonics() {
    auto* box = new QGroupBox(QStringLiteral("Harmonické"));
    summary_ = Named(new QLabel, "HarmonicsSummary", "základní frekvence a zkreslení");
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    summary_->setFocusPolicy(Qt::TabFocus);
    table_ = Named(new QTableWidget(0, static_cast<int>(std::size(kColumns))), "HarmonicsTable",
                   "tabulka harmonických");
    QStringList headers;
    for (const char* c : kColumns)
        headers << QString::fromUtf8(c);
    table_->setHorizontalHeaderLabels(headers);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab then leaves the table for the next widget instead of walking through its cells, which
    // the window's tab order depends on.
    table_->setTabKeyNavigation(false);
    table_->verticalHeader()->setVisible(false);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->setMinimumHeight(table_->fontMetrics().height() * 8);
    // Wide enough for its columns, as wide as "13 200,00" and "−120,00".
    const QFontMetrics m = table_->fontMetrics();
    // The widest number expected plus one text height as margin. Taken from the font, so the
    // columns follow its size.
    const int cell = m.horizontalAdvance(QStringLiteral("\u2212120,000")) + m.height();
    // The first column holds the harmonic's number, with 30 as its widest; the 5 stands for the
    // other columns and has to change with kColumns. One of the three heights is the first
    // column's margin, the other two are to spare.
    table_->setMinimumWidth(m.horizontalAdvance(QStringLiteral("30")) + 5 * cell + 3 * m.height());
    table_->setColumnWidth(0, m.horizontalAdvance(QStringLiteral("30")) + m.height());
    for (int c = 1; c < table_->columnCount(); ++c)
        table_->setColumnWidth(c, cell);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The last column fills what is left, so the width set for it above gives way to the space
    // there is.
    table_->horizontalHeader()->setStretchLastSection(true);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(summary_);
    layout->addWidget(table_, 1);
    return box;
}

// The keys run the same slots as the buttons, but directly and not by clicking them, so disabling
// a button does not by itself stop its key.
void SpectrumWindow::addActions() {
    const auto action = [this](const char* name, const QKeySequence& keys) {
        return AddWindowShortcut(*this, name, keys);
    };
    connect(action("SaveSpectrumAction", QKeySequence::Save), &QAction::triggered, this,
            &SpectrumWindow::saveSpectrumAs);
    connect(action("SavePlotAction", QKeySequence(QStringLiteral("Ctrl+Shift+S"))),
            &QAction::triggered, this, &SpectrumWindow::savePlotAs);
    connect(action("CopyHarmonicsAction", QKeySequence::Copy), &QAction::triggered, this,
            &SpectrumWindow::copyHarmonics);
    connect(action("CloseAction", QKeySequence::Close), &QAction::triggered, this, &QWidget::close);
}

void SpectrumWindow::applySettings() {
    SpectrumSettings s;
    // A box without a selection has the index −1, which max turns into the first entry.
    s.length = kLengths[std::max(length_->currentIndex(), 0)];
    s.window = kWindows[std::max(window_->currentIndex(), 0)].kind;
    const AveragingItem& a = kAveragings[std::max(averaging_->currentIndex(), 0)];
    s.averaging = {a.kind, a.count};
    s.analysed = analysed_->currentIndex() == 1 ? SpectrumChannel::Right : SpectrumChannel::Left;
    // Compared before configure, while the engine still has the old settings. Going from 16384 to
    // 32768 points or from L to R starts the measurement anew; another window function or
    // averaging does not ask for that.
    const bool restart =
        s.length != engine_->settings().length || s.analysed != engine_->settings().analysed;
    engine_->configure(s);
    if (restart)
        engine_->restart();
    // All views are redrawn at once, so the change does not wait for the next tick.
    showSpectrum();
    showSpectrogram();
    showPeakAndCursor();
    showHarmonics();
}

// The harmonics are not redrawn: their cells give millivolts, percent and decibels whatever unit
// the plot has. The axes are changed through references, which do not repaint the plot, so
// showSpectrum has to follow.
void SpectrumWindow::applyAxes() {
    plot_->levelAxis().setUnit(unit_->currentIndex() == 1 ? LevelAxis::Unit::Millivolts
                                                          : LevelAxis::Unit::DecibelsVolt);
    const auto scale = scale_->currentIndex() == 1 ? FrequencyAxis::Scale::Linear
                                                   : FrequencyAxis::Scale::Logarithmic;
    // The unit box leads here too; the test keeps a change of unit from setting the same scale
    // again.
    if (scale != plot_->frequencyAxis().scale())
        plot_->frequencyAxis().setScale(scale);
    showSpectrum();
    showSpectrogram();
    showPeakAndCursor();
}

void SpectrumWindow::showEvent(QShowEvent* event) {
    // Only the first showing places the window, so later ones keep the position and size the user
    // gave it.
    if (!placed_) {
        // The minimum as the polished views give it: one cached before
        // them held the window wider than the screen.
        layout()->invalidate();
        layout()->activate();
        PlaceOnScreen(*this, QSize(1240, 860), QStringLiteral("spectrum"));
        placed_ = true;
    }
    QWidget::showEvent(event);
    // What comes now does not continue what came before the window closed.
    engine_->burstStarted();
    // The engine is emptied before it listens and before the host sends anything, so the first
    // buffer meets a fresh start. Qt can also send this event when a minimised window is restored,
    // and the measurement then starts anew as well.
    engine_->restart();
    engine_->setListening(true);
    host_.listenToInput(*this, true);
    pacing_.reset();
    // Counts from now, so the time spent hidden does not pass for a wait since the last buffer.
    // The timer comes last, when all that a tick needs is set.
    lastBuffer_ = clock_.nsecsElapsed();
    ticks_.start();
}

// Undoes showEvent: the ticks stop first, then the engine and the host's input. The settings and
// the views' contents are left as they are.
void SpectrumWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    ticks_.stop();
    engine_->setListening(false);
    host_.listenToInput(*this, false);
}

} // namespace duoscope
