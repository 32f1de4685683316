/*
 * Builds the XY window and handles its commands: the figure, its options, the readouts, the log
 * table and the saving of pictures. One timer drives the drawing and a slower or faster second one
 * the readings, both on intervals of their own. Listening to the input follows the window's
 * visibility: it starts on show and stops on hide, close and destruction. A recorded row goes to
 * the log file first and only then into `logRows_` and the table, and copying takes its rows from
 * `logRows_`. The build functions create widgets that the constructor and later handlers use, so
 * they have to run before the first refresh.
 */
#include "XyWindow.h"

#include "CopyShortcut.h"
#include "CzechText.h"
#include "RoomyButton.h"
#include "SaveDialog.h"
#include "SaveFile.h"
#include "StatusText.h"
#include "WindowPlacement.h"
#include "WindowShortcut.h"
#include "XyFiles.h"
#include "XyHost.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace duoscope {

namespace {

const QString kTitle = QStringLiteral("XY (Lissajousovy obrazce)");

// The readouts, in the order the window shows them.
struct ReadoutRow {
    const char* name;
    const char* caption;
    // Which text of XyTexts the row shows, as a pointer to member, so that one loop can serve all
    // the rows.
    std::string XyTexts::*text;
};
constexpr ReadoutRow kReadoutRows[] = {
    {"Phase", "fáze L proti R", &XyTexts::phase},
    {"FigurePhase", "fáze z obrazce (sin φ = y0 / ymax)", &XyTexts::figurePhase},
    {"AmplitudeRatio", "poměr UL / UR", &XyTexts::amplitudeRatio},
    {"Levels", "napětí první harmonické", &XyTexts::levels},
    {"Frequencies", "frekvence", &XyTexts::frequencies},
    {"FrequencyRatio", "poměr frekvencí", &XyTexts::fraction},
    {"Turning", "otáčení obrazce", &XyTexts::turning},
    {"Delay", "zpoždění L za R", &XyTexts::delay},
};
// `readouts_` is filled by the index of the row, so a row added here without raising kReadouts has
// to stop the build.
static_assert(std::size(kReadoutRows) == XyWindow::kReadouts);

QString Utf8(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

// "y0" and "ymax" with their indices below the line.
QString Subscripts(QString text) {
    // The word boundaries limit the change to whole words: "y0 / ymax" gets both indices set low,
    // while "y05" stays as it is. The result is rich text, fit for a label but not for plain
    // output.
    static const QRegularExpression y(QStringLiteral("\\by(0|max)\\b"));
    text.replace(y, QStringLiteral("y<sub>\\1</sub>"));
    return text;
}

namespace {} // namespace

// The host is kept by reference and must outlive the window. `block_` has room for two values for
// each of the analyser's frames.
XyWindow::XyWindow(XyHost& host, QWidget* parent)
    : QWidget(parent, Qt::Window), host_(host), history_(std::make_unique<InputHistory>()),
      analyser_(std::make_unique<XyAnalyser>()),
      block_(2 * static_cast<std::size_t>(XyAnalyser::kFrames)) {
    setObjectName(QStringLiteral("XyWindow"));
    setWindowTitle(kTitle);
    // Closing only hides the window, so its log rows, chosen file and options are there when it is
    // shown again.
    setAttribute(Qt::WA_DeleteOnClose, false);

    figure_ = new XyFigure;
    auto* side = new QVBoxLayout;
    side->addWidget(buildOptions());
    side->addWidget(buildReadouts(), 1);
    auto* top = new QHBoxLayout;
    top->addWidget(figure_, 1);
    top->addLayout(side);

    // Also creates `logInfo_`, which is placed in the button row below, so this call must come
    // before that row is filled.
    QWidget* log = buildLog();
    const auto button = [](const char* name, const char* text, const char* tip) {
        QPushButton* b = new RoomyButton(QString::fromUtf8(text));
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QString::fromUtf8(tip));
        return b;
    };
    record_ =
        button("Record", "&Zapsat", "přidá řádek s naměřenými hodnotami do souboru záznamu (CSV)");
    logFile_ = button("LogFile", "&Soubor záznamu…", "vybere soubor, do kterého se zapisuje");
    savePicture_ =
        button("SavePicture", "Uložit o&brázek…", "obrazec jako obrázek PNG nebo SVG (Ctrl+S)");
    copyTable_ = button("CopyTable", "&Kopírovat tabulku",
                        "zapsané řádky do schránky, k vložení do tabulkového procesoru (Ctrl+C)");
    auto* close = button("Close", "Za&vřít", "zavře okno (Ctrl+W)");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(record_);
    buttons->addWidget(logFile_);
    buttons->addWidget(logInfo_, 1);
    for (QPushButton* b : {savePicture_, copyTable_, close})
        buttons->addWidget(b);

    // Widgets made without a parent so far become children of the window as their layouts join
    // this one, and are deleted with it.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(log);
    layout->addLayout(buttons);

    // Called through a lambda because record takes its file calls as a parameter, which the
    // signal's checked state could not fill.
    connect(record_, &QPushButton::clicked, this, [this] { record(); });
    connect(logFile_, &QPushButton::clicked, this, &XyWindow::chooseLogFile);
    connect(savePicture_, &QPushButton::clicked, this, &XyWindow::savePictureAs);
    connect(copyTable_, &QPushButton::clicked, this, &XyWindow::copyTable);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    addActions();
    LetCopyReachWindow(*this);

    // Both buffers are given their largest size up front; the samples take two values for each
    // frame, the points one.
    tracePoints_.resize(static_cast<std::size_t>(kMaxTracePoints));
    traceSamples_.resize(2 * static_cast<std::size_t>(kMaxTraceFrames));
    frameTimer_.setInterval(kFrameMs);
    // Qt's default coarse timer may be off by 5 percent of the interval, which would make the
    // motion uneven.
    frameTimer_.setTimerType(Qt::PreciseTimer);
    readingTimer_.setInterval(kReadingMs);
    connect(&frameTimer_, &QTimer::timeout, this, &XyWindow::drawNow);
    connect(&readingTimer_, &QTimer::timeout, this, &XyWindow::readNow);
    // The first fill of the readouts and the first use of the options wait until every widget
    // exists.
    showReadings();
    optionsChanged();
    // Within a 1024 × 768 projector's screen, with a title bar and a panel.
    PlaceOnScreen(*this, QSize(980, 660), QStringLiteral("xy"));
}

XyWindow::~XyWindow() {
    // Stops the listening while the history, the analyser and the buffers still exist; they are
    // destroyed only after this body.
    listen(false);
}

QWidget* XyWindow::buildOptions() {
    auto* box = new QGroupBox(QStringLiteral("Zobrazení"));
    auto* form = new QFormLayout(box);
    axes_ = new QComboBox;
    axes_->setObjectName(QStringLiteral("Axes"));
    // The order of the items matters: across() goes by the index, where 1 means the left channel
    // across.
    axes_->addItem(QStringLiteral("R vodorovně, L svisle"));
    axes_->addItem(QStringLiteral("L vodorovně, R svisle"));
    axes_->setAccessibleName(QStringLiteral("osy obrazce"));
    ranges_ = new QComboBox;
    ranges_->setObjectName(QStringLiteral("Ranges"));
    ranges_->addItem(QStringLiteral("automatické"));
    ranges_->addItem(QStringLiteral("jako osciloskop"));
    ranges_->setAccessibleName(QStringLiteral("rozsahy os"));
    ranges_->setToolTip(QStringLiteral("automatické podle signálu, nebo rozsahy, které právě "
                                       "ukazuje osciloskop"));
    equal_ = new QCheckBox(QStringLiteral("stejná &měřítka os"));
    equal_->setObjectName(QStringLiteral("EqualScales"));
    equal_->setToolTip(QStringLiteral("obě osy v milivoltech stejně: kružnice je kružnicí"));
    predicted_ = new QCheckBox(QStringLiteral("čárkovaná &elipsa"));
    predicted_->setObjectName(QStringLiteral("PredictedEllipse"));
    predicted_->setChecked(true);
    predicted_->setToolTip(QStringLiteral("elipsa, kterou předpovídají naměřené amplitudy a fáze"));
    // A combo box has no text to carry a shortcut letter, so the label carries it and hands the
    // focus to its buddy: Alt+O reaches the axes.
    const auto label = [](const char* text, QWidget* buddy) {
        auto* l = new QLabel(QString::fromUtf8(text));
        l->setBuddy(buddy);
        return l;
    };
    form->addRow(label("&osy:", axes_), axes_);
    form->addRow(label("&rozsahy os:", ranges_), ranges_);
    auto* checks = new QHBoxLayout;
    checks->addWidget(equal_);
    checks->addWidget(predicted_);
    checks->addStretch(1);
    form->addRow(checks);
    // Connected after the items are added and the box is checked, since both send these signals
    // and would call optionsChanged before the rest of the window is built.
    connect(axes_, &QComboBox::currentIndexChanged, this, &XyWindow::optionsChanged);
    connect(ranges_, &QComboBox::currentIndexChanged, this, &XyWindow::optionsChanged);
    connect(equal_, &QCheckBox::toggled, this, &XyWindow::optionsChanged);
    connect(predicted_, &QCheckBox::toggled, this, &XyWindow::optionsChanged);
    return box;
}

QWidget* XyWindow::buildReadouts() {
    auto* box = new QGroupBox(QStringLiteral("Měření"));
    auto* grid = new QGridLayout;
    int row = 0;
    for (const ReadoutRow& r : kReadoutRows) {
        // Only the label on screen gets the lowered indices; the entry stored in `readouts_` below
        // keeps the plain caption.
        auto* caption = new QLabel(Subscripts(QString::fromUtf8(r.caption) + QLatin1Char(':')));
        auto* value = new QLabel;
        value->setObjectName(QString::fromLatin1(r.name));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        // Tab reaches each reading, and a screen reader says it there.
        value->setFocusPolicy(Qt::StrongFocus);
        value->setWordWrap(true);
        caption->setBuddy(value);
        caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        grid->addWidget(caption, row, 0);
        grid->addWidget(value, row, 1);
        readouts_[static_cast<std::size_t>(row)] = {QString::fromUtf8(r.caption), r.text, value};
        ++row;
    }
    grid->setColumnStretch(1, 1);
    status_ = new StatusText(QStringLiteral("stav měření"));
    status_->setObjectName(QStringLiteral("Status"));
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    status_->setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(box);
    layout->addLayout(grid);
    layout->addWidget(status_);
    layout->addStretch(1);
    box->setMinimumWidth(340);
    return box;
}

QWidget* XyWindow::buildLog() {
    table_ = new QTableWidget(0, static_cast<int>(kXyLogColumns.size()));
    table_->setObjectName(QStringLiteral("LogTable"));
    table_->setAccessibleName(QStringLiteral("zapsané řádky"));
    QStringList headers;
    // The headers come from the same list that gives the table its number of columns, so the two
    // cannot drift apart.
    for (const char* column : kXyLogColumns)
        headers << QString::fromUtf8(column);
    table_->setHorizontalHeaderLabels(headers);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the next widget instead of walking through its cells.
    table_->setTabKeyNavigation(false);
    table_->verticalHeader()->setVisible(false);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    // Between four and eight row heights, the header included: with a font 16 pixels high a row is
    // 22, and the table 88 to 176.
    table_->setMinimumHeight(4 * table_->verticalHeader()->defaultSectionSize());
    table_->setMaximumHeight(8 * table_->verticalHeader()->defaultSectionSize());
    // The arrow keys move through the table, the note elides: no bar to
    // scroll it sideways, which Tab would not reach.
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setTextElideMode(Qt::ElideRight);
    table_->verticalScrollBar()->setAccessibleName(QStringLiteral("posun tabulky nahoru a dolů"));
    logInfo_ = new QLabel;
    logInfo_->setObjectName(QStringLiteral("LogInfo"));
    logInfo_->setWordWrap(true);
    // Sets the text for the state without a file; it writes to `logInfo_`, which must exist by
    // now.
    setLogPath(QString());
    return table_;
}

// The shortcuts lead to the same slots as the buttons, so a change to a slot covers both ways in.
void XyWindow::addActions() {
    const auto action = [this](const char* name, const QKeySequence& keys) {
        return AddWindowShortcut(*this, name, keys);
    };
    connect(action("SavePictureAction", QKeySequence::Save), &QAction::triggered, this,
            &XyWindow::savePictureAs);
    connect(action("CopyTableAction", QKeySequence::Copy), &QAction::triggered, this,
            &XyWindow::copyTable);
    connect(action("CloseAction", QKeySequence(Qt::CTRL | Qt::Key_W)), &QAction::triggered, this,
            &QWidget::close);
}

void XyWindow::complain(const QString& text) {
    QMessageBox::warning(this, kTitle, text);
}

Across XyWindow::across() const {
    // An index other than 1, even the -1 of an empty selection, counts as the right channel
    // across.
    return axes_->currentIndex() == 1 ? Across::Left : Across::Right;
}

// Path and style are replaced together, so a style never stays behind from an earlier file. An
// empty path means that no file is chosen, which makes record() ask for one.
void XyWindow::setLogPath(const QString& path, const XyLogStyle& style) {
    logPath_ = path;
    logStyle_ = style;
    if (path.isEmpty()) {
        logInfo_->setText(QStringLiteral("Soubor záznamu zatím nebyl vybrán: první „Zapsat“ se "
                                         "na něj zeptá."));
        return;
    }
    logInfo_->setText(QStringLiteral("Zapisuje se do %1.").arg(QFileInfo(path).absoluteFilePath()));
}

bool XyWindow::chooseLogFile() {
    const QString csv = QStringLiteral("Tabulka CSV (*.csv)");
    const QString spreadsheet = QStringLiteral("CSV pro tabulkový procesor (*.csv)");
    QString chosen;
    const QString path =
        AskSavePath(this, QStringLiteral("Soubor záznamu"), QStringLiteral("lissajous.csv"),
                    {csv, spreadsheet}, QStringLiteral("xy-log"), &chosen, ExistingFile::AddTo);
    // On cancel the earlier path and style stay in force.
    if (path.isEmpty())
        return false;
    // The filter picked in the dialog is what tells the two kinds of CSV apart, as both have the
    // same extension; anything but the spreadsheet filter gives the plain log style.
    setLogPath(path, chosen == spreadsheet ? kXyLogSpreadsheet : kXyLogFile);
    return true;
}

// Appends the current readings to the log as one row. The checks and the file come first and each
// failure returns at once, so the table and `logRows_` hold only rows that were really written.
void XyWindow::record(FileCalls& calls) {
    if (!hasReadings_) {
        complain(QStringLiteral("Zatím není co zapsat: ze vstupu ještě nepřišel dost dlouhý "
                                "záznam."));
        return;
    }
    // The dialog opens only while no file is chosen, and cancelling it ends the recording without
    // a message. A file that later fails to take the row stays chosen.
    if (logPath_.isEmpty() && !chooseLogFile())
        return;
    // Local time, taken after the dialog has closed, so it is the time of writing and not of the
    // click.
    const QString time =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The note holds the doubts alone: empty when all reads well.
    const XyLogCells row =
        XyLogRow(readings_, time.toStdString(), DescribeReadings(readings_).status);
    QString error;
    const std::optional<int> lines = AddToXyLog(logPath_, row, logStyle_, &error, calls);
    if (!lines) {
        complain(error);
        return;
    }
    // Keeps the cells as they were handed to the log, while the table gets the form made by
    // XyLogShown; copyTable() relies on these.
    logRows_.push_back(row);
    const int at = table_->rowCount();
    table_->insertRow(at);
    const XyLogCells shown = XyLogShown(row);
    for (std::size_t column = 0; column < shown.size(); ++column) {
        auto* item = new QTableWidgetItem(Utf8(shown[column]));
        // The cells between the first and the last are aligned right; the time at the start and
        // the note at the end stay left.
        if (column > 0 && column + 1 < row.size())
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The note is cut short in a narrow column, and the tip shows it in full.
        if (column + 1 == row.size())
            item->setToolTip(item->text());
        table_->setItem(at, static_cast<int>(column), item);
    }
    table_->scrollToItem(table_->item(at, 0));
    // Counts the rows in the file, which may have held some before, so the number can exceed the
    // rows in the table. Czech needs three forms: "je 1 řádek", "jsou 3 řádky", "je 5 řádků". All
    // values go into one arg call, so a path containing "%2" is not taken for a place to fill.
    logInfo_->setText(QStringLiteral("Zapsáno do %1, v souboru %2 %3.")
                          .arg(QFileInfo(logPath_).absoluteFilePath(),
                               Utf8(std::string(CzechPlural(*lines, "je", "jsou", "je"))),
                               Utf8(CzechCount(*lines, "řádek", "řádky", "řádků"))));
}

void XyWindow::copyTable() {
    // With no rows recorded in this window the clipboard keeps what it had, even if the log file
    // itself has rows.
    if (logRows_.empty())
        return;
    // Numbers as the desktop's spreadsheet reads them.
    const QString decimal = QLocale::system().decimalPoint();
    // XyLogTabs takes a single char, so a decimal point that is longer or outside ASCII falls back
    // to a full stop; a Czech desktop gives a comma.
    const char point =
        decimal.size() == 1 && decimal.at(0).unicode() < 0x80 ? decimal.at(0).toLatin1() : '.';
    QApplication::clipboard()->setText(Utf8(XyLogTabs(logRows_, point)));
}

QString XyWindow::caption() const {
    // Takes the texts as they were last made for the readouts, so the picture states the same
    // values as the window.
    return QStringLiteral("fáze L proti R: %1 · UL / UR: %2 · %3 · zpoždění L za R: %4")
        .arg(Utf8(texts_.phase), Utf8(texts_.amplitudeRatio), Utf8(texts_.fraction),
             Utf8(texts_.delay));
}

bool XyWindow::savePicture(const QString& path, FileCalls& calls) {
    // The view and the font come from the figure itself, so the file follows the axes, ranges and
    // ellipse on screen at this moment. The result is passed back from ShowSaveProblem, which gets
    // the problem, if there is one.
    return ShowSaveProblem(this, kTitle, path,
                           SaveXyPicture(path, figure_->view(), caption(), figure_->font(), calls));
}

void XyWindow::savePictureAs() {
    const QString path =
        AskSavePath(this, QStringLiteral("Uložit obrázek"), QStringLiteral("lissajous.png"),
                    {QStringLiteral("Obrázek PNG (*.png)"), QStringLiteral("Obrázek SVG (*.svg)")},
                    QStringLiteral("xy-picture"));
    // An empty path means the dialog was cancelled. The picture is painted only now, so it shows
    // the figure as it is after the dialog, not as it was when the dialog opened.
    if (!path.isEmpty())
        savePicture(path);
}

void XyWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Also reached when a minimised window is restored, with listening still on, so listen() has
    // to bear being told the same thing twice.
    listen(true);
}

void XyWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A spontaneous hide comes from the window system, as on minimising, and leaves the
    // measurement running; only a hide made by the program stops it.
    if (!event->spontaneous())
        listen(false);
}

void XyWindow::closeEvent(QCloseEvent* event) {
    // Stops before the base class handles the event. The hide that follows a close, and later the
    // destructor, ask for the same again.
    listen(false);
    QWidget::closeEvent(event);
}

} // namespace duoscope
