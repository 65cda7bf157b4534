/*
 * Runs the live timing display, the posting board and the dialog that picks an image to show in
 * place of the leaders. The timing window works by polling: a 100 ms tick shows a queued finisher
 * or, when the queue is empty, the racer on course or in the gate, while a 500 ms tick refills the
 * leaders grid. The posting board pages through the competitors on a 500 ms tick of its own. Both
 * windows read the current half of the race and the station's screen view, which can be null, and
 * write into labels and grid items built beforehand in their constructors. The dialog changes
 * ScoreboardSettings, which the timing window reads when it is shown.
 */
#include "hardware/windows/DSTimingForms.h"

#include "core/base/Clock.h"
#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/model/RaceData.h"
#include "core/records/ScoreboardSettings.h"
#include "core/results/Lookup.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"
#include "hardware/rules/Scoreboard.h"
#include "hardware/rules/TimingStation.h"
#include "hardware/windows/DSClockForms.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace pistora {

namespace {

const char *const Module = "DSTiming";

const QString Yellow = QStringLiteral("#ffff00");
const QString White = QStringLiteral("#ffffff");

// Puts an item into every cell. SetCell and SetCellColor use the result of item() without a null
// check, so they depend on this.
QTableWidget *Grid(QWidget *parent, int rows, int columns, int pixelSize)
{
    auto *grid = new QTableWidget(rows, columns, parent);
    grid->setObjectName(QStringLiteral("LeadersGrid"));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setShowGrid(false);
    grid->setFrameShape(QFrame::NoFrame);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::NoFocus);
    // A display shows whole texts, clipped at the column's edge rather than cut with dots.
    grid->setTextElideMode(Qt::ElideNone);
    grid->setWordWrap(false);
    grid->setStyleSheet(QStringLiteral("QTableWidget { background: #0000ff; color: white; }"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    grid->setFont(font);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            auto *item = new QTableWidgetItem;
            // An item without a foreground reports black, so SetCellColor's comparison would be
            // wrong at first. The explicit white makes the stored colour match the one on screen.
            item->setForeground(QColor(255, 255, 255));
            grid->setItem(r, c, item);
        }
    return grid;
}

// Row and column must lie inside the grid, since item() returns null outside it. Equal texts are
// skipped to avoid needless repaints.
void SetCell(QTableWidget *grid, int row, int column, const QString &text)
{
    QTableWidgetItem *item = grid->item(row, column);
    if (item->text() != text)
        item->setText(text);
}

void SetCellColor(QTableWidget *grid, int row, int column, const DSColor &color)
{
    QTableWidgetItem *item = grid->item(row, column);
    const QColor c(color.Red, color.Green, color.Blue);
    if (item->foreground().color() != c)
        item->setForeground(c);
}

void SetVisible(QWidget *w, bool visible)
{
    // isVisibleTo tells whether the widget itself was hidden, even while its window is not on
    // screen. isVisible would be false for every child of a hidden window, and the comparison
    // would be useless there.
    if (w->isVisibleTo(w->parentWidget()) != visible)
        w->setVisible(visible);
}

QString ShownName(const CompetitorType &c)
{
    // A forerunner's name stays whole, while a racer's is cut to 21 characters; shorter names pass
    // unchanged.
    return IsForerunnerBib(c.Bib) ? c.Name : c.Name.left(21);
}

} // namespace

// ---------------------------------------------------------------------------------------------

