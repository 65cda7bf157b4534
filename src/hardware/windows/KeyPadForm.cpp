/*
 * Turns the records of the keypad log into a scores grid and a leader grid, and carries the
 * operator's clicks back into Scoring, which holds the scores. A 100 ms timer drives it: a tick
 * copies the window's settings into Scoring with takeChoices, lets Scoring work through the log
 * and redraws. Clicks that change scores go the same way: settings first, then Scoring, then the
 * grids, which are only views. The leader rows and changed lines also go to the announcer window.
 * The timer runs from FormShow until a close is accepted, so a closed window takes nothing from
 * the log.
 */
#include "hardware/windows/KeyPadForm.h"

#include "core/base/Clock.h"
#include "core/base/ErrorTrace.h"
#include "core/base/NumberText.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "core/model/RaceData.h"
#include "core/model/TimingLogData.h"
#include "hardware/rules/ActionSportsFile.h"
#include "hardware/rules/DaktronicsBoard.h"
#include "hardware/windows/AnnouncerScreenForm.h"
#include "hardware/windows/KeyPadLogForm.h"
#include "widgets/DialogButtons.h"
#include "widgets/TabControls.h"
#include "widgets/WindowRoom.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace pistora {

namespace {

// Goes with a different number in each guarded method here, 501 to 511, so a new guarded method
// needs a number of its own.
const char *const Module = "KeyPad";

// Judges count from 1: judge 1 gives 'A', judge 3 gives 'A' + 3 - 1 = 'C'. There is no range
// check, so the caller must pass a judge that exists.
QString JudgeLetter(int judge)
{
    return QString(QChar(char16_t(u'A' + judge - 1)));
}

} // namespace

// Both windows are kept as plain pointers that this class does not delete. Either may be null, and
// the handlers test for that before use.
TKeyPadForm::TKeyPadForm(TKeyPadLogForm *log, TAnnouncerScreenForm *announcer, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), log_(log), announcer_(announcer)
{
    setObjectName(QStringLiteral("KeyPadForm"));
    setWindowTitle(QStringLiteral("Keypad Interface"));
    // Closing only hides the window, so Scoring and its rows are still there for whoever receives
    // Closed, until the owner deletes the object.
    setAttribute(Qt::WA_DeleteOnClose, false);
    build();
    // Left stopped here; FormShow starts it, so no tick runs before the window is first shown.
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TKeyPadForm::Timer1Timer);
    Scoring.ActionSportsPath = ActionSportsFilePath();
}

TKeyPadForm::~TKeyPadForm() = default;

