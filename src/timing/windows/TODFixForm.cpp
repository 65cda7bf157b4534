/*
 * Works on three pieces of state: the parsed log, the index of the log line shown in the top grid
 * row (LogStart), and a working copy of the competitor with the snapshot it began from. showEvent
 * loads them, so Who and the run radio have to be set before exec. Scrolling and run changes move
 * LogStart and redraw, hovering computes a hint without changing data, and a click replaces the
 * chosen run in the working copy. The race is not written until StoreFix audits and merges. Grid
 * row k stands for log line LogStart + k throughout.
 */
#include "timing/windows/TODFixForm.h"
#include "core/model/AuditReasons.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "core/model/EditCompStore.h"
#include "core/model/TimingLogData.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace pistora {

namespace {

// Passed to each guard with a number that differs per method, 201 to 210; a new guarded method
// needs its own number to stay distinguishable.
const char *const Module = "TODFix";

constexpr int GridLeft = 10;
constexpr int GridTop = 124;
constexpr int GridWidth = 480;
// The grid's row size and the mouse-to-row division both use this value and must stay equal: 18 +
// 1 = 19, so a mouse y of 40 falls on row 2.
constexpr int RowPitch = TTODFixForm::RowHeight + 1; // a row and its grid line
// Twenty rows of 19 pixels give 380. The lower buttons then start at 124 + 380 + 6 = 510 and the
// help text runs from 540 to 596, just above the OK row at 604, so more or taller rows also need a
// taller window.
constexpr int GridHeight = FixViewRows * RowPitch;

QPushButton *Button(QWidget *parent, const char *name, const QString &caption, QRect geometry)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    // Push buttons in a QDialog are auto-default, so Enter could press a scroll button that has
    // the focus. With this off, Enter goes to OKButton, the one set as default.
    b->setAutoDefault(false);
    return b;
}

// A null name is allowed and leaves the label without an object name, as for the fixed captions.
QLabel *Label(QWidget *parent, const char *name, const QString &text, QRect geometry)
{
    auto *l = new QLabel(text, parent);
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    return l;
}

// %1 stands twice in the text, and a single arg() call fills both places.
const char *const DisqualifiedQuestion =
    "This run is disqualified (%1).\r\rTaking this time would set its status to TIME.\r"
    "Yes sets TIME, No takes the time and keeps the %1.";

} // namespace

