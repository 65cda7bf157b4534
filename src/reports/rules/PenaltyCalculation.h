#pragma once

// The race penalty of an alpine race: the A + B - C rule over the best seeded competitors of a
// range of the current half, with its "PENALTY CALCULATION" report.
//
//   A  the seed points of the five best-seeded competitors among the first ten at the finish
//      (more than ten on a tie for tenth place); a missing one counts the maximum seed value;
//   B  the seed points of the five best-seeded competitors at the start;
//   C  the race points of the competitors chosen for A;
//   penalty = (A + B - C) / 10, in hundredths of a point, a tenth of exactly one half rounded up;
//   then the category adder, the applied penalty of the header and the Canadian cap.
//
// Seed and race points count at most the maximum seed value of the discipline. All arithmetic is
// in integers of hundredths of a point.
//
// The calculation itself is a plain function of the current half and its factors
// (CalculateRacePenalty): it changes nothing and says whether it produced a penalty. Every caller
// asks for the penalty through DoPenaltyReport, which also sorts when asked, hands cross-country
// races to their own rule, writes the report when asked and keeps the values the other reports
// read. A caller uses a penalty only when the result says it was computed: a calculation that
// failed or that the rule cannot make gives NoPenalty and says which.
//
// The national penalty of a FIS race is computed with the race level "U" and USSAPenaltyPass set
// for the one call (NationalPenaltyPass); both are put back on every exit.

#include "core/files/MainClock.h"
#include "reports/rules/PenaltyResult.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace pistora {

class TReportWriter;
struct HeaderDataType;

// One competitor line of the calculation.
struct PenaltyLineType {
    int Position = 0; // list position in the current half
    // The first column: the place at the finish (blanks on a tie with the row above), or at the
    // start the rank or run status (StartRankText).
    QString Place;
    QString Bib;
    QString Code; // the list code (CompetitorListCode)
    QString Name;
    QString Club; // ClubQuota
    QString Team;
    qint32 SeedPoints = 0; // CompetitorPoints
    bool Chosen = false;   // the finish group: counted in A and C
    qint32 CappedSeedPoints = 0;
    qint32 CappedRacePoints = 0;
};

struct RacePenaltyType {
    PenaltyResultType Result;
    QString ListName; // "FIS" on a FIS level, else the header's list body
    qint32 MaxSeedValue = 0;
    int TopGroupSize = 0; // N: 10, widened over a tie for tenth place; the rows when fewer
    // Every row of the top group with race points, in result order.
    QList<PenaltyLineType> TopGroup;
    // Places of A that nobody filled; each adds MaxSeedValue to A and MissingRacePoints to C.
    int MissingChosen = 0;
    qint32 MissingRacePoints = 0;
    // The competitors chosen for B, in the order chosen; the remaining of the five slots are empty
    // and count MaxSeedValue each.
    QList<PenaltyLineType> StartGroup;
    qint64 A = 0;
    qint64 B = 0;
    qint64 C = 0;
    qint64 T = 0;       // A + B - C
    qint32 Rounded = 0; // T / 10 rounded, before the adder
    // "CATEGORY ADDER" or "SSA ADDER" when the race has an adder line (every FIS level; a national
    // race in Australia with an SSA adder), else empty.
    QString AdderLabel;
    qint32 Adder = 0; // hundredths
    // The discipline's minimum penalty in whole points when the national minimum-penalty warning
    // applies, else 0.
    int MinimumPenalty = 0;
};

// MaxSeedValue of the current half: 100 x the FIS or national maximum seed of the discipline by
// the race level; 0 for a discipline outside 1..10.
qint32 MaxSeedValue();

// The penalty of rows st..fini of the current half in their current order (no sorting, no
// report, no message).
RacePenaltyType CalculateRacePenalty(int st, int fini);

// The first column of a line at the start: the final rank of a row with race points, else the
// run status ("DNS2", "DNF2", "DSQ2", "DNQ2", "DNF1", "DSQ1", in the report language) or empty.
QString StartRankText(int position, int st, int fini);

// The national minimum-penalty warning of a calculation; empty when it does not apply.
QString MinimumPenaltyWarning(const RacePenaltyType &penalty);

// The "PENALTY CALCULATION" report of a computed penalty, written into TheReport() (nothing while
// its CreateRept is off).
void WriteRacePenaltyReport(const RacePenaltyType &penalty);

// The one entry to the race penalty over rows st..fini of the current half: sorts the range into
// result order first when SortFirst (not on parallel races), hands cross-country races to
// DoXCPenaltyReport, writes the report into TheReport() only when CreateTheReport (output is on
// again on every exit), and keeps the computed values in TheReport(). The minimum-penalty
// warning is shown at once, or appended to `deferredWarnings` when given, for a caller that must
// first put the race back.
PenaltyResultType DoPenaltyReport(bool SortFirst, bool CreateTheReport, int st, int fini,
                                  QStringList *deferredWarnings = nullptr);

// Puts RaceLevel "U" and USSAPenaltyPass in force for its lifetime and the previous level and
// flag back on every exit; the timed save waits meanwhile.
class NationalPassScope {
public:
    NationalPassScope();
    ~NationalPassScope();
    NationalPassScope(const NationalPassScope &) = delete;
    NationalPassScope &operator=(const NationalPassScope &) = delete;

private:
    AutosaveHold hold_;
    HeaderDataType &header_;
    QChar level_;
    bool pass_;
};

// DoPenaltyReport as the national pass of a FIS race (within a NationalPassScope).
PenaltyResultType NationalPenaltyPass(bool SortFirst, bool CreateTheReport, int st, int fini,
                                      QStringList *deferredWarnings = nullptr);

// The menu's penalty report over rows st..fini: the list choice (a national race has only its
// own list), then one calculation with its report per chosen list in the preview. False when the
// choice was cancelled or no penalty came of the last calculation (the user is told why).
bool PenaltyReport(bool SortFirst, int st, int fini);

// Messages of the penalty report.
QString ManualPenaltyMessage();      // fewer than ten finishers
QString PenaltyFailedMessage();      // the calculation stopped on an error

} // namespace pistora