void TKeyPadForm::build()
{
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    RunNumberRadio = new TRadioGroup(QStringLiteral("Run Number"), this, 3);
    RunNumberRadio->setObjectName(QStringLiteral("RunNumberRadio"));
    top->addWidget(RunNumberRadio);
    auto *middle = new QVBoxLayout;
    RoundDescriptionLabel = new QLabel(this);
    RoundDescriptionLabel->setObjectName(QStringLiteral("RoundDescriptionLabel"));
    middle->addWidget(RoundDescriptionLabel);
    auto *heat = new QHBoxLayout;
    heat->addWidget(new QLabel(QStringLiteral("Heat (if checked in header)"), this));
    HeatEdit = new QLineEdit(this);
    HeatEdit->setObjectName(QStringLiteral("HeatEdit"));
    HeatEdit->setMaxLength(1);
    HeatEdit->setMaximumWidth(30);
    heat->addWidget(HeatEdit);
    heat->addStretch();
    middle->addLayout(heat);
    top->addLayout(middle);
    auto *checks = new QGridLayout;
    AutoToDakCheckBox = new QCheckBox(QStringLiteral("Automatically send score"), this);
    AutoToDakCheckBox->setObjectName(QStringLiteral("AutoToDakCheckBox"));
    AutoToDakCheckBox->setChecked(true);
    checks->addWidget(AutoToDakCheckBox, 0, 0);
    checks->addWidget(new QLabel(QStringLiteral("to Dak when OK received"), this), 1, 0);
    TwoSetsJudgesCheckBox = new QCheckBox(QStringLiteral("Two Sets of Judges"), this);
    TwoSetsJudgesCheckBox->setObjectName(QStringLiteral("TwoSetsJudgesCheckBox"));
    checks->addWidget(TwoSetsJudgesCheckBox, 2, 0);
    HelpButton = new QPushButton(QStringLiteral("?"), this);
    HelpButton->setObjectName(QStringLiteral("HideHelpButton"));
    HelpButton->setMaximumWidth(24);
    checks->addWidget(HelpButton, 2, 1);
    ActionSportsCheckBox = new QCheckBox(QStringLiteral("Results to Action Sports"), this);
    ActionSportsCheckBox->setObjectName(QStringLiteral("ActionSportsCheckBox"));
    ActionSportsCheckBox->setChecked(true);
    checks->addWidget(ActionSportsCheckBox, 3, 0);
    top->addLayout(checks);
    auto *buttons = new QGridLayout;
    // Captures the local grid by reference, so it may only be called inside build(). The object
    // name is separate from the caption and is what findChild would look up.
    const auto button = [&](const char *name, const char *caption, int row, int column) {
        auto *b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b, row, column);
        return b;
    };
    ShowKeyPadLogButton = button("ShowKeyPadLogButton", "Show Key Pad Log", 0, 0);
    DakControlButton = button("DakControlButton", "Dak Control", 1, 0);
    SpeedButton1 = button("SpeedButton1", "Add Competitor", 2, 0);
    LeadersToDakButton = button("LeadersToDakButton", "Leaders to Dak", 0, 1);
    SpeedButton2 = button("SpeedButton2", "Announcer Screen", 1, 1);
    CloseButton = button("CloseButton", "Close", 2, 1);
    top->addLayout(buttons);
    layout->addLayout(top);

    ScoresGrid = new QTableWidget(1, KeyPadGridColumns, this);
    ScoresGrid->setObjectName(QStringLiteral("ScoresGrid"));
    ScoresGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ScoresGrid->verticalHeader()->hide();
    // One width for each KeyPadGridColumn, in the same order. MadeAtCol (index 10) is 1 pixel
    // wide: the cell is filled but the user does not see it as a column.
    const int widths[KeyPadGridColumns] = {30, 100, 45, 45, 45, 45, 45, 45, 55, 60, 1, 25, 25, 55};
    for (int c = 0; c < KeyPadGridColumns; ++c)
        ScoresGrid->setColumnWidth(c, widths[c]);
    layout->addWidget(ScoresGrid, 2);
    LeaderGrid = new QTableWidget(10, 6, this);
    LeaderGrid->setObjectName(QStringLiteral("LeaderGrid"));
    LeaderGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LeaderGrid->setSelectionMode(QAbstractItemView::NoSelection);
    LeaderGrid->verticalHeader()->hide();
    const int leaderWidths[6] = {30, 150, 60, 60, 60, 70};
    for (int c = 0; c < 6; ++c)
        LeaderGrid->setColumnWidth(c, leaderWidths[c]);
    layout->addWidget(LeaderGrid, 1);
    auto *status = new QStatusBar(this);
    const int panelWidths[3] = {324, 140, 50};
    for (int i = 0; i < 3; ++i) {
        StatusPanel[i] = new QLabel(this);
        StatusPanel[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        StatusPanel[i]->setMinimumWidth(panelWidths[i]);
        // Only the first panel stretches, since it shows the Action Sports error text, which can
        // be long.
        status->addWidget(StatusPanel[i], i == 0 ? 1 : 0);
    }
    layout->addWidget(status);

    // The Daktronics buttons wait for the board the main window hands over.
    DakControlButton->setEnabled(false);
    LeadersToDakButton->setEnabled(false);

    connect(ShowKeyPadLogButton, &QPushButton::clicked, this, &TKeyPadForm::ShowKeyPadLogButtonClick);
    connect(DakControlButton, &QPushButton::clicked, this, &TKeyPadForm::DakControlButtonClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &TKeyPadForm::SpeedButton1Click);
    connect(LeadersToDakButton, &QPushButton::clicked, this, &TKeyPadForm::LeadersToDakButtonClick);
    connect(SpeedButton2, &QPushButton::clicked, this, &TKeyPadForm::SpeedButton2Click);
    connect(HelpButton, &QPushButton::clicked, this, &TKeyPadForm::HideHelpButtonClick);
    connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
    // Qt counts rows from 0, while ScoresGridClick and the row calls of Scoring count from 1. The
    // column stays as it is because KeyPadGridColumn also starts at 0.
    connect(ScoresGrid, &QTableWidget::cellClicked, this,
            [this](int row, int column) { ScoresGridClick(row + 1, column); });
    // takeChoices has to come first, so that Scoring.RunNumber is already the new run when the
    // best column is worked out.
    connect(RunNumberRadio, &TRadioGroup::ItemIndexChanged, this, [this] {
        takeChoices();
        Scoring.UpdateBestColumn();
        ShowScores();
    });
    // No takeChoices is needed here, because ShowLeaders calls it itself before it asks for the
    // leaders.
    connect(HeatEdit, &QLineEdit::textChanged, this, [this] { ShowLeaders(); });
    CloseOnEscape(this);
    FitWindowToRoom(this, QSize(720, 560));
}

