/*
 * Gathers judges' scores per competitor and turns them into stored judged runs once confirmed.
 * ProcessKeyPadScores drains the valid log records, finds or makes the row of each bib, and either
 * fills a judge's cell or, on the head judge's record, hands the row to AcceptScores. That writes
 * the run into the current half, after which the Best column and the broadcaster's file are worked
 * out from the stored data, so the run has to be written first. Typed scores and AddCompetitor
 * change the same Rows list, and the board texts are built from it and from the half. Grid rows
 * count from 1, and 0 means none.
 */
#include "hardware/rules/KeyPadScoring.h"

#include "core/base/Clock.h"
#include "core/base/ErrorTrace.h"
#include "core/base/NumberText.h"
#include "core/base/TextUtils.h"
#include "core/model/ChangeStamps.h"
#include "core/results/Judged.h"
#include "core/results/Lookup.h"
#include "hardware/rules/ActionSportsFile.h"
#include "hardware/rules/DaktronicsBoard.h"
#include "hardware/rules/KeyPadLog.h"
#include "hardware/rules/Scoreboard.h"

namespace pistora {

namespace {

// Goes to the guards together with a number; no number is used twice in this unit, so the pair
// points to one method.
const char *const Module = "KeyPad";

int CurrentRound()
{
    return CurrentHeader().SnowboardCurrentRound;
}

// Clamped because the result bounds loops and column arithmetic over the fixed Score array; a
// header value above MaxJudges would otherwise index past its end.
int NumJudges()
{
    return qBound(0, CurrentHeader().SnowboardNumJudges, MaxJudges);
}

bool Found(const QString &bib, int &position)
{
    return FindCompetitorByBib(CurrentHalf(), bib, position, ForerunnerForms::Plain);
}

} // namespace

DaktronicsBoard::~DaktronicsBoard() = default;

// The judge must be 1..MaxJudges, as the index is not checked. The integer division drops the last
// hundredth instead of rounding: 8755 becomes 875 and shows as 87.5.
QString KeyPadScoreRow::JudgeText(int judge) const
{
    const qint32 s = Score[size_t(judge - 1)];
    return s == NoScore ? QString() : ScaledToText(s / 10, 5, 1);
}

// Only the row's bib is trimmed here; the argument is compared as given, so callers pass it
// without surrounding blanks.
int KeyPadScoring::RowOfBib(const QString &bib) const
{
    return Guarded(Module, 103, 0, [&] {
        for (int r = 1; r <= RowCount(); ++r)
            if (TrimBlanks(Rows[r - 1].Bib) == bib)
                return r;
        return 0;
    });
}

// Looks the bib up anew on each call rather than keeping a position in the row, so the answer
// follows the current half. A row out of range and an unknown bib both give 0, which callers take
// as "no competitor".
int KeyPadScoring::PositionOf(int row) const
{
    return Guarded(Module, 104, 0, [&] {
        int position = 0;
        if (row < 1 || row > RowCount() || !Found(TrimBlanks(Rows[row - 1].Bib), position))
            return 0;
        return position;
    });
}

// Prepending moves the existing rows down by one, so row numbers and references taken before this
// call no longer fit. It does not look for duplicates: both callers ask RowOfBib first. An unknown
// bib still gets a row, with an empty name.
int KeyPadScoring::makeRow(const QString &bib, qint32 nowMs)
{
    KeyPadScoreRow row;
    row.Bib = bib;
    int position = 0;
    if (Found(bib, position))
        row.Name = CurrentHalf().Comp[position].Name;
    row.MadeAt = nowMs;
    Rows.prepend(row);
    return 1;
}

KeyPadScoring::Shown KeyPadScoring::ProcessKeyPadScores(KeyPadLogType &log, qint32 nowMs)
{
    return Guarded(Module, 105, Shown(), [&] {
        Shown shown;
        int logRow = 0;
        int judge = 0;
        int score = 0;
        QString bib;
        // Each call moves the log's read position on, so a record is handled once and the loop
        // ends when no valid row is left.
        while (GetNextScore(log, logRow, judge, score, bib)) {
            int row = RowOfBib(bib);
            if (row == 0) {
                row = makeRow(bib, nowMs);
                // The competitor may already have a scored run from earlier, whose result should
                // show at once in the new row.
                UpdateBestColumn();
            }
            if (judge >= 1) {
                const int judges = NumJudges();
                // With two sets the keypads beyond the judge count start again at column 1. With 3
                // judges, keypad 5 arrives as judge 4 and fills column 1 (A), and keypad 7 arrives
                // as judge 6 and fills column 3 (C). A later score for the same column replaces
                // the earlier one.
                const int column = TwoSetsOfJudges && judge > judges && judges > 0 ? judge - judges : judge;
                if (column >= 1 && column <= MaxJudges)
                    Rows[row - 1].Score[size_t(column - 1)] = score;
            } else if (judge == 0) {
                if (ReadyForOK(row)) {
                    const Shown accepted = AcceptScores(row);
                    shown.Confirmed << accepted.Confirmed;
                } else {
                    // The refused confirmation leaves its reason in the log and the row open, so
                    // the head judge has to confirm again once the scores are in.
                    SetKeyPadLogNote(log, logRow, OkWithoutAllScoresNote);
                }
            }
            shown.Lines << row;
        }
        return shown;
    });
}

bool KeyPadScoring::ReadyForOK(int row) const
{
    return Guarded(Module, 106, false, [&] {
        if (row < 1 || row > RowCount())
            return false;
        const int judges = NumJudges();
        // Without this the loop below would have nothing to check, and a row without scores would
        // count as ready.
        if (judges == 0)
            return false;
        for (int j = 1; j <= judges; ++j)
            if (Rows[row - 1].Score[size_t(j - 1)] == KeyPadScoreRow::NoScore)
                return false;
        return true;
    });
}

// The row must exist; AcceptScores checks that before calling. The run's scores are indexed from 1
// and the row's from 0. The run has no mark for a missing score, so NoScore (-1) becomes 0, which
// also keeps it from wrapping in the unsigned field.
JudgedRunType KeyPadScoring::RunOf(int row) const
{
    JudgedRunType run;
    for (int j = 1; j <= MaxJudges; ++j) {
        const qint32 s = Rows[row - 1].Score[size_t(j - 1)];
        run.Score[j] = quint16(s == KeyPadScoreRow::NoScore ? 0 : s);
    }
    run.Status = JudgedOK;
    return run;
}

// Does not ask ReadyForOK itself: the keypad path does so beforehand, and a direct call stores the
// row with whatever scores it has. An earlier run in the same round and run number is overwritten.
KeyPadScoring::Shown KeyPadScoring::AcceptScores(int row)
{
    return Guarded(Module, 107, Shown(), [&] {
        Shown shown;
        if (row < 1 || row > RowCount())
            return shown;
        KeyPadScoreRow &line = Rows[row - 1];
        const int position = PositionOf(row);
        if (position > 0) {
            CompetitorType &c = CurrentHalf().Comp[position];
            JudgedRunType &run = c.HalfPRound[CurrentRound()].Run[RunNumber];
            run = RunOf(row);
            // The backups and the companion program's feed follow the change stamp.
            MarkCompetitorChanged(c);
            line.ScoreText = JudgedRunText(run);
            line.Confirmed = true;
            // With automatic sending off, a confirmation takes the mark off all rows, so
            // SendActiveToDak has nothing to send until ToggleDak marks one.
            if (!AutoToDak)
                for (KeyPadScoreRow &r : Rows)
                    r.Dak = false;
            // All rows are redone, not just this one, because a new score can shift the ranks of
            // the others.
            UpdateBestColumn();
            if (ActionSports)
                writeActionSportsFile(position);
        }
        shown.Confirmed << TrimBlanks(line.Bib);
        return shown;
    });
}

// A failed write only leaves its text in ActionSportsError; the confirmation that led here stands.
void KeyPadScoring::writeActionSportsFile(int position)
{
    GuardedVoid(Module, 108, [&] {
        const QStringList lines =
            ActionSportsLines(position, RunNumber, RaceName, Leaders(), RankingsByHeat, QTime::currentTime());
        QString error;
        if (WriteActionSportsLines(ActionSportsPath, lines, &error))
            ActionSportsError.clear();
        else
            ActionSportsError = QStringLiteral("Results to Action Sports not written: ") + error;
    });
}

QString KeyPadScoring::StatusText(int row, qint32 nowMs) const
{
    return Guarded(Module, 109, QString(), [&] {
        if (row < 1 || row > RowCount())
            return QString();
        const KeyPadScoreRow &line = Rows[row - 1];
        if (line.Confirmed)
            return QStringLiteral("OK");
        if (line.MadeAt < 0)
            return QString();
        return FormatSeconds(MsOfDayBetween(line.MadeAt, nowMs) / 1000, 8);
    });
}

// Rows without a competitor, or whose chosen run is not scored, keep the Best text they had;
// nothing is blanked here.
void KeyPadScoring::UpdateBestColumn()
{
    GuardedVoid(Module, 110, [&] {
        const int round = CurrentRound();
        for (int r = 1; r <= RowCount(); ++r) {
            const int position = PositionOf(r);
            if (position == 0)
                continue;
            const HalfPipeScoresType &scores = CurrentHalf().Comp[position].HalfPRound[round];
            if (scores.Run[RunNumber].Status == JudgedOK)
                Rows[r - 1].Best = RoundScoreTextWithRank(scores, position, round, RankingsByHeat);
        }
    });
}

LeaderOrderType KeyPadScoring::Leaders() const
{
    return BuildLeaderOrder(RankingsByHeat, Heat);
}

// A number is kept in hundredths, so "87.5" is stored as 8750 and 10000 is the upper limit. A
// typed 0 is a real score and satisfies ReadyForOK, while a blank answer puts NoScore back and
// makes the row incomplete again.
bool KeyPadScoring::SetTypedScore(int row, int judge, const QString &answer)
{
    return Guarded(Module, 111, false, [&] {
        if (row < 1 || row > RowCount() || judge < 1 || judge > MaxJudges)
            return false;
        const QString typed = TrimBlanks(answer);
        qint32 value = KeyPadScoreRow::NoScore;
        if (!typed.isEmpty()) {
            qint32 hundredths = 0;
            if (!ReadHundredthsText(typed, hundredths) || hundredths < 0 || hundredths > 10000)
                return false;
            value = hundredths;
        }
        Rows[row - 1].Score[size_t(judge - 1)] = value;
        ClearConfirmation(row);
        return true;
    });
}

// Touches the row only: the run already written to the competitor stays until the next
// AcceptScores.
void KeyPadScoring::ClearConfirmation(int row)
{
    if (row >= 1 && row <= RowCount()) {
        Rows[row - 1].Confirmed = false;
        Rows[row - 1].ScoreText.clear();
    }
}

void KeyPadScoring::ToggleDak(int row)
{
    GuardedVoid(Module, 112, [&] {
        if (row < 1 || row > RowCount())
            return;
        // Read before the loop clears the marks; afterwards a second click on a marked row would
        // look like a first one and mark it again.
        const bool mark = !Rows[row - 1].Dak;
        for (KeyPadScoreRow &r : Rows)
            r.Dak = false;
        Rows[row - 1].Dak = mark;
    });
}

// The rows below move up by one, so row numbers held by a caller are out of date. A confirmed run
// stays with the competitor.
void KeyPadScoring::RemoveRow(int row)
{
    GuardedVoid(Module, 113, [&] {
        if (row >= 1 && row <= RowCount())
            Rows.removeAt(row - 1);
    });
}

QString KeyPadScoring::AddCompetitor(const QString &typed, qint32 nowMs)
{
    return Guarded(Module, 114, QString(), [&] {
        const QString bib = TrimBlanks(typed);
        int position = 0;
        if (!Found(bib, position))
            return QStringLiteral("Bib ") + bib + QStringLiteral(" doesn't exist!");
        if (RowOfBib(bib) != 0)
            return QStringLiteral("Bib ") + bib + QStringLiteral(" is already in the list!");
        makeRow(bib, nowMs);
        const JudgedRunType &run = CurrentHalf().Comp[position].HalfPRound[CurrentRound()].Run[RunNumber];
        if (run.Status == JudgedOK) {
            // makeRow has just put the new row at the front, so it is index 0.
            KeyPadScoreRow &line = Rows[0];
            // The reverse of RunOf: a stored 0 comes back as NoScore, as RunOf writes 0 for a
            // missing score.
            for (int j = 1; j <= MaxJudges; ++j)
                line.Score[size_t(j - 1)] = run.Score[j] == 0 ? KeyPadScoreRow::NoScore : run.Score[j];
            line.ScoreText = JudgedRunText(run);
            line.Confirmed = true;
            UpdateBestColumn();
        }
        return QString();
    });
}

bool KeyPadScoring::UnconfirmedRows() const
{
    return Guarded(Module, 115, false, [&] {
        if (Rows.isEmpty())
            return false;
        for (const KeyPadScoreRow &r : Rows)
            if (!r.Confirmed)
                return true;
        return false;
    });
}

QString KeyPadScoring::ActiveDakText() const
{
    return Guarded(Module, 116, QString(), [&] {
        for (int r = 1; r <= RowCount(); ++r) {
            const KeyPadScoreRow &line = Rows[r - 1];
            if (!line.Dak)
                continue;
            const int position = PositionOf(r);
            if (position == 0)
                continue;
            const CompetitorType &c = CurrentHalf().Comp[position];
            // The board text has fixed columns: 4 + 16 + 10 + 10 + 10 = 50 for the competitor,
            // then six judges at 5 and two results at 10, again 50. An unconfirmed row gets 50
            // blanks instead, which keeps both forms equally long.
            QString text = PadRight(c.Bib, 4) + PadRight(c.Name, 16) + PadRight(c.Team, 10) +
                           PadRight(c.ClubQuota, 10) + PadRight(c.CompClass, 10);
            if (line.Confirmed) {
                for (int j = 1; j <= MaxJudges; ++j)
                    text += PadLeft(TrimBlanks(line.JudgeText(j)), 5);
                text += PadLeft(TrimBlanks(line.ScoreText), 10) + PadLeft(TrimBlanks(line.Best), 10);
            } else {
                text += Blanks(50);
            }
            // Each bracket is swapped for one blank rather than removed, so the columns after it
            // keep their places.
            text.replace(QLatin1Char('('), QLatin1Char(' ')).replace(QLatin1Char(')'), QLatin1Char(' '));
            return text;
        }
        return QString();
    });
}

QStringList KeyPadScoring::LeaderDakPages() const
{
    return Guarded(Module, 117, QStringList(), [&] {
        const LeaderOrderType order = Leaders();
        const SexType &half = CurrentHalf();
        const int round = half.NonComp.Header.SnowboardCurrentRound;
        QStringList pages;
        QString page;
        int onPage = 0;
        for (int i = 0; i < order.LeaderCount(); ++i) {
            const int p = order.LeaderOrder[i];
            const CompetitorType &c = half.Comp[p];
            const HalfPipeScoresType &scores = c.HalfPRound[round];
            // One leader takes 5 + 5 + 20 + 10 = 40 characters, so a full page has 200.
            page += IntToTextWidth(RoundRank(scores, p, round, RankingsByHeat), 5) + PadRight(c.Bib, 5) +
                    PadRight(c.Name, 20) + PadLeft(RoundScoreText(scores), 10);
            if (++onPage == 5) {
                pages << page;
                page.clear();
                onPage = 0;
            }
        }
        // A partly filled last page is padded to the full 200. With 12 leaders the pages hold 5, 5
        // and 2, and the last grows from 80 characters; with exactly 10 no third page is made.
        if (onPage > 0)
            pages << PadRight(page, 5 * 40);
        return pages;
    });
}

void KeyPadScoring::SendActiveToDak()
{
    GuardedVoid(Module, 118, [&] {
        if (!Dak)
            return;
        const QString text = ActiveDakText();
        if (text.isEmpty())
            return;
        Dak->SetDisplayType(3);
        Dak->SendToDak(3, text);
    });
}

// The result tells whether there are leaders, not whether a board took them: without a board it is
// still true and the row marks are still cleared. The old series is emptied before the pages are
// added, or they would follow the previous ones.
bool KeyPadScoring::LeadersToDak()
{
    return Guarded(Module, 119, false, [&] {
        const QStringList pages = LeaderDakPages();
        if (pages.isEmpty())
            return false;
        for (KeyPadScoreRow &r : Rows)
            r.Dak = false;
        if (Dak) {
            Dak->ClearSeries();
            for (const QString &page : pages)
                Dak->AddToSeries(page);
            Dak->StartSeries(4);
        }
        return true;
    });
}

} // namespace pistora
