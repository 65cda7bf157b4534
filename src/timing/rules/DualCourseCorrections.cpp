// Corrections of the dual-course screen: false starts and finishes with their undo, the actions
// of the pop-up (DNF, passes, swaps) and the DNF list that can put a competitor back on course.

#include "timing/rules/DualCourseTiming.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "core/model/ChangeStamps.h"
#include "core/results/Lookup.h"
#include "core/results/RunStatus.h"
#include "timing/rules/SingleCourseOutputs.h"

#include <utility>

namespace pistora {

namespace {

// The main timing code traces under the same text with numbers from 101 to 302. The corrections
// use 401 to 407, so a traced number still points to one method.
const char *const Module = "DualCourse";

const char *Side(const DualCourseState &course)
{
    return course.Number == 1 ? "Left" : "Right";
}

} // namespace

// ---- false impulses ---------------------------------------------------------------------------

bool DualCourseTiming::runCorrection(int traceLine, const std::function<void()> &work)
{
    // Pressed while the screen is busy, a button does nothing (the window gives the focus back).
    const bool ran = Guard.TryRun([&] { GuardedVoid(Module, traceLine, work); });
    // True means that the guard let the work run, not that something was corrected: the early
    // returns inside the work come here too.
    if (ran)
        RefreshFinishedRows();
    Q_EMIT Changed();
    return ran;
}

// Takes back the latest start of the course. Its times go to the undo buffer, and the competitor
// leaves the course and stands in the gate again for the next start impulse.
bool DualCourseTiming::FalseStartButtonClick(int courseNumber)
{
    return runCorrection(401, [&] {
        DualCourseState &course = Course(courseNumber);
        if (course.OnCourseBib(7).isEmpty())
            return;
        // The one who started last: the top of the occupied rows.
        int row = 7;
        for (int r : {1, 3, 5, 7})
            if (!course.OnCourseBib(r).isEmpty()) {
                row = r;
                break;
            }
        const QString bib = course.OnCourseBib(row);
        int position = 0;
        if (!find(bib, position))
            return;
        CompetitorType &competitor = CurrentHalf().Comp[position];
        TimeType &times = competitor.Time[course.Spec->Run];
        PushFalseImpulse(*course.FalseStartUndo, times.SystemStart, times.Start);
        // Only the start goes: the run's audit lines, backup times and published start stay.
        times.Start = 0;
        // Clearing this row leaves no gap, since the rows with lower numbers were found empty.
        course.OnCourseGrid.ClearRow(row);
        // The cell alone is not enough: starts go to StartBibKeep, which commitGate fills from the
        // cell.
        course.StartGrid.SetCell(1, 0, bib);
        commitGate(course);
        AddLogLine(QStringLiteral("False start,  bib ") + bib);
        UpdateRunningScoreboards();
        queueLive(position, QStringLiteral("A"));
        MarkCompetitorChanged(competitor);
        updateButtons();
    });
}

// Puts the last finisher back on course as the next to finish. Row 1 must be empty, because
// everyone still on course moves one place away from the finish to free row 7.
bool DualCourseTiming::FalseFinishButtonClick(int courseNumber)
{
    return runCorrection(402, [&] {
        DualCourseState &course = Course(courseNumber);
        const QString bib = course.LastFinisher();
        if (bib.isEmpty() || !course.OnCourseBib(1).isEmpty())
            return;
        // Looked up first: a finisher who cannot be found stays where he is.
        int position = 0;
        if (!find(bib, position))
            return;
        // Goes from row 1 towards row 7 so that each bib is read before its row is overwritten.
        // With 12 in row 7 and 14 in row 5, 14 moves to row 3 and 12 to row 5.
        for (int r = 1; r < 7; r += 2)
            course.OnCourseGrid.SetCell(r, 0, course.OnCourseBib(r + 2));
        course.OnCourseGrid.SetCell(7, 0, bib);
        CompetitorType &competitor = CurrentHalf().Comp[position];
        const int run = course.Spec->Run;
        TimeType &times = competitor.Time[run];
        // A finish has no system start to keep, so 0 fills that place; UndoFFButtonClick reads the
        // finish time alone.
        PushFalseImpulse(*course.FalseFinishUndo, 0, times.Finish);
        times.Finish = 0;
        // A run under way carries StatusDNS, as StartReceived sets it, until a finish changes it
        // to StatusTime.
        SetRunStatus(competitor, run, StatusDNS);
        RemoveFromFinished(course, bib);
        AddLogLine(QStringLiteral("False finish, bib ") + bib);
        UpdateRunningScoreboards();
        queueLive(position, QString::fromLatin1(course.Spec->LiveStart));
        MarkCompetitorChanged(competitor);
        updateButtons();
    });
}

// Replays the kept start through StartReceived, so it goes to whoever stands in the gate now,
// which need not be the competitor it was taken from. Row 1 is checked first because a full course
// would refuse the start.
bool DualCourseTiming::UndoFSButtonClick(int courseNumber)
{
    return runCorrection(403, [&] {
        DualCourseState &course = Course(courseNumber);
        FalseImpulseUndoType &undo = *course.FalseStartUndo;
        if (undo.UndoCount < 1 || !course.OnCourseBib(1).isEmpty())
            return;
        AddLogLine(QString::fromLatin1(Side(course)) + QStringLiteral(" Undo false start"));
        // Sequence 0: no queue row is marked. A refused replay keeps the time for another try.
        if (StartReceived(courseNumber, 0, qint32(undo.UndoSystemStarts[1]), undo.UndoTimes[1]))
            UndoFalseImpulse(undo);
        else
            AddLogLine(QString::fromLatin1(Side(course)) + QStringLiteral(" Undo false start not done, the start ") +
                       LogTime(undo.UndoTimes[1]) + QStringLiteral(" is kept"));
    });
}

// Replays the kept finish for the competitor now in row 7, under the same checks as a live
// impulse, the minimum time included.
bool DualCourseTiming::UndoFFButtonClick(int courseNumber)
{
    return runCorrection(404, [&] {
        DualCourseState &course = Course(courseNumber);
        FalseImpulseUndoType &undo = *course.FalseFinishUndo;
        if (undo.UndoCount < 1)
            return;
        AddLogLine(QString::fromLatin1(Side(course)) + QStringLiteral(" Undo false finish"));
        // The kept time is given up once the finish has been assigned. With nobody on course
        // FinishReceived gives false, and the time stays for another try.
        if (FinishReceived(courseNumber, 0, undo.UndoTimes[1]))
            UndoFalseImpulse(undo);
        else
            AddLogLine(QString::fromLatin1(Side(course)) +
                       QStringLiteral(" Undo false finish not done, the finish ") + LogTime(undo.UndoTimes[1]) +
                       QStringLiteral(" is kept"));
    });
}

// ---- the pop-up -------------------------------------------------------------------------------

DualPopUpItems DualCourseTiming::PopUpItems(int kind, int row, const QString &bib) const
{
    // Reads the grids as they are now and changes nothing. DoPopUpAction looks up the rows and
    // bibs again before it acts, so the two must agree on which neighbour is meant.
    DualPopUpItems items;
    const DualCourseState &course = Course(CourseOfKind(kind));
    // Kinds come in groups of three: kind 5 gives (5 - 1) % 3 = 1, an on-course grid.
    const int grid = (kind - 1) % 3; // 0 gate, 1 on course, 2 finished
    items.DNF = grid != 0;
    items.Edit = !bib.startsWith(u'F', Qt::CaseInsensitive) && !bib.startsWith(u'P', Qt::CaseInsensitive);
    if (grid == 1) {
        // Row 7 is nearest the finish, so row + 2 holds the one just ahead and row - 2 the one
        // just behind. From row 5 these are rows 7 and 3.
        if (row != 7 && row + 2 <= 7 && !course.OnCourseBib(row + 2).isEmpty()) {
            items.PassedBib = true;
            items.PassedBibCaption = QStringLiteral("&Passed bib ") + course.OnCourseBib(row + 2);
        }
        if (row != 1 && row - 2 >= 1 && !course.OnCourseBib(row - 2).isEmpty()) {
            items.WasPassedBy = true;
            items.WasPassedByCaption = QStringLiteral("&Was passed by bib ") + course.OnCourseBib(row - 2);
        } else {
            items.WasPassedByCaption = QStringLiteral("&Was passed by bib . . .");
        }
    } else {
        items.WasPassedByCaption = QStringLiteral("&Was passed by bib . . .");
    }
    // The gate cannot swap with itself, nor the finished list with its own last finisher.
    items.SwapWithStart = grid != 0;
    items.SwapWithFinisher = grid != 2 && !course.LastFinisher().isEmpty();
    return items;
}

void DualCourseTiming::swapRuns(int run, CompetitorType &a, CompetitorType &b)
{
    // The runs change hands; each competitor keeps his own audit lines, which say what was done
    // to him.
    TimeType &ta = a.Time[run];
    TimeType &tb = b.Time[run];
    // The whole run is exchanged first, times and status together; the second swap then brings
    // each Audit back to its owner.
    std::swap(ta, tb);
    std::swap(ta.Audit, tb.Audit);
    MarkCompetitorChanged(a);
    MarkCompetitorChanged(b);
}

// Carries out one entry of the pop-up. The commit, the redraw and the button states after the
// switch serve every case, so a case that finds nothing to do just breaks.
void DualCourseTiming::DoPopUpAction(int kind, int row, const QString &bib, DualPopUpAction action)
{
    GuardedVoid(Module, 405, [&] {
        DualCourseState &course = Course(CourseOfKind(kind));
        const int grid = (kind - 1) % 3;
        const int run = course.Spec->Run;
        SexType &half = CurrentHalf();
        int position = 0;
        const bool isCompetitor = find(bib, position);
        switch (action) {
        case DualPopUpAction::DNF: {
            AddLogLine(QStringLiteral("DNF bib ") + bib);
            AddToDNFList(QString::fromLatin1(course.Spec->Letter), bib);
            // The clicked bib may be on course or finished, so both removals are tried; one that
            // does not find it changes nothing.
            RemoveFromCourse(course, bib);
            RemoveFromFinished(course, bib);
            if (isCompetitor) {
                queueLive(position, QString::fromLatin1(course.Spec->LiveFinish));
                MarkCompetitorChanged(half.Comp[position]);
            }
            UpdateRunningScoreboards();
            break;
        }
        case DualPopUpAction::PassedBib:
        case DualPopUpAction::WasPassedBy: {
            if (grid != 1)
                break;
            const bool passed = action == DualPopUpAction::PassedBib;
            const int other = passed ? row + 2 : row - 2;
            const QString otherBib = course.OnCourseBib(other);
            if (other < 1 || other > 7 || otherBib.isEmpty())
                break;
            AddLogLine(QStringLiteral("Bib ") + bib + (passed ? QStringLiteral(" passed bib ") : QStringLiteral(" was passed by bib ")) +
                       otherBib);
            // The order on course changes, the recorded starts do not. If 12 in row 5 passed 10 in
            // row 7, 12 moves to row 7 and takes the next finish.
            course.OnCourseGrid.SetCell(row, 0, otherBib);
            course.OnCourseGrid.SetCell(other, 0, bib);
            UpdateRunningScoreboards();
            break;
        }
        case DualPopUpAction::SwapWithStart: {
            // The committed gate bib counts here, not text that may still be in the cell.
            const QString gate = course.StartBibKeep;
            int gatePosition = 0;
            if (grid == 0 || !isCompetitor || !find(gate, gatePosition) || gatePosition == position)
                break;
            AddLogLine(QStringLiteral("Starter, bib ") + gate + QStringLiteral(" swapped with bib ") + bib);
            swapRuns(run, half.Comp[gatePosition], half.Comp[position]);
            // The started run now belongs to the competitor from the gate, so his bib takes the
            // clicked row and the clicked one goes to the gate.
            TTimingGrid &clicked = grid == 1 ? course.OnCourseGrid : course.FinishedGrid;
            clicked.SetCell(row, 0, half.Comp[gatePosition].Bib);
            course.StartGrid.SetCell(1, 0, half.Comp[position].Bib);
            UpdateRunningScoreboards();
            queueLive(position, QStringLiteral("A"));
            queueLive(gatePosition, QString::fromLatin1(course.Spec->LiveStart));
            break;
        }
        case DualPopUpAction::SwapWithFinisher: {
            const QString finisher = course.LastFinisher();
            int finisherPosition = 0;
            if (grid == 2 || !isCompetitor || !find(finisher, finisherPosition) || finisherPosition == position)
                break;
            AddLogLine(QStringLiteral("Finisher, bib ") + finisher + QStringLiteral(" swapped with bib ") + bib);
            swapRuns(run, half.Comp[finisherPosition], half.Comp[position]);
            // The finisher takes the place that was clicked, in the gate or on course. The clicked
            // competitor goes to the top of the finished list with the finish that changed hands.
            if (grid == 0)
                course.StartGrid.SetCell(1, 0, half.Comp[finisherPosition].Bib);
            else
                course.OnCourseGrid.SetCell(row, 0, half.Comp[finisherPosition].Bib);
            course.FinishedGrid.SetCell(1, 0, half.Comp[position].Bib);
            UpdateRunningScoreboards();
            queueLive(position, QStringLiteral("A"));
            queueLive(finisherPosition, QString::fromLatin1(course.Spec->LiveStart));
            break;
        }
        case DualPopUpAction::Edit:
        case DualPopUpAction::None: break;
        }
        // The swaps write the gate's cell but not StartBibKeep; without this the next start would
        // still go to the old bib.
        commitGate(course);
        RefreshFinishedRows();
        updateButtons();
    });
    Q_EMIT Changed();
}

// ---- the DNF list -----------------------------------------------------------------------------

void DualCourseTiming::AddToDNFList(const QString &letter, const QString &bib)
{
    GuardedVoid(Module, 406, [&] {
        int position = 0;
        if (!find(bib, position))
            return;
        // An empty list still has its heading and one blank row. The first entry fills that row;
        // later ones are inserted at row 1, so the newest stands on top.
        if (TrashGrid.RowCount() > 2 || !TrashGrid.Cell(1, 0).isEmpty())
            TrashGrid.InsertRow(1);
        CompetitorType &competitor = CurrentHalf().Comp[position];
        SetRunStatus(competitor, letter == QLatin1String("R") ? 2 : 1, StatusDNF);
        TrashGrid.SetCell(1, 0, letter);
        TrashGrid.SetCell(1, 1, competitor.Bib);
        TrashGrid.SetCell(1, 2, competitor.Name);
    });
}

// Drops the first row that matches both letter and bib, since a competitor may have a DNF on each
// course. Upper and lower case in the bib count as the same.
void DualCourseTiming::RemoveFromDNFList(const QString &letter, const QString &bib)
{
    const QString upper = UpperCaseAscii(bib);
    for (int row = 1; row < TrashGrid.RowCount(); ++row) {
        if (TrashGrid.Cell(row, 0) != letter || UpperCaseAscii(TrashGrid.Cell(row, 1)) != upper)
            continue;
        // One row stays under the heading: the last entry is blanked, not removed, which
        // AddToDNFList relies on to find a row to fill.
        if (TrashGrid.RowCount() > 2)
            TrashGrid.RemoveRow(row);
        else
            TrashGrid.ClearRow(row);
        return;
    }
}

// Puts a competitor from the DNF list back on course at the place his start time gives him. It
// takes a known course letter, a free row 1, a yes to the question and a recorded start; otherwise
// the lists stay as they are.
bool DualCourseTiming::TrashGridClick(int row)
{
    return runCorrection(407, [&] {
        if (row < 1)
            return;
        const QString letter = TrashGrid.Cell(row, 0);
        const QString bib = TrashGrid.Cell(row, 1);
        int number = 0;
        if (letter == QLatin1String("L"))
            number = 1;
        else if (letter == QLatin1String("R"))
            number = 2;
        if (number == 0 || bib.isEmpty())
            return;
        DualCourseState &course = Course(number);
        if (!course.OnCourseBib(1).isEmpty())
            return; // four on course: no place
        // The guard is held while the question is open, so ticks leave their impulses in the queue
        // and row 1 is still free when the answer comes.
        if (!ThePrompts().confirmYesNo(QStringLiteral("Bib ") + bib + QStringLiteral("\r\r") +
                                           QStringLiteral("Undo DNF and put back on course ?"),
                                       PromptButton::Yes))
            return;
        const int run = course.Spec->Run;
        SexType &half = CurrentHalf();
        int position = 0;
        if (!FindOrCreateBib(half, bib, position, run, ForerunnerForms::Plain) || position == 0)
            return;
        CompetitorType &competitor = half.Comp[position];
        const qint64 start = competitor.Time[run].Start;
        if (start == 0)
            return;
        // His place by his start: before the first who started after him.
        int place = 1;
        // Row 1 was found empty, so the search ends there at the latest. With starts at 10:00 in
        // row 7 and 10:02 in row 5, one who started at 10:01 gets row 5.
        for (int r : {7, 5, 3, 1}) {
            const QString other = course.OnCourseBib(r);
            int p = 0;
            if (other.isEmpty() || (find(other, p) && half.Comp[p].Time[run].Start > start)) {
                place = r;
                break;
            }
        }
        // Those who started later move one row away from the finish; in the example the 10:02
        // starter goes from row 5 to row 3 before row 5 is written.
        for (int r = 1; r < place; r += 2)
            course.OnCourseGrid.SetCell(r, 0, course.OnCourseBib(r + 2));
        course.OnCourseGrid.SetCell(place, 0, competitor.Bib);
        AddLogLine(QStringLiteral("Undo DNF bib ") + bib);
        SetRunStatus(competitor, run, StatusDNS);
        RemoveFromDNFList(letter, bib);
        MarkCompetitorChanged(competitor);
        UpdateRunningScoreboards();
        RefreshOnCourseRows();
        updateButtons();
    });
}

} // namespace pistora