TTODFixForm::TTODFixForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TODFixForm"));
    setWindowTitle(QStringLiteral("Time Of Day Fix"));
    setWindowFlags(Qt::Tool | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setFixedSize(620, 640);

    CompLabel = Label(this, "CompLabel", QString(), QRect(10, 8, 600, 20));
    QFont bold = CompLabel->font();
    bold.setBold(true);
    CompLabel->setFont(bold);
    Run1Radio = new QRadioButton(QStringLiteral("1st Run"), this);
    Run1Radio->setObjectName(QStringLiteral("Run1Radio"));
    Run1Radio->setGeometry(10, 36, 90, 20);
    Run1Radio->setChecked(true);
    Run2Radio = new QRadioButton(QStringLiteral("2nd Run"), this);
    Run2Radio->setObjectName(QStringLiteral("Run2Radio"));
    Run2Radio->setGeometry(100, 36, 90, 20);
    // clicked, unlike toggled, is not emitted by setChecked, so FixTimeOfDayAt can preset the run
    // without RunRadioClick running before the log is loaded.
    for (QRadioButton *r : {Run1Radio, Run2Radio})
        connect(r, &QRadioButton::clicked, this, [this] { RunRadioClick(); });
    Label(this, nullptr, QStringLiteral("Start"), QRect(210, 32, 50, 18));
    Label(this, nullptr, QStringLiteral("Finish"), QRect(210, 50, 50, 18));
    Label(this, nullptr, QStringLiteral("Result"), QRect(210, 68, 50, 18));
    StartLabel = Label(this, "StartLabel", QString(), QRect(260, 32, 160, 18));
    FinishLabel = Label(this, "FinishLabel", QString(), QRect(260, 50, 160, 18));
    ElapsedLabel = Label(this, "ElapsedLabel", QString(), QRect(260, 68, 160, 18));
    UndoButton = Button(this, "UndoButton", QStringLiteral("Revert to Original Data"), QRect(430, 36, 180, 26));
    connect(UndoButton, &QPushButton::clicked, this, [this] { UndoButtonClick(); });

    Up100Button = Button(this, "Up100Button", QStringLiteral("Up 100 Lines"), QRect(10, 94, 110, 24));
    Up10Button = Button(this, "Up10Button", QStringLiteral("Up 10 Lines"), QRect(125, 94, 110, 24));
    Up1Button = Button(this, "Up1Button", QStringLiteral("Up 1 Line"), QRect(240, 94, 110, 24));
    Label(this, nullptr, QStringLiteral("Timing Log"), QRect(400, 98, 90, 18));
    Down1Button = Button(this, "Down1Button", QStringLiteral("Down 1 Line"), QRect(10, GridTop + GridHeight + 6, 110, 24));
    Down10Button = Button(this, "Down10Button", QStringLiteral("Down 10 Lines"), QRect(125, GridTop + GridHeight + 6, 110, 24));
    Down100Button = Button(this, "Down100Button", QStringLiteral("Down 100 Lines"), QRect(240, GridTop + GridHeight + 6, 110, 24));
    const std::pair<QPushButton *, int> moves[] = {{Up100Button, -100}, {Up10Button, -10}, {Up1Button, -1},
                                                   {Down1Button, 1}, {Down10Button, 10}, {Down100Button, 100}};
    // The init-capture copies lines because C++17 does not let a lambda capture a structured
    // binding directly. Negative counts go toward the start of the log.
    for (const auto &[button, lines] : moves)
        connect(button, &QPushButton::clicked, this, [this, lines = lines] { ScrollBy(lines); });

    TODGrid = new QTableWidget(FixViewRows, 2, this);
    TODGrid->setObjectName(QStringLiteral("TODGrid"));
    TODGrid->setGeometry(GridLeft, GridTop, GridWidth, GridHeight + 2);
    TODGrid->horizontalHeader()->hide();
    TODGrid->verticalHeader()->hide();
    TODGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    TODGrid->verticalHeader()->setDefaultSectionSize(RowPitch);
    TODGrid->setColumnWidth(0, 70);
    TODGrid->setColumnWidth(1, 400);
    // The table holds just one screenful and the log moves through it by LogStart, so the table
    // itself has nothing to scroll.
    TODGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TODGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TODGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    TODGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    TODGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TODGrid->setFrameShape(QFrame::NoFrame);
    // Without mouse tracking Qt reports moves only while a button is held, and hovering would
    // bring up no hints.
    TODGrid->setMouseTracking(true);
    TODGrid->viewport()->setMouseTracking(true);
    // Mouse events arrive at the viewport but key presses at the table itself, so eventFilter has
    // to watch both.
    TODGrid->viewport()->installEventFilter(this);
    TODGrid->installEventFilter(this);
    // Each cell gets its item here once. FillLogGrid calls item() without a null check and relies
    // on it.
    for (int r = 0; r < FixViewRows; ++r)
        for (int c = 0; c < 2; ++c)
            TODGrid->setItem(r, c, new QTableWidgetItem());

    PositionTrack = new QWidget(this);
    PositionTrack->setObjectName(QStringLiteral("PositionTrack"));
    PositionTrack->setGeometry(GridLeft + GridWidth + 4, GridTop, 5, GridHeight);
    PositionTrack->setAutoFillBackground(true);
    PositionTrack->setPalette(QPalette(Qt::lightGray));
    PositionPanel = new QWidget(PositionTrack);
    PositionPanel->setObjectName(QStringLiteral("PositionPanel"));
    PositionPanel->setGeometry(1, 0, 3, 0);
    PositionPanel->setAutoFillBackground(true);
    QPalette black;
    black.setColor(QPalette::Window, Qt::black);
    PositionPanel->setPalette(black);

    // A child of the window, not of the grid, so ShowFixHint places it in window coordinates.
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAutoFillBackground(true);
    Panel1->setGeometry(280, GridTop, 300, 65);
    PLabel1 = Label(Panel1, "PLabel1", QString(), QRect(6, 4, 290, 18));
    PLabel2 = Label(Panel1, "PLabel2", QString(), QRect(6, 22, 290, 18));
    PLabel3 = Label(Panel1, "PLabel3", QString(), QRect(6, 40, 290, 18));
    Panel1->hide();

    auto *help = Label(this, nullptr,
                       QStringLiteral("Move the mouse across the log to see how times could be applied to this "
                                      "Competitor.  JUST CLICK ON A LINE TO USE THAT TIME!   Use the navigation "
                                      "arrows to move through the log. If you need to go back to your original "
                                      "data use the Revert button at the top."),
                       QRect(10, GridTop + GridHeight + 36, 600, 56));
    help->setWordWrap(true);

    CancelButton = Button(this, "CancelButton", QStringLiteral("&Cancel"), QRect(420, 604, 90, 28));
    OKButton = Button(this, "OKButton", QStringLiteral("OK"), QRect(520, 604, 90, 28));
    OKButton->setDefault(true);
    // The window closes either way; the dialog result carries the outcome of StoreFix back to
    // FixTimeOfDayAt.
    connect(OKButton, &QPushButton::clicked, this, [this] {
        if (StoreFix())
            accept();
        else
            reject();
    });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// The result is 1 or 2 and is used directly as the index into FixComp.Time.
int TTODFixForm::SelectedFixRun() const
{
    return Run1Radio->isChecked() ? 1 : 2;
}

int TTODFixForm::gridTop() const
{
    return TODGrid->geometry().top();
}

void TTODFixForm::ShowFixTimes()
{
    GuardedVoid(Module, 201, [this] {
        const int r = SelectedFixRun();
        const TimeType &run = FixComp.Time[r];
        // Zero means that no time is held, so the label stays blank instead of showing a formatted
        // zero. The result line is worked out from the working copy, so a click shows its effect
        // at once.
        StartLabel->setText(run.Start == 0 ? QString() : FormatTime64(15, run.Start));
        FinishLabel->setText(run.Finish == 0 ? QString() : FormatTime64(15, run.Finish));
        ElapsedLabel->setText(QString(6, u' ') + RunResultText(FixComp, r));
    });
}

void TTODFixForm::FillLogGrid()
{
    GuardedVoid(Module, 202, [this] {
        const int r = SelectedFixRun();
        // Rows past the end of the log are written with empty text, so a log shorter than the view
        // leaves no old lines behind. The markers depend on the chosen run and its times, so a
        // change to either needs this redraw.
        for (int k = 0; k < FixViewRows; ++k) {
            const int i = LogStart + k;
            QString marker;
            QString text;
            if (i < LinesInLog) {
                text = Log.Lines[i];
                marker = FixLineMarker(text, Log.Times[i], FixComp, r);
            }
            TODGrid->item(k, 0)->setText(marker);
            TODGrid->item(k, 1)->setText(text);
        }
        // The rows may now hold other lines, and a hint left open would describe the wrong one.
        Panel1->hide();
        PositionPanel->setGeometry(1, 0, 3, PositionBarHeight(LogStart, LinesInLog, GridHeight));
    });
}

void TTODFixForm::UpdateScrollButtons()
{
    // With 50 lines and 20 rows the last start is 30: down is enabled at 29 and disabled at 30. A
    // log shorter than the view makes the limit negative, so down stays disabled. The arrow keys
    // in eventFilter read these button states, so this has to follow each change of LogStart.
    const bool up = LogStart > 0;
    const bool down = LogStart < LinesInLog - FixViewRows;
    for (QPushButton *b : {Up100Button, Up10Button, Up1Button})
        b->setEnabled(up);
    for (QPushButton *b : {Down1Button, Down10Button, Down100Button})
        b->setEnabled(down);
}

void TTODFixForm::ScrollBy(int lines)
{
    GuardedVoid(Module, 203, [this, lines] {
        if (lines < 0 && LogStart < 1)
            return;
        LogStart = ClampLogStart(LogStart + lines, LinesInLog);
        FillLogGrid();
        UpdateScrollButtons();
    });
}

void TTODFixForm::ShowFixHint(int row)
{
    GuardedVoid(Module, 204, [this, row] {
        // Hidden before the checks, so moving onto an empty row or a line without a time (0) also
        // removes the previous hint. The range test has to come before Log.Times is indexed.
        Panel1->hide();
        const int i = LogStart + row;
        if (row < 0 || i >= LinesInLog || Log.Times[i] == 0)
            return;
        const FixHintType hint = FixHint(Log.Lines[i], Log.Times[i], FixComp.Time[SelectedFixRun()],
                                         TimePrecisionOf(CurrentHeader()));
        if (!hint.Shown)
            return;
        PLabel1->setText(hint.Lines[0]);
        PLabel2->setText(hint.Lines[1]);
        PLabel3->setText(hint.Lines[2]);
        QPalette look = Panel1->palette();
        // The panel keeps its palette between hints, so the plain button colour must be set again
        // when the line does not match.
        look.setColor(QPalette::Window, hint.Matches ? QColor(Qt::cyan) : palette().color(QPalette::Button));
        Panel1->setPalette(look);
        // Puts the panel just below the hovered row so that its text stays readable: row 2 gives
        // 124 + 2 * 19 + 18 + 2 = 182.
        Panel1->setGeometry(280, gridTop() + row * RowPitch + RowHeight + 2, 300, hint.Height);
        Panel1->show();
        Panel1->raise();
    });
}

void TTODFixForm::ClickRow(int row)
{
    GuardedVoid(Module, 205, [this, row] {
        const int i = LogStart + row;
        if (row < 0 || i >= LinesInLog || Log.Times[i] == 0)
            return;
        TimeType &run = FixComp.Time[SelectedFixRun()];
        // This first pick only finds out what the line would do; run stays as it is until the end.
        // If a disqualification is affected, the user is asked and the pick is worked out again
        // from the same run, with the flag true when the answer is No, which keeps the status.
        FixPickType pick = FixPick(run, Log.Lines[i], Log.Times[i], false);
        if (!pick.Applies)
            return;
        if (pick.OverDisqualified) {
            // Status 4 is worded as DSQ, and whatever other status gets here as DNQ.
            const QString status = run.Status == 4 ? QStringLiteral("DSQ") : QStringLiteral("DNQ");
            const bool toTime = ThePrompts().confirmYesNo(QString::fromLatin1(DisqualifiedQuestion).arg(status));
            pick = FixPick(run, Log.Lines[i], Log.Times[i], !toTime);
        }
        // run refers into FixComp, so this changes the working copy. Both redraws are needed, as
        // the labels and the line markers depend on the run's times.
        run = pick.Run;
        ShowFixTimes();
        FillLogGrid();
    });
}

void TTODFixForm::UndoButtonClick()
{
    GuardedVoid(Module, 206, [this] {
        if (Who < 1 || Who > MaxCompetitors)
            return;
        // Read again from the race, not from FixOriginal, so times stored while the window was
        // open show up. FixOriginal has to move along, or the merge would compare with an outdated
        // base.
        FixComp = CurrentHalf().Comp[Who];
        FixOriginal = FixComp;
        ShowFixTimes();
        FillLogGrid();
    });
}

void TTODFixForm::RunRadioClick()
{
    GuardedVoid(Module, 207, [this] {
        ShowFixTimes();
        // A run without a start time leaves the log where it is, while showEvent begins at the top
        // in that case.
        if (const qint64 start = FixComp.Time[SelectedFixRun()].Start; start != 0)
            LogStart = PositionLogAtTime(Log, start, LogStart);
        FillLogGrid();
        UpdateScrollButtons();
        // Arrow keys on a focused radio button would switch the run; with the focus on the grid
        // they move through the log.
        TODGrid->setFocus();
    });
}

void TTODFixForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    GuardedVoid(Module, 208, [this] {
        Log = ParseTimingLog(TimingLogLines());
        LinesInLog = Log.Count();
        // An index outside the list is never used to read the race; FixComp then stays as it was.
        if (Who >= 1 && Who <= MaxCompetitors)
            FixComp = CurrentHalf().Comp[Who];
        FixOriginal = FixComp;
        CompLabel->setText(QStringLiteral("Bib: ") + FixComp.Bib + QStringLiteral("   ") + FixComp.Name);
        ShowFixTimes();
        // Set first because LogStart is also handed to PositionLogAtTime, and a value from an
        // earlier showing should not enter.
        LogStart = 0;
        if (const qint64 start = FixComp.Time[SelectedFixRun()].Start; start != 0)
            LogStart = PositionLogAtTime(Log, start, LogStart);
        FillLogGrid();
        UpdateScrollButtons();
        // Taken before a click can change anything; StoreFix compares with these texts to decide
        // which runs get an audit line.
        for (int r = 1; r <= 2; ++r)
            OriginalTimeForAudit[r - 1] = RunResultText(FixComp, r);
        // Comes after the state and grid are complete, so nothing is half loaded while the prompt
        // is open.
        if (const QString warning = UnreadableTokensWarning(Log); !warning.isEmpty())
            ThePrompts().warning(warning);
    });
}

