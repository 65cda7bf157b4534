#pragma once

// Judges' keypad scoring: the rows of the "Keypad Interface" window as values, one per competitor,
// newest first, each gathering the judges' scores from the keypad log (or typed) until the head
// judge's keypad (or the operator) confirms; the confirmation writes the judged run into the
// current half, the leaders of the round are ranked again, and the result goes to the Daktronics
// board and the broadcaster's file. The window only shows this and forwards the user's clicks.
//
// Scores are kept in hundredths as they came; the grid shows them in tenths.

#include "core/model/RaceData.h"
#include "core/model/TimingLogData.h"
#include "hardware/rules/JudgedLeaders.h"

#include <QList>
#include <QString>

#include <array>

namespace pistora {

class DaktronicsBoard;

// One competitor's row of the scores grid.
struct KeyPadScoreRow {
    QString Bib;
    QString Name;                        // empty when the bib is not in the race
    std::array<qint32, MaxJudges> Score; // judges A..F in hundredths; NoScore for none
    bool Confirmed = false;              // "OK"
    QString ScoreText;                   // the run's score once confirmed
    qint32 MadeAt = -1;                  // the time of day in ms the row was made; -1 none
    bool Dak = false;                    // the one row the board shows
    QString Best;                        // the round result with its rank

    static constexpr qint32 NoScore = -1;
    KeyPadScoreRow() { Score.fill(NoScore); }
    // The judge cell as the grid shows it (judge 1..6): tenths in width 5, empty for none.
    QString JudgeText(int judge) const;
};

class KeyPadScoring {
public:
    // Grid row r (1 = the newest) is Rows[r - 1]; an empty list shows one empty row.
    QList<KeyPadScoreRow> Rows;

    // The window's choices.
    int RunNumber = 1;            // the run of the round that the keypads score
    bool AutoToDak = true;        // "Automatically send score to Dak when OK received"
    bool TwoSetsOfJudges = false; // keypads 5..7 score A..C again with 3 judges
    bool ActionSports = true;     // "Results to Action Sports"
    QString Heat;                 // "Heat (if checked in header)"
    bool RankingsByHeat = false;  // the header's "Rankings by heat"
    // The broadcaster's file: where it goes and the race name it carries.
    QString ActionSportsPath;
    QString RaceName;
    // The board, when the Daktronics window is there.
    DaktronicsBoard *Dak = nullptr;
    // Why the broadcaster's file was last not written; empty after a write that worked.
    QString ActionSportsError;

    // What the announcer's screen is to follow after a call.
    struct Shown {
        QList<int> Lines;      // grid rows to show as the latest result
        QStringList Confirmed; // bibs confirmed, in order
    };

    int RowCount() const { return int(Rows.size()); }
    // The grid row of a bib (trimmed, exact); 0 when none.
    int RowOfBib(const QString &bib) const;
    // The keypad records waiting in the log, all of them.
    Shown ProcessKeyPadScores(KeyPadLogType &log, qint32 nowMs);
    // Every judge of the half has a score in the row.
    bool ReadyForOK(int row) const;
    // The confirmation: the row's scores become the competitor's run (found or not, its bib is
    // reported as confirmed).
    Shown AcceptScores(int row);
    // The status cell: "OK", or the seconds since the row was made.
    QString StatusText(int row, qint32 nowMs) const;
    // The Best column of every row whose chosen run is scored.
    void UpdateBestColumn();
    // The leaders of the round for the window's heat.
    LeaderOrderType Leaders() const;

    // A typed score for a judge (1..6): a blank answer clears it, a number of points 0..100 sets
    // it in hundredths; false (nothing changed) for anything else. Either way the row is to be
    // confirmed again, so it is then no longer confirmed.
    bool SetTypedScore(int row, int judge, const QString &answer);
    void ClearConfirmation(int row);
    // The Dak mark: a marked row is unmarked, an unmarked one becomes the only marked one.
    void ToggleDak(int row);
    void RemoveRow(int row);
    // "Add Competitor": the warning when it cannot be added, else empty and row 1 is the bib.
    QString AddCompetitor(const QString &bib, qint32 nowMs);
    // Rows not confirmed would be lost by closing.
    bool UnconfirmedRows() const;

    // The Daktronics texts: the marked row's competitor text (empty when none), the leaders'
    // pages of five.
    QString ActiveDakText() const;
    QStringList LeaderDakPages() const;
    // Sends the marked row to frame 3 (with a board).
    void SendActiveToDak();
    // The leaders' pages as the board's series on frame 4; false when there are no leaders.
    bool LeadersToDak();

    // The current half's position of a row's bib; 0 when not found.
    int PositionOf(int row) const;
    // The row's scores as a scored run.
    JudgedRunType RunOf(int row) const;

private:
    int makeRow(const QString &bib, qint32 nowMs);
    void writeActionSportsFile(int position);
};

} // namespace pistora