TDSTimingForm::TDSTimingForm(TimingStation &station, QWidget *anchor, QWidget *parent)
    : QWidget(parent), station_(station), anchor_(anchor)
{
    setObjectName(QStringLiteral("DSTimingForm"));
    DSSetUpDisplayWindow(this, QStringLiteral("Timing"));
    NameLabel = DSLabel(this, "NameLabel", 160, Yellow);
    NameLabel->setGeometry(100, 0, 1720, 185);
    TeamLabel = DSLabel(this, "TeamLabel", 100, Yellow);
    TeamLabel->setGeometry(100, 185, 400, 120);
    ClubLabel = DSLabel(this, "ClubLabel", 100, Yellow);
    ClubLabel->setGeometry(600, 185, 400, 120);
    ClassLabel = DSLabel(this, "ClassLabel", 100, Yellow);
    ClassLabel->setGeometry(1400, 185, 400, 120);
    for (int r = 0; r < 3; ++r) {
        // The rows start at 320, 560 and 800. Across a row, cell k starts at 40 + (k - 1) * 95, so
        // cell 8 spans 705 to 800 and ends just before the rank at 810.
        const int y = 320 + r * 240;
        for (int k = 1; k <= 8; ++k) {
            const QByteArray name = "Row" + QByteArray::number(r + 1) + "Cell" + QByteArray::number(k);
            QLabel *cell = DSLabel(this, name.constData(), 160, Yellow);
            cell->setAlignment(Qt::AlignCenter);
            cell->setGeometry(40 + (k - 1) * 95, y, 95, 220);
            Rows[r].Cells << cell;
        }
        const QByteArray n = QByteArray::number(r + 1);
        Rows[r].Rank = DSLabel(this, QByteArray("Rank" + n).constData(), 100, Yellow);
        Rows[r].Rank->setGeometry(810, y + 40, 200, 160);
        Rows[r].Rank->hide();
        Rows[r].Word = DSLabel(this, QByteArray("Word" + n).constData(), 160, Yellow);
        // The word label lies over the same area as the cells, so ShowTimeRow must hide one before
        // it shows the other.
        Rows[r].Word->setGeometry(40 + 2 * 95 + 150, y, 500, 220);
        Rows[r].Word->hide();
        DSShowCells(Rows[r].Cells, QString(8, QLatin1Char(' ')));
    }
    ResultsCaption = DSLabel(this, "ResultsCaption", 48, White);
    ResultsCaption->setText(QStringLiteral("Results"));
    ResultsCaption->setGeometry(980, 320, 300, 60);
    PageLabel = DSLabel(this, "PageLabel", 40, White);
    PageLabel->setGeometry(1300, 320, 300, 60);
    Picture = new QLabel(this);
    Picture->setObjectName(QStringLiteral("Picture"));
    Picture->setGeometry(1530, 1010, 369, 49);
    // One header row and ten leaders. LeadersTick asks for pages of 10 to match, and 11 rows of 54
    // pixels take 594 of the grid's 600.
    LeadersGrid = Grid(this, 11, 4, 40);
    LeadersGrid->setGeometry(960, 390, 930, 600);
    for (int r = 0; r < 11; ++r)
        LeadersGrid->setRowHeight(r, 54);
    const int widths[] = {100, 100, 540, 180};
    const char *headers[] = {"Rnk", "Bib", " Name", "Result"};
    for (int c = 0; c < 4; ++c) {
        LeadersGrid->setColumnWidth(c, widths[c]);
        SetCell(LeadersGrid, 0, c, QString::fromLatin1(headers[c]));
        for (int r = 0; r < 11; ++r)
            LeadersGrid->item(r, c)->setTextAlignment((c == 2 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    }
    ReplacementPicture = new QLabel(this);
    ReplacementPicture->setObjectName(QStringLiteral("ReplacementPicture"));
    // Stretches the picture to the label's size without keeping its proportions. The label covers
    // the area of the caption, page label and grid that it replaces.
    ReplacementPicture->setScaledContents(true);
    ReplacementPicture->setGeometry(960, 330, 938, 636);
    ReplacementPicture->hide();

    MainTimer = new QTimer(this);
    MainTimer->setObjectName(QStringLiteral("MainTimer"));
    MainTimer->setInterval(100);
    // The timer runs as long as the form exists, and hidden ticks do nothing. The time a finisher
    // stays up therefore does not run down while the window is hidden.
    connect(MainTimer, &QTimer::timeout, this, [this] {
        if (isVisible())
            MainTick();
    });
    MainTimer->start();
    LeadersTimer = new QTimer(this);
    LeadersTimer->setObjectName(QStringLiteral("LeadersTimer"));
    LeadersTimer->setInterval(500);
    connect(LeadersTimer, &QTimer::timeout, this, [this] {
        if (isVisible())
            LeadersTick();
    });
    LeadersTimer->start();
    // The station now holds a pointer to this form and can pass it bibs, so registering comes
    // last, when the labels exist. The destructor takes the pointer back.
    station_.Displays.SetQueue(this);
}

TDSTimingForm::~TDSTimingForm()
{
    // Another form may have registered itself since. Clearing the queue without this check would
    // cut that one off. The station must outlive the form, because it is still used here.
    if (station_.Displays.Queue() == this)
        station_.Displays.SetQueue(nullptr);
}

int TDSTimingForm::FreezeTicks() const
{
    const int seconds = station_.Setup.TimingData.SBDisplayTime;
    // Converts seconds to ticks of MainTimer, ten to the second: a setting of 5 gives 50 ticks,
    // and 0 counts as 10 seconds and gives 100. A change of MainTimer's interval has to be matched
    // here.
    return (seconds == 0 ? 10 : seconds) * 10;
}

int TDSTimingForm::runNumber() const
{
    const SingleCourseScreenView *view = station_.Displays.ScreenView();
    const int run = view ? view->RunNumber() : 1;
    // Anything but 2, and a missing view, counts as run 1, so the result can be used as an index
    // into a competitor's Time.
    return run == 2 ? 2 : 1;
}

void TDSTimingForm::AddToQueue(const QString &bib)
{
    GuardedVoid(Module, 201, [&] {
        // Finishers that arrive while the window is hidden are dropped and not saved for later.
        if (!isVisible())
            return;
        const SingleCourseScreenView *view = station_.Displays.ScreenView();
        // The queue holds bibs in their display form. MainTick turns the head back into the stored
        // form before it looks up the competitor.
        Finishers.Add(ForerunnerBibToDisplay(bib, ForerunnerFormsWhile(view && view->Showing(), runNumber())), FreezeTicks());
    });
}

void TDSTimingForm::RemoveFromQueue(const QString &bib)
{
    GuardedVoid(Module, 202, [&] {
        if (!isVisible())
            return;
        const SingleCourseScreenView *view = station_.Displays.ScreenView();
        // The bib is built exactly as in AddToQueue, so that the entry to remove is named by the
        // same text.
        Finishers.Remove(ForerunnerBibToDisplay(bib, ForerunnerFormsWhile(view && view->Showing(), runNumber())),
                         FreezeTicks());
    });
}

// Shows one of the three time rows, counted from 1, as a word or as single characters. Other row
// numbers are ignored, and rank 0 hides the rank.
void TDSTimingForm::ShowTimeRow(int row, const QString &text, int rank)
{
    GuardedVoid(Module, 203, [&] {
        if (row < 1 || row > 3)
            return;
        TimeRowLabels &labels = Rows[row - 1];
        // The flag is true for the two run rows and false for row 3, which holds the combined
        // time.
        const DSTimeRow shown = DSTimeRowOf(text, row <= 2);
        if (shown.Word) {
            for (QLabel *cell : labels.Cells)
                SetVisible(cell, false);
            DSSetText(labels.Word, shown.WordText);
            SetVisible(labels.Word, true);
        } else {
            SetVisible(labels.Word, false);
            for (QLabel *cell : labels.Cells)
                SetVisible(cell, true);
            // Goes through DSSetText cell by cell, so a running time repaints just the characters
            // that changed.
            DSShowCells(labels.Cells, shown.Cells);
        }
        DSSetText(labels.Rank, DSRankText(rank));
        SetVisible(labels.Rank, rank != 0);
    });
}

// Fills the name block and the time rows for the competitor at this index of the current half. The
// last argument is either a text to show as it is, such as a running time, or the literal
// "result", which makes the method fetch the stored result and rank.
void TDSTimingForm::ShowRacer(int position, const QString &name, const QString &third)
{
    GuardedVoid(Module, 204, [&] {
        const SexType &half = CurrentHalf();
        if (position < 1 || position > MaxCompetitors)
            return;
        const CompetitorType &c = half.Comp[position];
        const SingleCourseScreenView *view = station_.Displays.ScreenView();
        const int run = runNumber();
        DSSetText(NameLabel,
                  ForerunnerBibToDisplay(c.Bib, ForerunnerFormsWhile(view && view->Showing(), run)) +
                      QStringLiteral("  ") + name);
        DSSetText(TeamLabel, c.Team);
        DSSetText(ClubLabel, c.ClubQuota);
        DSSetText(ClassLabel, c.CompClass);
        // Without a showing view the name, team, club and class are still updated, but the time
        // rows keep what they had.
        if (!view || !view->Showing())
            return;
        const bool forerunner = IsForerunnerBib(c.Bib);
        const bool result = third == QStringLiteral("result");
        // In the first run there is one time to show, so it takes the middle row and rows 1 and 3
        // are hidden. In the second run ShowTimeRow makes them visible again.
        if (run == 1) {
            for (int r : {0, 2}) {
                for (QLabel *cell : Rows[r].Cells)
                    SetVisible(cell, false);
                SetVisible(Rows[r].Word, false);
                SetVisible(Rows[r].Rank, false);
            }
            // A forerunner gets an empty text and no rank, whatever the last argument says.
            if (forerunner)
                ShowTimeRow(2, QString(), 0);
            else if (!result)
                ShowTimeRow(2, third, 0);
            else
                ShowTimeRow(2, RunResultText(c, CodeRun1), RunRank(half, c, position, CodeRun1));
            return;
        }
        if (forerunner) {
            for (int r = 1; r <= 3; ++r)
                ShowTimeRow(r, QString(), 0);
            return;
        }
        // In the second run the rows are the first run's result, then the running time or second
        // result, then the total.
        ShowTimeRow(1, RunResultText(c, CodeRun1), RunRank(half, c, position, CodeRun1));
        if (!result)
            ShowTimeRow(2, third, 0);
        else
            ShowTimeRow(2, RunResultText(c, CodeRun2), RunRank(half, c, position, CodeRun2));
        // A total needs a time in both runs. With any other status in either run, row 3 gets an
        // empty text and no rank.
        if (GetRunStatus(c, CodeRun1) == StatusTime && GetRunStatus(c, CodeRun2) == StatusTime)
            ShowTimeRow(3, RunResultText(c, CodeCombined).trimmed(), RunRank(half, c, position, CodeCombined));
        else
            ShowTimeRow(3, QString(), 0);
    });
}

void TDSTimingForm::MainTick()
{
    GuardedVoid(Module, 205, [&] {
        const SingleCourseScreenView *view = station_.Displays.ScreenView();
        const SexType &half = CurrentHalf();
        const int run = runNumber();
        const ForerunnerForms forms = ForerunnerFormsWhile(view && view->Showing(), run);
        const int freeze = FreezeTicks();
        // Finishers come first: the racer on course or in the gate is shown only when no result is
        // waiting.
        if (Finishers.NumInQueue() == 0) {
            if (!view)
                return;
            int position = 0;
            const QString onCourse = ForerunnerBibToStore(view->BibOnCourseLongest(), forms);
            const QString gate = ForerunnerBibToStore(view->GateBib(), forms);
            // The racer on course goes before the one in the gate. If neither bib is found, the
            // display keeps the last racer shown.
            if (!onCourse.isEmpty() && FindCompetitorByBib(half, onCourse, position, forms)) {
                const CompetitorType &c = half.Comp[position];
                // Across midnight the time of day starts again; the elapsed time must not.
                const qint64 elapsed = MsOfDayBetween(c.Time[run].SystemStart, qint32(TimeOfDayMs())) / 1000;
                // The division gives whole seconds, so 65,999 ms counts as 65. The text is not
                // "result", so the time appears without a rank.
                ShowRacer(position, ShownName(c), DSRunningText(elapsed));
            } else if (!gate.isEmpty() && FindCompetitorByBib(half, gate, position, forms)) {
                const CompetitorType &c = half.Comp[position];
                // A forerunner in the gate is shown only if the view's gate name, cut to 21
                // characters and trimmed, equals the stored name. The bib alone decides for other
                // racers.
                if (!IsForerunnerBib(c.Bib))
                    ShowRacer(position, c.Name.left(21), QString());
                else if (view->GateName().left(21).trimmed() == c.Name)
                    ShowRacer(position, c.Name, QString());
            }
            return;
        }
        // Called once per MainTick while the queue has entries, which is what makes the freeze
        // count in steps of 100 ms. The head's result is read from the race data at each tick, so
        // a corrected time shows at once.
        const QString head = Finishers.Tick(freeze);
        int position = 0;
        if (!head.isEmpty() && FindCompetitorByBib(half, ForerunnerBibToStore(head, forms), position, forms))
            ShowRacer(position, ShownName(half.Comp[position]), QStringLiteral("result"));
    });
}

void TDSTimingForm::LeadersTick()
{
    GuardedVoid(Module, 206, [&] {
        const SexType &half = CurrentHalf();
        const int run = runNumber();
        const QList<int> leaders = DSLeaders(half, run);
        // The page size must equal the grid's ten body rows. Tick runs before LeaderPage is read,
        // so that the label and the rows belong to the same page.
        const int pages = Paging.Tick(int(leaders.size()), 10, 30, 2);
        DSSetText(PageLabel, DSPageLabel(Paging.LeaderPage, pages));
        const QList<DSCellRow> rows = DSLeaderRows(half, run, leaders, Paging.LeaderPage, qint32(TimeOfDayMs()));
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < 4; ++c) {
                // Row 0 holds the headers, so the first leader goes to row 1. More than ten rows
                // would run past the last item of the grid.
                SetCell(LeadersGrid, r + 1, c, rows[r].Cells[c]);
                SetCellColor(LeadersGrid, r + 1, c, rows[r].Color);
            }
    });
}

void TDSTimingForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    GuardedVoid(Module, 207, [&] {
        DSPlaceBeside(this, anchor_);
        // Finishers left over from an earlier showing are dropped, and the leaders' paging starts
        // again.
        Finishers.Clear();
        Paging.Restart();
        const QString image = ScoreboardSettings.DSReplacementGraphic;
        // A blank setting or a file that no longer exists falls back to the leaders.
        const bool replaced = !image.trimmed().isEmpty() && QFileInfo::exists(image);
        // The grid and the picture take turns: one flag decides for all four widgets. LeadersTick
        // goes on filling the grid while it is hidden.
        LeadersGrid->setVisible(!replaced);
        ResultsCaption->setVisible(!replaced);
        PageLabel->setVisible(!replaced);
        ReplacementPicture->setVisible(replaced);
        ReplacementPicture->setPixmap(replaced ? QPixmap::fromImage(QImageReader(image).read()) : QPixmap());
    });
}

