/*
 * Builds the cross-country timing window for one or two starts and connects it to its Timing
 * object, which holds the queues and the rules. Bibs, button clicks and clock keys go to Timing;
 * its Changed signal comes back to ShowState, which sets the buttons and the clock text, while the
 * grids show Timing's models directly. The first show opens a session with FormShow, and closing
 * the window asks FormCloseQuery before ending it with FormClose. The controls have to be built
 * before ShowState can run, and the third timing point has controls on the dual-start screen only.
 */
#include "timing/windows/XCTimingForm.h"

#include "core/base/ErrorTrace.h"
#include "core/ports/WindowState.h"
#include "timing/windows/XCTiming2StartLoadStartOptionsForm.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace pistora {

namespace {

const char *const Module = "XCTiming";

const char *const SingleStartNotes[] = {
    "Enter the bibs for Start and Finish. If bibs are entered before times are received ",
    "they will stack up in the top section (queue). When matching times are ",
    "received they will be matched and moved down to the next section. If times ",
    "are received before bibs they will stack up.",
    "",
    "Some Notes:",
    "- Key in bib, followed by [Enter]",
    "- Use [Tab] to move between Start and Finish bib entry",
    "- There can be any number of bibs or times in a queue",
    "",
    "To add all competitors into the Start queue use the button below:",
};

const char *const DualStartNotes[] = {
    "- Key in bib, followed by [Enter]",
    "- Use [Tab] to move between Start and Finish bib entry",
    "- There can be any number of bibs or times in a queue",
    "To add all competitors into the Start queues use the button below:",
};

// The result also starts the object names of the point's controls, such as "Start2BibEdit", so a
// changed word renames them too.
QString PointName(XCTiming::Point point)
{
    return point == XCTiming::Start ? QStringLiteral("Start") : point == XCTiming::Finish ? QStringLiteral("Finish")
                                                                                            : QStringLiteral("Start2");
}

// Because a click leaves the focus in the bib edit, a half-typed bib is not taken as finished when
// the operator presses one of these buttons.
QPushButton *Button(QWidget *parent, const QString &text, const QString &name)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus); // the bib edits are the only tab stops
    return button;
}

} // namespace

TXCTimingScreen::TXCTimingScreen(bool dualStart, TimingStation *station, QWidget *parent)
    : QWidget(parent, Qt::Window), Timing(dualStart)
{
    if (station)
        Timing.SetStation(station);
    // The flag follows the session that Timing reports, not the visibility of the widget. Each
    // kind of screen sets its own flag, so the two must not be mixed up here.
    connect(&Timing, &XCTiming::SessionShowing, this, [dualStart](bool showing) {
        if (dualStart)
            WindowState().XCTiming2StartShowing = showing;
        else
            WindowState().XCTimingShowing = showing;
    });
    setObjectName(dualStart ? QStringLiteral("XCTiming2StartForm") : QStringLiteral("XCTimingForm"));
    setWindowTitle(dualStart ? QStringLiteral("Cross Country Timing - Dual Start") : QStringLiteral("Cross Country Timing"));
    setMinimumSize(800, 550);
    build();
    // Connected only after build(), because ShowState goes through the control pointers that
    // build() fills in; a change reported earlier would meet null pointers. build() ends with its
    // own ShowState call, so the first state is not missed.
    connect(&Timing, &XCTiming::Changed, this, [this] { ShowState(); });
    resize(800, 550);
}

// Makes a read-only grid that never takes the focus from the bib edits. The view borrows the
// model, which stays with Timing. The widths are set after setModel, since the header has no
// sections to size before a model supplies the columns.
QTableView *TXCTimingScreen::makeGrid(TTimingGrid &model, const QString &name, const QList<int> &widths)
{
    auto *grid = new QTableView(this);
    grid->setObjectName(name);
    grid->setModel(&model);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(16);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setWordWrap(false);
    for (int c = 0; c < widths.size(); ++c)
        grid->setColumnWidth(c, widths[c]);
    return grid;
}

