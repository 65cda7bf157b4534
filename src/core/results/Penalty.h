#pragma once

// The race penalty as values: the A + B - C rule of an alpine race and the rule of a
// cross-country race over a range of the current half, in its current order. Nothing here sorts,
// writes a report or asks the user; the reports print these values and the results files carry
// them.
//
// The alpine rule:
//   A  the seed points of the five best-seeded competitors among the first ten at the finish
//      (more than ten on a tie for tenth place); a missing one counts the maximum seed value;
//   B  the seed points of the five best-seeded competitors at the start;
//   C  the race points of the competitors chosen for A;
//   penalty = (A + B - C) / 10, in hundredths of a point, a tenth of exactly one half rounded up;
//   then the category adder (a result below zero counts 0), the applied penalty of the header and
//   the Canadian cap.
// Seed and race points count at most the maximum seed value of the discipline. All arithmetic is
// in integers of hundredths of a point.
//
// The cross-country rule: of the first five finishers in result order, the one with the fewest
// list points and the one with the most are dropped; the list points of the other three (160.00
// for a competitor without points) are added and the sum divided by 3.75, in hundredths of a
// point, rounded to the nearest (an exact half up). Then the applied penalty of the header
// replaces it where one is set. There is no category adder and no cap.
//
// The national penalty of a FIS race is computed with the race level "U" and USSAPenaltyPass set
// for the one calculation (NationalPassScope of core/files/PenaltyPass.h).

#include <QList>
#include <QString>
#include <QtGlobal>

namespace pistora {

struct HeaderDataType;
struct SexType;

// The mark of no penalty (and, as race points, of no race points).
inline constexpr qint32 NoPenalty = 2147483647;

enum class PenaltyOutcome {
    Computed, // Penalty holds the penalty
    NoValue,  // the rule gives no penalty for the range (a range of one row; cross-country: fewer
              // than five finishers): it must be made by hand
    Failed,   // the calculation stopped on an error, recorded in the error trace
};

// What every caller of the race penalty gets, alpine or cross-country.
struct PenaltyResultType {
    PenaltyOutcome Outcome = PenaltyOutcome::Failed;
    // Hundredths of a point: the computed penalty with its adder, replaced by the applied penalty
    // of the header where one is set (national Canadian races capped at 500.00); NoPenalty unless
    // computed.
    qint32 Penalty = NoPenalty;
    // The computed penalty with its adder, before the applied value, never below 0; NoPenalty
    // unless computed.
    qint32 PenaltyBeforeApplied = NoPenalty;
    // Computed on the FIS list (a FIS level), else on the national list.
    bool FISLevel = false;
    // Rows of the range with race points (alpine races).
    int Finishers = 0;

    bool HasPenalty() const { return Outcome == PenaltyOutcome::Computed; }
};

// Competitors counted for A and for B.
inline constexpr int PenaltyBestFive = 5;
// The size of the finish group before a tie widens it; fewer finishers must be checked by hand.
inline constexpr int PenaltyTopTen = 10;

// One competitor line of the alpine calculation.
struct PenaltyLineType {
    int Position = 0; // list position in the current half
    // The first column: the place at the finish (blanks on a tie with the row above), or at the
    // start the final rank or the run status (StartRankKey, not yet in the report language).
    QString Place;
    bool PlaceIsStatus = false; // Place is a run status ("DNS2", ...)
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
    // Places of A that nobody filled; each adds MaxSeedValue to A and MissingRacePoints to C (on
    // the national list bodies "USSA" and "NAT" the highest race points of the range; elsewhere 0).
    int MissingChosen = 0;
    qint32 MissingRacePoints = 0;
    // The competitors chosen for B, in the order chosen; the remaining of the five slots are empty
    // and count MaxSeedValue each.
    QList<PenaltyLineType> StartGroup;
    qint64 A = 0;
    qint64 B = 0;
    qint64 C = 0;
    qint64 T = 0;       // A + B - C
    qint32 Rounded = 0; // T / 10 rounded, before the adder (below zero when T is)
    // "CATEGORY ADDER" or "SSA ADDER" when the race has an adder line (every FIS level; a national
    // race in Australia with an SSA adder), else empty.
    QString AdderLabel;
    qint32 Adder = 0; // hundredths
    // The discipline's minimum penalty in whole points when the national minimum-penalty warning
    // applies, else 0.
    int MinimumPenalty = 0;
};

// What a counted cross-country competitor adds to the total when he has no list points: 160.00.
inline constexpr qint32 XCNoPointsPenaltyPoints = 16000;

struct XCPenaltyLineType {
    int Position = 0;
    QString Place; // the place, or blanks on a tie with the row above
    QString Bib;
    QString Code;
    QString Name;
    QString Result;        // XCResultText of run 1
    qint32 ListPoints = 0; // CompetitorPoints
    bool Counted = false;  // one of the three that make the total
    qint32 PenaltyPoints = 0;
};

struct XCPenaltyType {
    PenaltyResultType Result;
    QString ListName;
    // Places 1..5, and the competitors tied with place 5 on race points after them (never
    // counted).
    QList<XCPenaltyLineType> Lines;
    int Lowest = 0;  // the place dropped for the fewest points (1..5)
    int Highest = 0; // the place dropped for the most points (1..5)
    qint64 Total = 0;
    qint32 Calculated = 0; // Total / 3.75 rounded, before the applied value
};

// The penalty of a range by the rule of its race: the alpine or the cross-country record (the
// other one stays empty), and what both give.
struct PenaltyRecordType {
    bool XC = false;
    RacePenaltyType Alpine;
    XCPenaltyType CrossCountry;
    // The national minimum-penalty warning of an alpine calculation; empty when it does not apply.
    QString MinimumWarning;

    const PenaltyResultType &Result() const { return XC ? CrossCountry.Result : Alpine.Result; }
};

// 100 x the FIS or national maximum seed of the half's discipline by its race level; 0 for a
// discipline outside 1..10.
qint32 MaxSeedValue(const SexType &half);

// The penalty of rows st..fini of the current half (or of the half given) in their current
// order, by the rule of the race (cross-country or alpine).
PenaltyRecordType CalculatePenalty(int st, int fini);
PenaltyRecordType CalculatePenalty(const SexType &half, int st, int fini);

// The alpine rule over rows st..fini.
RacePenaltyType CalculateRacePenalty(int st, int fini);
RacePenaltyType CalculateRacePenalty(const SexType &half, int st, int fini);

// The cross-country rule over rows st..fini; no value when the range holds fewer than five rows
// or the fifth has no time.
XCPenaltyType CalculateXCPenalty(int st, int fini);
XCPenaltyType CalculateXCPenalty(const SexType &half, int st, int fini);

// The first column of a line at the start: the final rank of a row with race points, else the
// run status ("DNS2", "DNF2", "DSQ2", "DNQ2", "DNF1", "DSQ1", not yet in the report language;
// `isStatus` is then set) or empty.
QString StartRankKey(int position, int st, int fini, bool *isStatus = nullptr);
QString StartRankKey(const SexType &half, int position, int st, int fini, bool *isStatus = nullptr);

// The national minimum-penalty warning of a calculation; empty when it does not apply.
QString MinimumPenaltyWarning(const RacePenaltyType &penalty);
QString MinimumPenaltyWarning(const HeaderDataType &header, const RacePenaltyType &penalty);

// The list the penalty is computed on: "FIS" on a FIS level, else the national list body.
QString PenaltyListName(const HeaderDataType &header);
// The applied penalty of the header where one is set for the level of the race, else `computed`.
qint32 AppliedPenalty(const HeaderDataType &header, qint32 computed);

} // namespace pistora