// ---------------------------------------------------------------------------------------------

TDSPostingBoardForm::TDSPostingBoardForm(TimingStation &station, QWidget *anchor, QWidget *parent)
    : QWidget(parent), station_(station), anchor_(anchor)
{
    setObjectName(QStringLiteral("DSPostingBoardForm"));
    DSSetUpDisplayWindow(this, QStringLiteral("Timing"));
    RaceNameLabel = DSLabel(this, "RaceNameLabel", 33, White);
    RaceNameLabel->setGeometry(10, 5, 1000, 45);
    PageLabel = DSLabel(this, "PageLabel", 33, White);
    PageLabel->setGeometry(1050, 5, 250, 45);
    PresentedCaption = DSLabel(this, "PresentedCaption", 25, White);
    PresentedCaption->setText(QStringLiteral("Presented by:"));
    PresentedCaption->setGeometry(1350, 10, 170, 40);
    PresentedPicture = new QLabel(this);
    PresentedPicture->setObjectName(QStringLiteral("PresentedPicture"));
    PresentedPicture->setGeometry(1530, 5, 369, 49);
    DesignedCaption = DSLabel(this, "DesignedCaption", 25, White);
    DesignedCaption->setText(QStringLiteral("Designed by:"));
    // Both captions use the same place, so the "Designed by:" pair starts hidden and Tick swaps
    // the two.
    DesignedCaption->setGeometry(1350, 10, 170, 40);
    DesignedCaption->hide();
    DesignedPicture = new QLabel(this);
    DesignedPicture->setObjectName(QStringLiteral("DesignedPicture"));
    DesignedPicture->setGeometry(1530, 0, 254, 74);
    DesignedPicture->hide();

    // One header row and 25 competitors, in two blocks of nine columns: 0 to 8 and 11 to 19.
    // Columns 9 and 10 form the gap between them.
    LeadersGrid = Grid(this, 26, 20, 27);
    LeadersGrid->setGeometry(0, 80, 1920, 26 * 36 + 4);
    const int widths[] = {50, 290, 65, 125, 40, 125, 40, 135, 50, 6, 4, 50, 290, 65, 125, 40, 125, 40, 125, 50};
    const char *headers[] = {"Bib", " Name", "Class", "Run 1", "Rnk", "Run 2", "Rnk", "Total", "Rnk"};
    QFont small(QStringLiteral("Arial"));
    small.setPixelSize(25);
    for (int c = 0; c < 20; ++c) {
        LeadersGrid->setColumnWidth(c, widths[c]);
        // Column within its block: 0 to 8 stay as they are and 11 to 19 become 0 to 8, so column
        // 13 is 2, the class. The gap columns give -2 and -1, which match none of the tests below.
        const int inBlock = c < 9 ? c : c - 11;
        for (int r = 0; r < 26; ++r) {
            QTableWidgetItem *item = LeadersGrid->item(r, c);
            item->setTextAlignment((inBlock == 1 || inBlock == 2 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
            if (inBlock == 4 || inBlock == 6 || inBlock == 8)
                item->setFont(small);
            // Column 10 is 4 pixels wide, so its white background draws a line between the blocks.
            if (c == 10)
                item->setBackground(QColor(255, 255, 255));
        }
        // Keeps the gap columns' negative numbers from being used as an index into headers.
        if (c < 9 || c >= 11)
            SetCell(LeadersGrid, 0, c, QString::fromLatin1(headers[inBlock]));
    }
    for (int r = 0; r < 26; ++r)
        LeadersGrid->setRowHeight(r, 36);

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(500);
    connect(Timer, &QTimer::timeout, this, [this] {
        if (isVisible())
            Tick();
    });
    Timer->start();
}

void TDSPostingBoardForm::Tick()
{
    GuardedVoid("DSPostingBoard", 101, [&] {
        const SexType &half = CurrentHalf();
        const SingleCourseScreenView *view = station_.Displays.ScreenView();
        const bool club = view && view->ClubInsteadOfClass();
        const int run = view && view->RunNumber() == 2 ? 2 : 1;
        DSSetText(RaceNameLabel, (Race.CurrentSex == 2 ? QStringLiteral("WOMEN") : QStringLiteral("MEN")) +
                                     QStringLiteral(" - ") + half.NonComp.Header.RaceName);
        const QString header = club ? QStringLiteral("Club") : QStringLiteral("Class");
        // The third column of each block shows club or class as the view asks, so both headers, in
        // columns 2 and 13, are rewritten to agree with the cells.
        SetCell(LeadersGrid, 0, 2, header);
        SetCell(LeadersGrid, 0, 13, header);
        // 60 ticks of 500 ms make 30 seconds between swaps.
        if (++TickCounter % 60 == 0) {
            // The caption's own visibility serves as the switch, so no extra flag is kept. All
            // four widgets are set from it and the two pairs stay opposite.
            const bool presented = PresentedCaption->isVisibleTo(this);
            PresentedCaption->setVisible(!presented);
            PresentedPicture->setVisible(!presented);
            DesignedCaption->setVisible(presented);
            DesignedPicture->setVisible(presented);
        }
        const QList<int> order = DSBibOrder(half);
        // A page is 50 competitors, the two blocks of 25 rows.
        const int pages = Paging.Tick(int(order.size()), 50, 60, 1);
        DSSetText(PageLabel, DSPageLabel(Paging.LeaderPage, pages));
        const QList<DSCellRow> slots = DSPostingSlots(half, run, order, Paging.LeaderPage, club, qint32(TimeOfDayMs()));
        for (int j = 0; j < slots.size(); ++j) {
            // Fills the left block downwards and then the right one: slot 24 goes to row 25 on the
            // left, and slot 25 to row 1 from column 11. Slots beyond 49 would write over the
            // right block again.
            const int row = j % 25 + 1;
            const int first = j < 25 ? 0 : 11;
            for (int c = 0; c < 9; ++c) {
                SetCell(LeadersGrid, row, first + c, slots[j].Cells[c]);
                SetCellColor(LeadersGrid, row, first + c, slots[j].Color);
            }
        }
    });
}

void TDSPostingBoardForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    DSPlaceBeside(this, anchor_);
    Paging.Restart();
    // Gives the caption pair now on display a full 30 seconds before the next swap.
    TickCounter = 0;
}

// ---------------------------------------------------------------------------------------------

TDSDisplayImageForm::TDSDisplayImageForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DSDisplayImageForm"));
    setWindowTitle(QStringLiteral("Single Course Digital Scoreboard Display Image"));
    auto *layout = new QVBoxLayout(this);
    for (const char *line :
         {"Due to Covid-19 you may not want to display rankings on a public display potentially creating a group of "
          "racers on one place.",
          "If an image is selected below it will display instead of the Rankings section of the Digital Scoreboard "
          "screen.",
          "The image could be anything you want: a blank image, an 'image' that's just text, or a photo.",
          "The image will be stretched/shrunk to fit the space, but the ideal dimensions are 938 pixels wide by 636 "
          "pixels high."}) {
        auto *label = new QLabel(QString::fromLatin1(line), this);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    GraphicEdit = new QLineEdit(this);
    GraphicEdit->setObjectName(QStringLiteral("GraphicEdit"));
    // The path can be changed by Select File or Clear alone, so the field agrees with the setting.
    GraphicEdit->setReadOnly(true);
    SelectFileButton = new QPushButton(QStringLiteral("Select File"), this);
    ClearButton = new QPushButton(QStringLiteral("Clear"), this);
    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    NoteLabel = new QLabel(this);
    NoteLabel->setObjectName(QStringLiteral("NoteLabel"));
    NoteLabel->hide();
    auto *file = new QHBoxLayout;
    file->addWidget(new QLabel(QStringLiteral("File:"), this));
    file->addWidget(GraphicEdit, 1);
    file->addWidget(SelectFileButton);
    file->addWidget(ClearButton);
    layout->addLayout(file);
    layout->addWidget(NoteLabel);
    layout->addWidget(CloseButton, 0, Qt::AlignRight);
    connect(SelectFileButton, &QPushButton::clicked, this, &TDSDisplayImageForm::SelectFileClick);
    connect(ClearButton, &QPushButton::clicked, this, &TDSDisplayImageForm::ClearClick);
    // There is nothing to confirm on closing, because both other buttons change the setting as
    // soon as they are clicked.
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
}

namespace {

// The note is needed because TDSTimingForm reads the setting in its showEvent and not on its
// ticks.
void ShowImageNote(QLabel *note)
{
    note->setText(QStringLiteral("Note: If the Digital Scoreboard screen is already being displayed\n"
                                 "it will need to be closed and reopened for this to take effect."));
    note->show();
}

} // namespace

void TDSDisplayImageForm::SelectFileClick()
{
    GuardedVoid(Module, 208, [&] {
        const QString name = ThePrompts().chooseOpenFile(
            QStringLiteral("Select File"), QString(), QStringLiteral("Image Files|*.bmp;*.gif;*.jpg;*.jpeg;*.png;*.tif;*.tiff"));
        // A blank name leaves the field, the setting and the note as they were.
        if (name.trimmed().isEmpty())
            return;
        GraphicEdit->setText(name);
        ScoreboardSettings.DSReplacementGraphic = name;
        ShowImageNote(NoteLabel);
    });
}

void TDSDisplayImageForm::ClearClick()
{
    GuardedVoid(Module, 209, [&] {
        GraphicEdit->clear();
        // With an empty setting TDSTimingForm shows the leaders again at its next opening.
        ScoreboardSettings.DSReplacementGraphic.clear();
        ShowImageNote(NoteLabel);
    });
}

void TDSDisplayImageForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Takes the path from the setting at each show, so a change made elsewhere appears as well.
    GraphicEdit->setText(ScoreboardSettings.DSReplacementGraphic);
}

} // namespace pistora