// Copies the widgets' state into Scoring, so the rules work with what is on the screen. The check
// boxes have no handlers of their own: a changed tick mark gets through here, at the latest with
// the next timer tick. A method that depends on these settings should call this before it calls
// Scoring.
void TKeyPadForm::takeChoices()
{
    // The radio index starts at 0 and runs start at 1, so index 2 is run 3. An index of -1 would
    // give 0 and is raised to run 1.
    Scoring.RunNumber = qMax(1, RunNumberRadio->ItemIndex() + 1);
    Scoring.AutoToDak = AutoToDakCheckBox->isChecked();
    Scoring.TwoSetsOfJudges = TwoSetsJudgesCheckBox->isChecked();
    Scoring.ActionSports = ActionSportsCheckBox->isChecked();
    Scoring.Heat = HeatEdit->text();
    // The callback may be unset; it is tested first because calling an empty std::function throws.
    // Unset counts as false.
    Scoring.RankingsByHeat = RankingsByHeat && RankingsByHeat();
    Scoring.RaceName = CurrentHeader().RaceName;
    // Set again on each call, so a board attached or removed while the window is open changes the
    // buttons by the next tick.
    DakControlButton->setEnabled(Scoring.Dak != nullptr);
    LeadersToDakButton->setEnabled(Scoring.Dak != nullptr);
}

void TKeyPadForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimized window is
    // restored. Running FormShow for those would put the run choice back to InitialRunNumber.
    if (!event->spontaneous())
        FormShow();
}

void TKeyPadForm::FormShow()
{
    GuardedVoid(Module, 501, [this] {
        Timer1->start();
        const HeaderDataType &h = CurrentHeader();
        QStringList runs;
        // At least one run is offered even if SnowboardBestOf is 0, and never more than
        // MaxJudgedRuns.
        for (int r = 1; r <= qBound(1, h.SnowboardBestOf, MaxJudgedRuns); ++r)
            runs << QString::number(r);
        // With signals on, changing the items or the index could run the ItemIndexChanged handler
        // while the choice is only half set. The calls at the end of this method do the copying
        // and drawing instead.
        RunNumberRadio->blockSignals(true);
        RunNumberRadio->SetItems(runs);
        // Bounded to the runs listed: with three runs, an InitialRunNumber of 5 becomes 3, which
        // is index 2.
        RunNumberRadio->SetItemIndex(qBound(1, InitialRunNumber, int(runs.size())) - 1);
        RunNumberRadio->blockSignals(false);
        RoundDescriptionLabel->setText(RoundDescription(h.SnowboardCurrentRound));
        QStringList headers{QStringLiteral("Bib"), QStringLiteral("Name")};
        const QStringList judges{QStringLiteral("   - A -"), QStringLiteral("   - B -"), QStringLiteral("   - C - "),
                                 QStringLiteral("   - D - "), QStringLiteral("   - E - "), QStringLiteral("   - F - ")};
        // A to C keep their titles whatever the number of judges; D to F get one only if the
        // header has that many. With 5 judges the F title is blank, but the column stays, so the
        // column numbers do not shift. The list needs a title for each judge up to MaxJudges.
        for (int j = 1; j <= MaxJudges; ++j)
            headers << (j <= 3 || j <= h.SnowboardNumJudges ? judges[j - 1] : QString());
        headers << QStringLiteral(" Score") << QStringLiteral(" status") << QString() << QStringLiteral("Dak")
                << QStringLiteral("Rem") << QStringLiteral("Best");
        ScoresGrid->setHorizontalHeaderLabels(headers);
        LeaderGrid->setHorizontalHeaderLabels(LeaderGridHeaders(h.SnowboardBestOf));
        takeChoices();
        ShowScores();
        ShowLeaders();
    });
}

