#pragma once

// What the two condensed text start lists share: the optional columns chosen on the condensed
// options window, the name width left for them, and the pages of two 40-column halves, 55 lines
// a page (positions p and p + 55 on line p), 110 competitors a page.

#include "reports/rules/ReportOptions.h"

#include <QString>

#include <functional>

namespace pistora {

class TReportWriter;
struct ReportContext;
struct CompetitorType;

inline constexpr int CondensedRows = 55;
inline constexpr int CondensedHalfWidth = 40;
// The name width before the optional columns take their room.
inline constexpr int CondensedNameWidthRun1 = 31;
inline constexpr int CondensedNameWidthRun2 = 23;

struct CondensedColumnsType {
    CondensedOptionsType Chosen;
    int TeamWidth = 5; // 6 when a Team text of the range is longer than 4 characters
    int NameWidth = 0;
};

// The columns for positions start..fini of the current half: the name width less 4 for the
// class, 5 for the year of birth, the team width for the team, 6 for the club, 7 for the points.
CondensedColumnsType CondensedColumnsFor(const CondensedOptionsType &chosen, int start, int fini, int nameWidth);

// A half after its number column: bib (4), snow-seed mark and the chosen columns (class 4, year
// of birth 4 and a blank, team, club 6, seed points 6, blank for none, and a blank).
QString CondensedStartOfHalf(const CompetitorType &competitor, const CondensedColumnsType &columns);

// One printed line of two halves; an empty left half keeps its 40 columns when the right one is
// not empty.
QString JoinCondensedHalves(const QString &left, const QString &right);

// The pages for positions start..fini: the condensed header of `run`, 55 lines (line p gives the
// text for positions p and p + 55), the condensed footer; each page starts 110 positions on.
void WriteCondensedPages(const ReportContext &context, TReportWriter &report, int run, int start, int fini,
                         const std::function<QString(int)> &lineOf);

} // namespace pistora