// Makes the queue grid, bib edit and buttons of one point and stores them in Points[point], where
// the other methods find them. Narrow is the layout of the two starts of the dual screen, which
// share one box side by side: smaller columns, a taller grid and the buttons stacked in two
// columns instead of spread over a row.
QWidget *TXCTimingScreen::buildPoint(XCTiming::Point point, QWidget *parent)
{
    const bool dual = Timing.DualStart;
    const bool narrow = dual && point != XCTiming::Finish;
    const QString name = PointName(point);
    PointControls &c = Points[point];
    auto *column = new QWidget(parent);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    c.QueueGrid = makeGrid(Timing.QueueGrid(point), name + QStringLiteral("QueueGrid"),
                           narrow ? QList<int>{40, 60, 120} : QList<int>{50, 80, 220});
    c.QueueGrid->setFixedHeight(narrow ? 144 : 106);
    layout->addWidget(c.QueueGrid);
    auto *controls = new QGridLayout;
    layout->addLayout(controls);
    c.BibLabel = new QLabel(QStringLiteral("Bib"), column);
    c.BibLabel->setObjectName(name + QStringLiteral("BibLabel"));
    c.BibEdit = new QLineEdit(column);
    c.BibEdit->setObjectName(name + QStringLiteral("BibEdit"));
    c.BibEdit->setFixedWidth(57);
    c.BibEdit->installEventFilter(this);
    // editingFinished comes on Enter and also when the edit loses the focus, so leaving with Tab
    // enters the bib as well. After Enter the edit is already empty, and takeBib ignores the
    // second signal.
    connect(c.BibEdit, &QLineEdit::editingFinished, this, [this, point] { takeBib(point); });
    const QString pre = point == XCTiming::Finish ? QStringLiteral("Finish") : name;
    c.InsertBottom = Button(column, QStringLiteral("Ins Bottom"), pre + QStringLiteral("InsertBottomButton"));
    c.DupButton = Button(column, QStringLiteral("Dup        "), pre + QStringLiteral("DupButton"));
    c.DupPlusButton = Button(column, QStringLiteral("Dup +0.1"), pre + QStringLiteral("DupPlusButton"));
    c.RemoveTop = Button(column, narrow ? QStringLiteral("Rem Top    ") : QStringLiteral("Remove Top    "),
                         pre + QStringLiteral("RemoveTop"));
    c.RemoveBottom = Button(column, narrow ? QStringLiteral("Rem Bottom") : QStringLiteral("Remove Bottom"),
                            pre + QStringLiteral("RemoveBottom"));
    c.UndoButton = Button(column, QStringLiteral("Undo Assignment"),
                          QStringLiteral("Undo") + name + QStringLiteral("Button"));
    if (narrow) {
        controls->addWidget(c.BibLabel, 0, 0);
        controls->addWidget(c.BibEdit, 0, 1);
        controls->addWidget(c.InsertBottom, 1, 0, 1, 2);
        controls->addWidget(c.UndoButton, 2, 0, 1, 2);
        controls->addWidget(c.DupButton, 3, 0);
        controls->addWidget(c.DupPlusButton, 3, 1);
        controls->addWidget(c.RemoveTop, 4, 0);
        controls->addWidget(c.RemoveBottom, 4, 1);
        // Tells the crew which timer input feeds each start, as the two queues stand next to each
        // other: the second start listens to the first interval's input.
        auto *uses = new QLabel(QStringLiteral("uses input ") +
                                    (point == XCTiming::Start ? QStringLiteral("\"Start\"") : QStringLiteral("\"Interval 1\"")),
                                column);
        uses->setObjectName(point == XCTiming::Start ? QStringLiteral("Label2") : QStringLiteral("Label3"));
        controls->addWidget(uses, 5, 0, 1, 2);
    } else {
        controls->addWidget(c.BibLabel, 0, 0);
        controls->addWidget(c.BibEdit, 0, 1);
        controls->addWidget(c.InsertBottom, 0, 2);
        controls->addWidget(c.DupButton, 0, 3);
        controls->addWidget(c.DupPlusButton, 0, 4);
        controls->addWidget(c.RemoveTop, 1, 2);
        controls->addWidget(c.RemoveBottom, 1, 3);
        controls->addWidget(c.UndoButton, 1, 0, 1, 2);
    }
    // The buttons only pass the request on with their point. In Dup, true stands for the "+0.1"
    // button; in RemoveQueueRow, true stands for the top row and false for the bottom one.
    connect(c.InsertBottom, &QPushButton::clicked, this, [this, point] { Timing.InsertBottom(point); });
    connect(c.DupButton, &QPushButton::clicked, this, [this, point] { Timing.Dup(point, false); });
    connect(c.DupPlusButton, &QPushButton::clicked, this, [this, point] { Timing.Dup(point, true); });
    connect(c.RemoveTop, &QPushButton::clicked, this, [this, point] { Timing.RemoveQueueRow(point, true); });
    connect(c.RemoveBottom, &QPushButton::clicked, this, [this, point] { Timing.RemoveQueueRow(point, false); });
    connect(c.UndoButton, &QPushButton::clicked, this, [this, point] { Timing.UndoAssignment(point); });
    return column;
}

