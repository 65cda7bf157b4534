#pragma once

// The race penalty of a cross-country race: of the first five finishers in result order, the one
// with the fewest list points and the one with the most are dropped; the list points of the other
// three (160.00 for a competitor without points) are added and the sum divided by 3.75, in
// hundredths of a point, rounded to the nearest (an exact half up). Then the applied penalty of
// the header replaces it where one is set. There is no category adder and no cap.
//
// Reached only through DoPenaltyReport, which hands it every race with the cross-country flag.

#include "reports/rules/PenaltyResult.h"

#include <QList>
#include <QString>

namespace pistora {

// What a counted competitor adds to the total when he has no list points: 160.00.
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

// The penalty of rows st..fini of the current half in their current order; no value when the
// range holds fewer than five rows or the fifth has no time.
XCPenaltyType CalculateXCPenalty(int st, int fini);

// Its report, into TheReport().
void WriteXCPenaltyReport(const XCPenaltyType &penalty);

// DoPenaltyReport for a cross-country race: the sort when SortFirst, the calculation, the report
// when CreateTheReport, the value before the applied one kept in TheReport().
PenaltyResultType DoXCPenaltyReport(bool SortFirst, bool CreateTheReport, int st, int fini);

} // namespace pistora