void TKeyPadForm::Timer1Timer()
{
    GuardedVoid(Module, 502, [this] {
        takeChoices();
        const QString clock = TheClock().now().time().toString(QStringLiteral("h:mm:ss ap")) + QString(6, QLatin1Char(' '));
        // The text changes once a second while the timer ticks ten times, so this test also holds
        // SendActiveToDak to about one call a second.
        if (StatusPanel[2]->text() != clock) {
            StatusPanel[2]->setText(clock);
            Scoring.SendActiveToDak();
        }
        // Taken before processing, because ProcessKeyPadScores gets the log itself and can write
        // notes into it. QList shares its data until one side changes, so the copy costs little on
        // a tick without changes.
        const QList<KeyPadLogRowType> before = KeyPadLog().Rows;
        const KeyPadScoring::Shown shown = Scoring.ProcessKeyPadScores(KeyPadLog(), qint32(TimeOfDayMs()));
        if (!shown.Lines.isEmpty()) {
            if (before != KeyPadLog().Rows)
                Q_EMIT LogChanged();
            followShown(shown);
        }
        // Drawn on each tick even without new records, because the status text depends on the
        // current time.
        ShowScores();
    });
}

// Shared by the timer tick and by an OK given by hand in ScoresGridClick, so both reach the other
// displays in the same way. The leaders come before the visibility test because ShowLeaders fills
// this window's grid too.
void TKeyPadForm::followShown(const KeyPadScoring::Shown &shown)
{
    ShowLeaders();
    if (!announcer_ || !announcer_->isVisible())
        return;
    for (const QString &bib : shown.Confirmed)
        announcer_->AddToRecent(Scoring, bib);
    for (int line : shown.Lines)
        announcer_->ShowLine(Scoring, line);
}

// Creates the item on first use and afterwards sets the text only if it differs. The grids are
// redrawn many times a second, and this keeps unchanged cells from being repainted. Row and column
// are 0-based here.
void TKeyPadForm::setCell(QTableWidget *grid, int row, int column, const QString &text)
{
    QTableWidgetItem *item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem(text);
        // Alignment is given once, at creation. It covers the judge, score and status columns, 2
        // to 9, of the scores grid.
        if (grid == ScoresGrid && column >= FirstJudgeCol && column <= StatusCol)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The table owns the item from here on and deletes it when the row goes.
        grid->setItem(row, column, item);
    } else if (item->text() != text) {
        item->setText(text);
    }
}