// Lays the window out from top to bottom: the start and finish boxes, then the notes with the main
// buttons beside the leaders, then the status line. buildPoint must have run for each point in use
// before the tab order is set and ShowState is called, as both use the bib edits or buttons it
// creates.
void TXCTimingScreen::build()
{
    const bool dual = Timing.DualStart;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 0);
    auto *upper = new QHBoxLayout;
    outer->addLayout(upper);

    auto *startBox = new QGroupBox(QStringLiteral("Start"), this);
    startBox->setObjectName(QStringLiteral("StartBox"));
    auto *startLayout = new QHBoxLayout(startBox);
    startLayout->addWidget(buildPoint(XCTiming::Start, startBox));
    if (dual)
        startLayout->addWidget(buildPoint(XCTiming::Start2, startBox));
    auto *finishBox = new QGroupBox(QStringLiteral("Finish"), this);
    finishBox->setObjectName(QStringLiteral("FinishBox"));
    auto *finishLayout = new QVBoxLayout(finishBox);
    finishLayout->addWidget(buildPoint(XCTiming::Finish, finishBox));
    FinishDoneGrid = makeGrid(Timing.FinishDoneGrid, QStringLiteral("FinishDoneGrid"), {50, 80, 220});
    finishLayout->addWidget(FinishDoneGrid, 1);
    StartDoneGrid = makeGrid(Timing.StartDoneGrid, QStringLiteral("StartDoneGrid"),
                             dual ? QList<int>{50, 80, 170, 50} : QList<int>{50, 80, 220});
    if (!dual) {
        // With one start there is room for the finished starts below the start queue, in the
        // column buildPoint made. Adding the queue grid to that column's layout made the column
        // its parent, so the layout is reached through it. The cast holds only as long as
        // buildPoint gives the column a QVBoxLayout.
        static_cast<QVBoxLayout *>(Points[XCTiming::Start].QueueGrid->parentWidget()->layout())
            ->addWidget(StartDoneGrid, 1);
        startBox->setFixedWidth(384);
    }
    upper->addWidget(startBox);
    upper->addWidget(finishBox, 1);

    auto *lower = new QHBoxLayout;
    outer->addLayout(lower, 1);
    auto *left = new QVBoxLayout;
    lower->addLayout(left, 1);
    // With two starts the start box is filled by the two queues, so the finished starts go into
    // the lower half, above the notes.
    if (dual) {
        StartDoneGrid->setFixedHeight(112);
        left->addWidget(StartDoneGrid);
    }
    auto *memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setReadOnly(true);
    memo->setFocusPolicy(Qt::NoFocus);
    QStringList lines;
    if (dual)
        for (const char *line : DualStartNotes)
            lines << QString::fromLatin1(line);
    else
        for (const char *line : SingleStartNotes)
            lines << QString::fromLatin1(line);
    memo->setPlainText(lines.join(QLatin1Char('\n')));
    left->addWidget(memo, 1);
    auto *buttons = new QHBoxLayout;
    left->addLayout(buttons);
    LoadButton = Button(this, QStringLiteral("Load Start...."), dual ? QStringLiteral("LoadStartButton")
                                                                     : QStringLiteral("LoadAllButton"));
    TimingLobButton = Button(this, QStringLiteral("Timing &Log"), QStringLiteral("TimingLobButton"));
    CloseButton = Button(this, QStringLiteral("&Close"), QStringLiteral("CloseButton"));
    buttons->addWidget(LoadButton);
    buttons->addWidget(TimingLobButton);
    buttons->addWidget(CloseButton);
    connect(LoadButton, &QPushButton::clicked, this, [this] { LoadStartClick(); });
    connect(TimingLobButton, &QPushButton::clicked, this, [this] {
        if (ShowTimingLog)
            ShowTimingLog();
    });
    connect(CloseButton, &QPushButton::clicked, this, [this] { close(); });
    auto *leadersBox = new QGroupBox(QStringLiteral("Leaders"), this);
    leadersBox->setObjectName(QStringLiteral("LeadersBox"));
    auto *leadersLayout = new QVBoxLayout(leadersBox);
    LeadersGrid = makeGrid(Timing.LeadersGrid, QStringLiteral("LeadersGrid"), {50, 80, 220});
    leadersLayout->addWidget(LeadersGrid);
    lower->addWidget(leadersBox, 1);

    auto *status = new QHBoxLayout;
    outer->addLayout(status);
    for (int i = 0; i < 3; ++i) {
        StatusPanels[i] = new QLabel(this);
        StatusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        status->addWidget(StatusPanels[i], i == 2 ? 0 : 1);
    }
    StatusPanels[0]->setFixedWidth(324);
    StatusPanels[1]->setFixedWidth(140);
    StatusPanels[1]->setAlignment(Qt::AlignCenter);
    StatusPanels[2]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Stands here until Timing has a clock text; ShowState does not replace it with an empty one.
    StatusPanels[2]->setText(QStringLiteral("Time         "));

    // The bib edits are the tab stops, in the order Start (Start2) Finish.
    if (dual) {
        setTabOrder(Points[XCTiming::Start].BibEdit, Points[XCTiming::Start2].BibEdit);
        setTabOrder(Points[XCTiming::Start2].BibEdit, Points[XCTiming::Finish].BibEdit);
    } else {
        setTabOrder(Points[XCTiming::Start].BibEdit, Points[XCTiming::Finish].BibEdit);
    }
    ShowState();
}