bool TTODFixForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == TODGrid->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            const int row = int(static_cast<QMouseEvent *>(event)->position().y()) / RowPitch;
            // Moves within the current row are skipped, so the hint is computed once on entering a
            // row. A hint hidden by a click therefore stays away until the mouse reaches another
            // row.
            if (row >= 0 && row < FixViewRows && row != TODGrid->currentRow()) {
                TODGrid->selectRow(row);
                ShowFixHint(row);
            }
        } else if (event->type() == QEvent::MouseButtonPress) {
            const int row = int(static_cast<QMouseEvent *>(event)->position().y()) / RowPitch;
            if (row >= 0 && row < FixViewRows) {
                TODGrid->selectRow(row);
                ClickRow(row);
            }
            // The press is consumed, so the table's own click handling does not run as well.
            return true;
        }
    } else if (watched == TODGrid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const int row = TODGrid->currentRow();
        // At the top edge the log scrolls instead of the selection moving; row <= 0 also covers
        // -1, when no row is current. Inside the grid the key falls through to the table, which
        // moves the current row.
        if (key == Qt::Key_Up && row <= 0) {
            if (Up1Button->isEnabled())
                ScrollBy(-1);
            return true;
        }
        if (key == Qt::Key_Down && row == FixViewRows - 1) {
            if (Down1Button->isEnabled())
                ScrollBy(1);
            return true;
        }
        if (key == Qt::Key_PageUp) {
            ScrollBy(-(FixViewRows - 1));
            return true;
        }
        if (key == Qt::Key_PageDown) {
            ScrollBy(FixViewRows - 1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TTODFixForm::StoreFix()
{
    return Guarded(Module, 209, false, [this] {
        if (Who < 1 || Who > MaxCompetitors)
            return false;
        // The shown result texts are compared, so a pick that leaves the text the same adds no
        // audit line. The lines go into the working copy and must be added before it is merged.
        for (int r = 1; r <= 2; ++r)
            if (RunResultText(FixComp, r) != OriginalTimeForAudit[r - 1])
                AddAuditLine(FixComp.Time[r], RunResultTextWithGate(FixComp, r),
                             ElectronicTimeTODFixReason);
        if (FixComp == FixOriginal)
            return true; // nothing picked: the race keeps what it holds, change stamp and all
        const EditStoreResult stored = StoreEditedCompetitor(CurrentHalf(), Who, FixOriginal, FixComp);
        // A message can come with either outcome; whether the copy was stored only decides how it
        // is presented.
        if (const QString message = MergeMessage(stored); !message.isEmpty())
            ThePrompts().showMessage(message, stored.Stored ? PromptKind::Information : PromptKind::Warning);
        return stored.Stored;
    });
}

// An unused slot returns false without opening the window. A run other than 2 selects the first
// run, and checking one radio clears the other.
bool FixTimeOfDayAt(int position, int run, QWidget *parent)
{
    return Guarded(Module, 210, false, [&] {
        if (!CompetitorSlotInUse(CurrentHalf(), position))
            return false;
        TTODFixForm form(parent);
        form.Who = position;
        (run == 2 ? form.Run2Radio : form.Run1Radio)->setChecked(true);
        return form.exec() == QDialog::Accepted;
    });
}

} // namespace pistora