void TKeyPadForm::ShowScores()
{
    GuardedVoid(Module, 503, [this] {
        const qint32 now = qint32(TimeOfDayMs());
        // One row is kept even with no competitors. The loop then finds r = 1 above RowCount() = 0
        // and blanks that row, which clears what a removed competitor left behind.
        const int rows = qMax(1, Scoring.RowCount());
        if (ScoresGrid->rowCount() != rows)
            ScoresGrid->setRowCount(rows);
        for (int r = 1; r <= rows; ++r) {
            if (r > Scoring.RowCount()) {
                for (int c = 0; c < KeyPadGridColumns; ++c)
                    setCell(ScoresGrid, r - 1, c, QString());
                continue;
            }
            const KeyPadScoreRow &line = Scoring.Rows[r - 1];
            setCell(ScoresGrid, r - 1, BibCol, line.Bib);
            setCell(ScoresGrid, r - 1, NameCol, line.Name);
            for (int j = 1; j <= MaxJudges; ++j)
                setCell(ScoresGrid, r - 1, FirstJudgeCol + j - 1, line.JudgeText(j));
            setCell(ScoresGrid, r - 1, ScoreCol, line.ScoreText);
            setCell(ScoresGrid, r - 1, StatusCol, Scoring.StatusText(r, now));
            // A negative MadeAt means there is no time to show, so the cell stays empty.
            setCell(ScoresGrid, r - 1, MadeAtCol, line.MadeAt < 0 ? QString() : QString::number(line.MadeAt));
            setCell(ScoresGrid, r - 1, DakCol, line.Dak ? QStringLiteral("<---") : QString());
            // Has no text of its own; the cell is there to be clicked, which offers to remove the
            // row.
            setCell(ScoresGrid, r - 1, RemCol, QString());
            setCell(ScoresGrid, r - 1, BestCol, line.Best);
        }
        if (StatusPanel[0]->text() != Scoring.ActionSportsError)
            StatusPanel[0]->setText(Scoring.ActionSportsError);
    });
}

void TKeyPadForm::ShowLeaders()
{
    GuardedVoid(Module, 504, [this] {
        takeChoices();
        const QList<std::array<QString, 6>> rows = LeaderRows(Scoring.Leaders(), 10, Scoring.RankingsByHeat);
        // The grid has ten fixed rows. With 4 leaders, rows 5 to 10 are blanked, so earlier
        // entries do not linger; the size test also guards the index.
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 6; ++c)
                setCell(LeaderGrid, r, c, r < rows.size() ? rows[r][size_t(c)] : QString());
        // Passed on even while the announcer window is hidden, unlike the single lines, which are
        // sent only when it is visible.
        if (announcer_)
            announcer_->ShowLeaders(rows);
    });
}

// The column decides what a click does: edit a judge's score, give the OK, toggle the Dak mark or
// remove the row. The row counts from 1.
void TKeyPadForm::ScoresGridClick(int row, int column)
{
    GuardedVoid(Module, 505, [&] {
        takeChoices();
        // The grid shows a blank row when there are no competitors, so a click can land on a row
        // that Scoring does not have.
        if (row < 1 || row > Scoring.RowCount() || Scoring.Rows[row - 1].Bib.isEmpty())
            return;
        const QString bib = Scoring.Rows[row - 1].Bib;
        const int judges = CurrentHeader().SnowboardNumJudges;
        if (column >= FirstJudgeCol && column < FirstJudgeCol + MaxJudges) {
            // The first judge column is 2, so a click in column 4 gives 4 - 2 + 1 = judge 3,
            // letter C.
            const int judge = column - FirstJudgeCol + 1;
            if (judge > judges) {
                ThePrompts().warning(QStringLiteral("Not this many Judges!"));
            } else {
                const QString letter = JudgeLetter(judge);
                // Offered in hundredths, so an answer left as it is keeps the score as it is.
                const qint32 given = Scoring.Rows[row - 1].Score[size_t(judge - 1)];
                // NoScore is a marker and not a score, so it is offered as an empty answer.
                QString answer = given == KeyPadScoreRow::NoScore ? QString() : HundredthsText(given);
                if (ThePrompts().inputQuery(QStringLiteral("Score for Bib ") + bib + QStringLiteral(", Judge ") + letter,
                                            QStringLiteral("Give score or blank it out to clear for Judge ") + letter,
                                            answer)) {
                    // Only an accepted prompt gets here; Cancel leaves the stored score alone.
                    // SetTypedScore returns false for text it does not take.
                    if (!Scoring.SetTypedScore(row, judge, answer))
                        ThePrompts().warning(QStringLiteral("Invalid score"));
                }
                // Runs after the prompt whatever the outcome, also after Cancel or an invalid
                // score.
                Scoring.ClearConfirmation(row);
            }
        } else if (column == StatusCol && !Scoring.Rows[row - 1].Confirmed) {
            // The question is asked only once Scoring finds the row ready; rows already confirmed
            // do not get here.
            if (Scoring.ReadyForOK(row)) {
                if (ThePrompts().confirmYesNo(QStringLiteral("Set status of Bib ") + bib + QStringLiteral(" to OK ?"),
                                              PromptButton::Yes))
                    followShown(Scoring.AcceptScores(row));
            } else {
                ThePrompts().warning(QStringLiteral("Don't have scores for all judges!"));
            }
        } else if (column == DakCol) {
            Scoring.ToggleDak(row);
        } else if (column == RemCol) {
            if (ThePrompts().confirmYesNo(QStringLiteral("Remove Bib ") + bib + QStringLiteral("?"), PromptButton::No))
                Scoring.RemoveRow(row);
        }
        ShowScores();
        if (announcer_ && announcer_->isVisible())
            announcer_->ShowLine(Scoring, 1);
    });
}