// Brings buttons, column widths and clock in line with Timing, and runs at every Changed signal.
// The loop needs Start and Finish to be points 0 and 1 and Start2 to be point 2: with one start it
// stops after two, because Points[2] then holds only null pointers.
void TXCTimingScreen::ShowState()
{
    GuardedVoid(Module, 501, [this] {
        const int last = Timing.DualStart ? 3 : 2;
        for (int p = 0; p < last; ++p) {
            const auto point = XCTiming::Point(p);
            const XCTiming::QueueControls controls = Timing.Controls(point);
            PointControls &c = Points[p];
            c.RemoveTop->setEnabled(controls.Remove);
            c.RemoveBottom->setEnabled(controls.Remove);
            c.UndoButton->setEnabled(controls.Undo);
            c.DupButton->setEnabled(controls.Dup);
            c.DupPlusButton->setEnabled(controls.Dup);
            c.InsertBottom->setEnabled(controls.Insert);
            // The narrow queues give the room to whatever they hold. With bibs the columns are 40,
            // 25 and 140 wide, which leaves most of it to the last one; with times they are 40, 70
            // and 100, so that the second is wide enough. For any other kind the widths stay as
            // they were.
            if (Timing.DualStart && point != XCTiming::Finish) {
                const XCQueueKind kind = Timing.Queues[p].Kind();
                if (kind == QueueBibs) {
                    c.QueueGrid->setColumnWidth(1, 25);
                    c.QueueGrid->setColumnWidth(2, 140);
                } else if (kind == QueueTimes) {
                    c.QueueGrid->setColumnWidth(1, 70);
                    c.QueueGrid->setColumnWidth(2, 100);
                }
            }
        }
        // ShowTimingLog is still empty when the constructor calls this, so the button starts
        // disabled. Setting the callback later does not enable it by itself; that happens at the
        // next ShowState.
        TimingLobButton->setEnabled(bool(ShowTimingLog));
        // The label is touched only when the text differs, which spares needless updates, as this
        // runs at every change and not just when the clock moves.
        if (StatusPanels[2]->text() != Timing.ClockText && !Timing.ClockText.isEmpty())
            StatusPanels[2]->setText(Timing.ClockText);
    });
}