void TKeyPadForm::SpeedButton1Click()
{
    GuardedVoid(Module, 506, [this] {
        takeChoices();
        QString bib;
        // Cancel is passed on as an empty bib, so AddCompetitor runs either way. A text it returns
        // is shown as a warning and the grids are not redrawn.
        if (!ThePrompts().inputQuery(QStringLiteral("Add to List"), QStringLiteral("Bib to Add "), bib))
            bib.clear();
        const QString warning = Scoring.AddCompetitor(bib, qint32(TimeOfDayMs()));
        if (!warning.isEmpty()) {
            ThePrompts().warning(warning);
            return;
        }
        ShowScores();
        ShowLeaders();
        if (announcer_ && announcer_->isVisible())
            announcer_->ShowLine(Scoring, 1);
    });
}

void TKeyPadForm::LeadersToDakButtonClick()
{
    GuardedVoid(Module, 507, [this] {
        takeChoices();
        Scoring.LeadersToDak();
        ShowScores();
    });
}

void TKeyPadForm::DakControlButtonClick()
{
    GuardedVoid(Module, 508, [this] {
        // Tested again although the button is disabled without a board: the button is only as
        // fresh as the last takeChoices.
        if (Scoring.Dak)
            Scoring.Dak->ShowControl();
    });
}

void TKeyPadForm::SpeedButton2Click()
{
    GuardedVoid(Module, 509, [this] {
        if (announcer_ && !announcer_->isVisible()) {
            announcer_->show();
            // Fills the window that has just been opened with the current leaders instead of
            // leaving it until the next change.
            ShowLeaders();
        }
    });
}

void TKeyPadForm::ShowKeyPadLogButtonClick()
{
    GuardedVoid(Module, 510, [this] {
        if (log_) {
            log_->show();
            // show() does nothing for a log window that is already open behind others; raise()
            // brings it to the front.
            log_->raise();
        }
    });
}

void TKeyPadForm::HideHelpButtonClick()
{
    ThePrompts().information(
        QStringLiteral("Two Sets of Judges\r\rIf you have 3 judges per person you can have 2 sets of judges.\r\r"
                       "Keypad 1 is still the head judge\rKeypads 2, 3 && 4 are for the 1st set of judges\r"
                       "Keypads 5, 6 && 7 are for the 2nd set of judges"));
}

bool TKeyPadForm::FormCloseQuery()
{
    return Guarded(Module, 511, true, [this] {
        // The user is asked only if there are rows without an OK; otherwise the window may close
        // at once.
        if (!Scoring.UnconfirmedRows())
            return true;
        return ThePrompts().confirmYesNo(QStringLiteral("Scores that are not OK'd will be lost!\r\rClose anyway?"),
                                         PromptButton::No);
    });
}

void TKeyPadForm::closeEvent(QCloseEvent *event)
{
    // A refused close leaves the timer running, so scoring goes on as before.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    Timer1->stop();
    QWidget::closeEvent(event);
    // Emitted last, when the timer has stopped, so a receiver can no longer be overtaken by a
    // tick.
    Q_EMIT Closed();
}

} // namespace pistora