void TXCTimingScreen::LoadStartClick()
{
    GuardedVoid(Module, 502, [this] {
        TXCTiming2StartLoadStartOptionsForm options(this);
        // With one start there is no second queue to share the bibs with, so the odd and even
        // question is hidden. Its first choice stays checked, and LoadOptionIndex() then gives 0.
        options.LoadOptionsRadio->setVisible(Timing.DualStart);
        if (options.exec() != QDialog::Accepted)
            return;
        // The order of the sexes goes first and the odd and even choice second, the reverse of
        // their order in the dialog. Both are plain ints, so the compiler would not notice a swap.
        Timing.LoadStart(options.LoadOrderIndex(), options.LoadOptionIndex());
    });
}

void TXCTimingScreen::takeBib(XCTiming::Point point)
{
    QLineEdit *edit = Points[point].BibEdit;
    const QString text = edit->text();
    // Cleared first: a question the bib raises takes the focus, which would finish the edit again.
    edit->clear();
    if (text.trimmed().isEmpty())
        return;
    // The trimming above only tests for an empty entry; the text is passed on as typed, so " 12"
    // arrives with its space.
    Timing.BibTyped(point, text);
}

// Marks where typing goes: the label of the point with the focus is bold and enabled, the others
// plain and greyed. Only the labels change, so the other edits can still be entered.
void TXCTimingScreen::focusPoint(XCTiming::Point point)
{
    const int last = Timing.DualStart ? 3 : 2;
    for (int p = 0; p < last; ++p) {
        QLabel *label = Points[p].BibLabel;
        QFont f = label->font();
        f.setBold(p == point);
        label->setFont(f);
        label->setEnabled(p == point);
    }
}

// Watches the bib edits for two things: getting the focus, which moves the highlight, and the
// clock keys of the dual screen. The focus event is passed on, since the edit needs it too.
bool TXCTimingScreen::eventFilter(QObject *watched, QEvent *event)
{
    const int last = Timing.DualStart ? 3 : 2;
    for (int p = 0; p < last; ++p) {
        if (watched != Points[p].BibEdit)
            continue;
        if (event->type() == QEvent::FocusIn)
            focusPoint(XCTiming::Point(p));
        if (event->type() == QEvent::KeyPress && Timing.DualStart) {
            // Compared by the character typed, not by the key, so it works wherever the keyboard
            // layout has these signs. Returning true keeps the sign out of the bib, and a bib
            // already begun stays in the edit.
            const QString text = static_cast<QKeyEvent *>(event)->text();
            // The computer's clock, for a timing point whose timer input failed.
            if (text == QStringLiteral("!") || text == QStringLiteral("@") || text == QStringLiteral("#")) {
                Timing.ClockTime(text == QStringLiteral("!")   ? XCTiming::Start
                                 : text == QStringLiteral("@") ? XCTiming::Finish
                                                               : XCTiming::Start2);
                return true;
            }
        }
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TXCTimingScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimized window is
    // restored. Neither these nor a repeated show during an open session may clear the bibs or
    // call FormShow again.
    if (event->spontaneous() || Timing.IsOpen())
        return;
    // Centres the window on the free area of its screen: with 1920 x 1040 free from 0,0 and a
    // window of 800 x 550, the corner goes to 959 - 399 = 560 and 519 - 274 = 245.
    if (QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    for (PointControls &c : Points)
        if (c.BibEdit)
            c.BibEdit->clear();
    Timing.FormShow();
    Points[XCTiming::Start].BibEdit->setFocus();
}

// The Close button ends up here too, through close(). While a session is open FormCloseQuery may
// refuse, and then the window stays and the session goes on; without an open session nothing is
// asked.
void TXCTimingScreen::closeEvent(QCloseEvent *event)
{
    if (Timing.IsOpen() && !Timing.FormCloseQuery()) {
        event->ignore();
        return;
    }
    Timing.FormClose();
    event->accept();
}

// The two window classes differ only in the dualStart value they pass, which decides the layout,
// the names and the WindowState flag.
TXCTimingForm::TXCTimingForm(TimingStation *station, QWidget *parent) : TXCTimingScreen(false, station, parent) {}

TXCTiming2StartForm::TXCTiming2StartForm(TimingStation *station, QWidget *parent)
    : TXCTimingScreen(true, station, parent)
{
}

} // namespace pistora
